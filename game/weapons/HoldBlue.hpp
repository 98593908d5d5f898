#pragma once

#include "game/weapons/HoldWeapon.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

/// The blue hold weapon, the usual starting one.
class HoldBlue final : public HoldWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0xAABBFF;
    HoldBlue() : HoldWeapon("blue_hold_weapon", COLOR) { setClassName("HoldBlue"); }
};

}  // namespace game
