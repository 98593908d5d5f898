#pragma once

#include <cstdint>

#include "game/weapons/TapWeapon.hpp"

namespace game {

/// The blue tap weapon: each tap sends a slow, strong wave straight up through everything in its way.
class TapBlue final : public TapWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0xAABBFF;
    static constexpr std::uint32_t PALETTE_COLOR = 0x1197DB;

    TapBlue();

    std::uint32_t itemColor() const override { return COLOR; }
    std::uint32_t itemPaletteColor() const override { return PALETTE_COLOR; }
    void generatePower() override;
};

}  // namespace game
