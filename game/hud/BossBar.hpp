#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/Sprite.hpp"

namespace eng {
class Quad;
}

namespace game {

/// The boss's life as a thin vertical bar: a black frame with a fill growing upward from the bottom. It stays
/// transparent until appear; then it fades in and its fill follows the life ratio at most 1 per second.
class BossBar final : public eng::Sprite {
  public:
    /// Of the frame, per update once appearing (per frame, not per second, as the game always had it).
    static constexpr double APPEAR_STEP = 0.333;
    /// The frame's opacity above which the fill starts to move.
    static constexpr double FILL_FROM_ALPHA = 0.5;
    static constexpr double FILL_SPEED = 1;

    BossBar(double fillWidth, double fillHeight);

    /// Starts fading in at 0.333 / duration a frame.
    void appear(double duration);
    bool appearing() const { return appearing_; }
    /// The boss's life fraction, held to 0..1.
    double lifeRatio() const { return lifeRatio_; }
    void setLifeRatio(double ratio);
    void setFillColor(std::uint32_t rgb);
    void update(double dt);

    const eng::Quad& border() const { return *border_; }
    const eng::Quad& fill() const { return *fill_; }

  private:
    bool appearing_ = false;
    double appearVelocity_ = 0;
    double lifeRatio_ = 1;
    std::shared_ptr<eng::Quad> border_;
    std::shared_ptr<eng::Quad> fill_;
};

}  // namespace game
