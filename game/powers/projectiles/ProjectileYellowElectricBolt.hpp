#pragma once

#include <cstdint>

#include "game/powers/projectiles/PlayerBolt.hpp"

namespace game {

/// The yellow hold weapon's bolt, held in yellowShotFactory: straight along the record's direction at
/// 450 px/s, turned along it; it dies in the hit it deals.
class ProjectileYellowElectricBolt final : public PlayerBolt {
  public:
    static constexpr std::uint32_t HIT_COLOR = 0xFEFECC;

    explicit ProjectileYellowElectricBolt(Key key);

    void initialize(const eng::Params* params) override;
};

}  // namespace game
