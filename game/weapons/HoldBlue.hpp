#pragma once

#include <cstdint>

#include "game/weapons/HoldWeapon.hpp"

namespace game {

/// The blue hold weapon, the usual starting one: a stream of light bolts straight up, one, two and three a
/// shot at charge levels 1 to 3, spread a little around the finger.
class HoldBlue final : public HoldWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0xAABBFF;
    static constexpr std::uint32_t PALETTE_COLOR = 0x1197DB;
    static constexpr double SHOTS_PER_SECOND = 5;
    static constexpr double LEVEL_LENGTH = 1.25;

    HoldBlue();

    std::uint32_t itemColor() const override { return COLOR; }
    std::uint32_t itemPaletteColor() const override { return PALETTE_COLOR; }
    void generatePower() override;

    /// Spreads of the bolts' starting points in pixels.
    double xVariance = 12;
    double yVariance = 5;

  private:
    void shoot(double x, double y) const;
};

}  // namespace game
