#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.hpp"

namespace eng {
class Image;
class Texture;
}  // namespace eng

namespace game {

/// The avatar's lives as a column (or row) of hearts: each fills in a third of a second, one after another
/// from the first, and a lost one slides sideways while it thins away, leaving its empty outline. Hearts are
/// made the first time they are needed.
class LifeBar final : public eng::Sprite {
  public:
    static constexpr double SPACE_HORIZONTAL = 2;
    static constexpr double SPACE_VERTICAL = 2;
    /// Scale per second of a filling or draining heart.
    static constexpr double FILL_RATE = 3;
    /// Pixels per second a draining heart slides.
    static constexpr double DRAIN_SLIDE = 50;
    /// A texture's stand-in size when the art is missing.
    static constexpr double DEFAULT_SIZE = 11;

    LifeBar(const std::string& fillTexture, const std::string& borderTexture, std::uint32_t color,
            int initialLife = 3, bool isVertical = true);

    /// Hearts that should be full.
    int healthUnits() const { return lifeUnits_; }
    void setHealthUnits(int units) { lifeUnits_ = units; }
    void update(double dt);

    /// Hearts made so far.
    int maxNumLives() const { return static_cast<int>(hearts_.size()); }
    /// The fill of heart i (its scales tell how full it is).
    const eng::Image& heartFill(int i) const { return *hearts_.at(static_cast<std::size_t>(i)); }
    const eng::Image& heartContainer(int i) const {
        return *heartContainers_.at(static_cast<std::size_t>(i));
    }
    /// One heart's outline size.
    double heartWidth() const { return heartWidth_; }
    double heartHeight() const { return heartHeight_; }

  private:
    void makeHeart();

    std::vector<std::shared_ptr<eng::Image>> hearts_;
    std::vector<std::shared_ptr<eng::Image>> heartContainers_;
    int lifeUnits_ = 0;
    bool vertical_;
    std::shared_ptr<eng::Texture> fillTexture_;
    std::shared_ptr<eng::Texture> borderTexture_;
    std::uint32_t color_;
    double heartWidth_ = DEFAULT_SIZE;
    double heartHeight_ = DEFAULT_SIZE;
};

}  // namespace game
