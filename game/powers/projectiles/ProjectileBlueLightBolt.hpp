#pragma once

#include <cstdint>

#include "game/powers/projectiles/PlayerBolt.hpp"

namespace game {

/// The blue hold weapon's bolt, held in blueShotFactory: whatever the record says, each draw sends it
/// straight up at 450 px/s; it dies in the hit it deals.
class ProjectileBlueLightBolt final : public PlayerBolt {
  public:
    static constexpr double DIRECTION = 180;
    static constexpr std::uint32_t HIT_COLOR = 0xEEEEFF;

    explicit ProjectileBlueLightBolt(Key key);

    void initialize(const eng::Params* params) override;
};

}  // namespace game
