/*
 * Launches one PowerRedMissile from the weapon's position for each tap that still has a charge.
 */
#include "game/weapons/TapRed.hpp"

#include "game/powers/PowerRedMissile.hpp"

namespace game {

TapRed::TapRed() : TapWeapon("red_missile") {
    setClassName("TapRed");
}

void TapRed::generatePower() {
    Thing::create<PowerRedMissile>(PowerRedMissile::Settings{.x = x(), .y = y()});
}

}  // namespace game
