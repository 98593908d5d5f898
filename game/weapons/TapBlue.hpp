#pragma once

#include "game/weapons/TapWeapon.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

/// The blue tap weapon.
class TapBlue final : public TapWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0xAABBFF;
    TapBlue() : TapWeapon("blue_tap_weapon", COLOR) { setClassName("TapBlue"); }
};

}  // namespace game
