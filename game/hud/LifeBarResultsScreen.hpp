#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Sprite.hpp"

namespace eng {
class Image;
}

namespace game {

class FingerTextField;

/// The health row of the results screen: a large heart that fills on the game clock, and " x N" counting up
/// from 0 to the lives left in 2 s of real time, with a little jolt at each change.
class LifeBarResultsScreen final : public eng::Sprite {
  public:
    static constexpr double HEART_SCALE = 2;
    /// The fill waits, then grows, on the game clock.
    static constexpr double FILL_DELAY = 2;
    static constexpr double FILL_TIME = 2;
    /// Progress of the count per second.
    static constexpr double COUNT_RATE = 0.5;
    static constexpr double TEXT_HEIGHT = 20;
    static constexpr double TEXT_SIZE = 12;
    static constexpr double JOLT_SCALE = 1.05;
    static constexpr double JOLT_SHRINK = 0.15;
    /// Between the heart's right edge and the text.
    static constexpr double HEART_GAP = 3;

    /// The text ends at x 0, its box width wide; the heart stands to its left.
    LifeBarResultsScreen(double width, const std::string& fillTexture, const std::string& borderTexture,
                         std::uint32_t color, int lifeAmount);
    ~LifeBarResultsScreen() override;

    void update(double timeDelta);

    int lifeAmountNow() const { return lifeAmountNow_; }
    int lifeAmountMax() const { return lifeAmountMax_; }
    const FingerTextField& text() const { return *text_; }
    const eng::Image& fill() const { return *fill_; }
    const eng::Image& border() const { return *border_; }

  private:
    int lifeAmountNow_ = 0;
    int lifeAmountMax_;
    std::shared_ptr<eng::Image> border_;
    std::shared_ptr<eng::Image> fill_;
    std::shared_ptr<FingerTextField> text_;
    double numAuxMultiplier_ = 0;
};

}  // namespace game
