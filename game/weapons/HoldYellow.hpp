#pragma once

#include <cstdint>

#include "game/weapons/HoldWeapon.hpp"

namespace game {

/// The yellow hold weapon: electric bolts straight up, one more at charge level 2 leaning to alternate
/// sides, two more at level 3 leaning to both; the bolts' spread widens by 2 px with each charge level.
class HoldYellow final : public HoldWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0xFFFF12;
    static constexpr std::uint32_t PALETTE_COLOR = 0xEFD84F;
    static constexpr double SHOTS_PER_SECOND = 5;
    static constexpr double LEVEL_LENGTH = 1.2;
    static constexpr double BASE_SPREAD = 2;
    static constexpr double SPREAD_STEP = 2;
    static constexpr double LEFT = 160;
    static constexpr double RIGHT = 200;

    HoldYellow();

    std::uint32_t itemColor() const override { return COLOR; }
    std::uint32_t itemPaletteColor() const override { return PALETTE_COLOR; }
    void generatePower() override;

    /// Spreads of the bolts' starting points in pixels.
    double xVariance = BASE_SPREAD;
    double yVariance = BASE_SPREAD;
    /// Counts the level-2 shots: odd ones lean right, even ones left; never reset.
    int distributorInt = 0;

  protected:
    /// Both spreads 2 px wider.
    void chargeLevelUpEffect() override;
    /// Also both spreads back to 2 px.
    void resetMeter() override;

  private:
    void shoot(double direction) const;
};

}  // namespace game
