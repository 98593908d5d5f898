#pragma once

#include <cstdint>

#include "game/powers/PowerProjectile.hpp"

namespace game {

/// The yellow hold weapon's bolt, held in yellowShotFactory: straight along the record's direction at
/// 450 px/s, turned along it; it dies in the hit it deals.
class ProjectileYellowElectricBolt final : public PowerProjectile {
  public:
    static constexpr double SPEED = 450;
    static constexpr std::uint32_t HIT_COLOR = 0xFEFECC;

    explicit ProjectileYellowElectricBolt(Key key);

    void initialize(const eng::Params* params) override;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void onHitVfx(double xEnemy, double yEnemy) override;
};

}  // namespace game
