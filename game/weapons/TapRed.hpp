#pragma once

#include "game/weapons/TapWeapon.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

/// The red tap weapon.
class TapRed final : public TapWeapon {
  public:
    static constexpr std::uint32_t COLOR = 0xFF1212;
    TapRed() : TapWeapon("red_weapon", COLOR) { setClassName("TapRed"); }
};

}  // namespace game
