/*
 * Creates one light wave at the weapon's position, heading 180, for each tap that TapWeapon lets
 * through.
 */
#include "game/weapons/TapBlue.hpp"

#include "game/powers/projectiles/ProjectileBlueLightWave.hpp"

namespace game {

TapBlue::TapBlue() : TapWeapon("nail") {
    setClassName("TapBlue");
}

void TapBlue::generatePower() {
    Thing::create<ProjectileBlueLightWave>(x(), y(), 180.0);
}

}  // namespace game
