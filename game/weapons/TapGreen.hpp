#pragma once

#include <cstdint>

#include "game/weapons/TapWeapon.hpp"

namespace game {

/// The green tap weapon: each tap plants a leaf turret at the tap point, which fires 20 leaves and goes.
class TapGreen final : public TapWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0x51FF1A;
    static constexpr std::uint32_t PALETTE_COLOR = 0x51EF58;
    /// Leaves each turret fires.
    static constexpr int TURRET_LEAVES = 20;

    TapGreen();

    std::uint32_t itemColor() const override { return COLOR; }
    std::uint32_t itemPaletteColor() const override { return PALETTE_COLOR; }
    void generatePower() override;
};

}  // namespace game
