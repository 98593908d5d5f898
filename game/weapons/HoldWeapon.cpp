#include "game/weapons/HoldWeapon.hpp"

namespace game {

void HoldWeapon::startHold() {
    holding_ = true;
}

void HoldWeapon::stopHold() {
    holding_ = false;
    level = 1;
    meterValue = weaponLevel == 1 ? 1 : 0;
}

}  // namespace game
