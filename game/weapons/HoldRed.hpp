#pragma once

#include <cstdint>

#include "game/weapons/HoldWeapon.hpp"

namespace game {

/// The red hold weapon: flames straight up that slow toward a reach of 225, 250 and 275 px at charge levels
/// 1 to 3 and split sideways when they hit; one flame at level 1, two at level 2, three at level 3.
class HoldRed final : public HoldWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0xFF1212;
    static constexpr std::uint32_t PALETTE_COLOR = 0xE0203A;
    static constexpr double SHOTS_PER_SECOND = 3;
    static constexpr double LEVEL_LENGTH = 2;
    static constexpr double FLAME_LIFE = 2;
    static constexpr double BASE_REACH = 200;
    static constexpr double REACH_PER_LEVEL = 25;

    HoldRed();

    std::uint32_t itemColor() const override { return COLOR; }
    std::uint32_t itemPaletteColor() const override { return PALETTE_COLOR; }
    void generatePower() override;

  protected:
    /// Also the rate back to 3 a second.
    void resetMeter() override;

  private:
    void shoot(double x, bool toRight, bool toLeft) const;
};

}  // namespace game
