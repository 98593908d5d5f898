#pragma once

#include "game/weapons/TapWeapon.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

/// The yellow tap weapon.
class TapYellow final : public TapWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0xFFFF12;
    TapYellow() : TapWeapon("yellow_weapon", COLOR) { setClassName("TapYellow"); }
};

}  // namespace game
