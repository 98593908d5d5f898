#include "game/weapons/TapYellow.hpp"

#include "game/powers/PowerYellowTempest.hpp"

namespace game {

TapYellow::TapYellow() : TapWeapon("black_death") {
    setClassName("TapYellow");
}

void TapYellow::generatePower() {
    Thing::create<PowerYellowTempest>(x(), y(), TEMPEST_SIZE, TEMPEST_SPEED);
}

}  // namespace game
