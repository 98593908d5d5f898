#pragma once

#include <cstdint>

#include "game/powers/PowerProjectile.hpp"

namespace game {

/// The blue tap weapon's wave: straight up at 300 px/s from the tap point, unstoppable, dealing 4 once to
/// every enemy and prop it passes; it charges nothing and lasts 3 s.
class ProjectileBlueLightWave final : public PowerProjectile {
  public:
    static constexpr double SPEED = 300;
    static constexpr double DAMAGE = 4;
    static constexpr double LIFE_SPAN = 3;
    static constexpr std::uint32_t HIT_COLOR = 0xEEEEFF;

    /// World coordinates; heading and rotation = direction.
    ProjectileBlueLightWave(Key key, double x, double y, double direction);

    /// The straight step, then the view turned to direction + 180.
    void update(double dt) override;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void onHitVfx(double xEnemy, double yEnemy) override;

  private:
    double startDirection_;
};

}  // namespace game
