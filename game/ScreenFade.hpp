#pragma once

#include <cstdint>
#include <memory>

#include "engine/framework/GameObject.hpp"
#include "game/StageSize.hpp"

namespace eng {
class Quad;
}  // namespace eng

namespace game {

/// A full-screen cover that hides the screen behind a colour or uncovers it at a steady rate, on the time of
/// the objects' update (slowed with the game, still while no object is updated).
class ScreenFade final : public eng::GameObject {
  public:
    /// A clear quad of the given stage size in the given colour, uncovering.
    explicit ScreenFade(std::uint32_t color = 0x000000, double width = StageSize::WIDTH,
                        double height = StageSize::HEIGHT);
    ~ScreenFade() override;

    /// Colour and opacity at once.
    void setColor(std::uint32_t color = 0x000000, double alpha = 1);
    /// From now on the cover loses 1/duration of full opacity per second until it is clear.
    void fadeOut(double duration = 1);
    /// From now on the cover gains 1/duration of full opacity per second until it is opaque.
    void fadeIn(double duration = 1);

    void update(double timeDelta) override;

    double alpha() const;
    std::uint32_t color() const;
    bool covering() const { return covering_; }
    double fadeTime() const { return fadeTime_; }
    eng::Quad& quad() { return *quad_; }

  private:
    std::shared_ptr<eng::Quad> quad_;
    bool covering_ = false;
    double fadeTime_ = 3;
};

}  // namespace game
