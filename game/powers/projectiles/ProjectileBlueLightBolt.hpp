#pragma once

#include <cstdint>

#include "game/powers/PowerProjectile.hpp"

namespace game {

/// The blue hold weapon's bolt, held in blueShotFactory: whatever the record says, each draw sends it
/// straight up at 450 px/s; it dies in the hit it deals.
class ProjectileBlueLightBolt final : public PowerProjectile {
  public:
    static constexpr double SPEED = 450;
    static constexpr double DIRECTION = 180;
    static constexpr std::uint32_t HIT_COLOR = 0xEEEEFF;

    explicit ProjectileBlueLightBolt(Key key);

    void initialize(const eng::Params* params) override;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void onHitVfx(double xEnemy, double yEnemy) override;
};

}  // namespace game
