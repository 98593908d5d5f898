#pragma once

#include <cstdint>

#include "game/weapons/HoldWeapon.hpp"

namespace game {

/// The green hold weapon: two straight leaves a shot leaning left and right (165 and 195), plus one wavy
/// leaf at charge level 2, alternating sides, and two at level 3.
class HoldGreen final : public HoldWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0x51FF1A;
    static constexpr std::uint32_t PALETTE_COLOR = 0x51EF58;
    static constexpr double SHOTS_PER_SECOND = 3;
    static constexpr double LEVEL_LENGTH = 1.6;
    static constexpr double LEAF_SPEED = 200;
    static constexpr double WAVE_AMPLITUDE = 10;
    static constexpr double WAVE_FREQUENCY = 10;
    static constexpr double LEFT = 165;
    static constexpr double RIGHT = 195;

    HoldGreen();

    std::uint32_t itemColor() const override { return COLOR; }
    std::uint32_t itemPaletteColor() const override { return PALETTE_COLOR; }
    void generatePower() override;

    /// The side of the next level-2 wavy leaf: true 165 with amplitude 10, false 195 with -10.
    bool side = false;

  private:
    void shoot(double direction, double amplitude, double frequency) const;
};

}  // namespace game
