#pragma once

#include <cstdint>

#include "game/weapons/TapWeapon.hpp"

namespace game {

/// The red tap weapon: each tap launches a missile that seeks the nearest enemy and bursts into an explosion.
class TapRed final : public TapWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0xFF1212;
    static constexpr std::uint32_t PALETTE_COLOR = 0xE0203A;

    TapRed();

    std::uint32_t itemColor() const override { return COLOR; }
    std::uint32_t itemPaletteColor() const override { return PALETTE_COLOR; }
    void generatePower() override;
};

}  // namespace game
