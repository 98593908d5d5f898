/*
 * Releases one PowerYellowTempest of fixed size and speed at the weapon's position for each tap
 * that still has a charge.
 */
#include "game/weapons/TapYellow.hpp"

#include "game/powers/PowerYellowTempest.hpp"

namespace game {

TapYellow::TapYellow() : TapWeapon("black_death") {
    setClassName("TapYellow");
}

void TapYellow::generatePower() {
    Thing::create<PowerYellowTempest>(
        PowerYellowTempest::Settings{.x = x(), .y = y(), .size = TEMPEST_SIZE, .speed = TEMPEST_SPEED});
}

}  // namespace game
