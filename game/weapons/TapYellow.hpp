#pragma once

#include <cstdint>

#include "game/weapons/TapWeapon.hpp"

namespace game {

/// The yellow tap weapon: each tap releases a storm eye that chases the nearest enemy and strikes what it
/// covers.
class TapYellow final : public TapWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0xFFFF12;
    static constexpr std::uint32_t PALETTE_COLOR = 0xEFD84F;
    static constexpr int TEMPEST_SIZE = 10;
    static constexpr double TEMPEST_SPEED = 100;

    TapYellow();

    std::uint32_t itemColor() const override { return COLOR; }
    std::uint32_t itemPaletteColor() const override { return PALETTE_COLOR; }
    void generatePower() override;
};

}  // namespace game
