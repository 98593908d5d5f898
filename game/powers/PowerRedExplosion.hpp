#pragma once

#include <cstdint>

#include "game/powers/Power.hpp"

namespace game {

/// The red missile's explosion: it stays at its screen point for its second and deals 6 once to every
/// enemy and prop in its reach from 5/17 s to 12/17 s (the frames of its clip in which it blazes); it
/// charges nothing.
class PowerRedExplosion final : public Power {
  public:
    static constexpr double EXPLOSION_DURATION = 1;
    static constexpr double BODY_DELAY_FACTOR = 5.0 / 17.0;
    static constexpr double BODY_DISABLE_FACTOR = 12.0 / 17.0;
    static constexpr double DAMAGE = 6;
    static constexpr std::uint32_t HIT_COLOR = 0xFF9C42;
    static constexpr const char* SOUND = "sfx_power_damaging_explosion";

    /// World coordinates.
    PowerRedExplosion(Key key, double x, double y);

    void update(double dt) override;
    double age() const { return age_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void onHitVfx(double xEnemy, double yEnemy) override;

  private:
    double screenX0_ = 0;
    double screenY0_ = 0;
    double age_ = 0;
};

}  // namespace game
