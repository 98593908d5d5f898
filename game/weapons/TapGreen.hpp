#pragma once

#include "game/weapons/TapWeapon.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

/// The green tap weapon.
class TapGreen final : public TapWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0x51FF1A;
    TapGreen() : TapWeapon("green_weapon", COLOR) { setClassName("TapGreen"); }
};

}  // namespace game
