/*
 * Uses the charge level as ammunition: construction raises the power level to its limit and loads
 * three charges, which tap spends one by one.
 */
#include "game/weapons/TapWeapon.hpp"

namespace game {

TapWeapon::TapWeapon(const std::string& name) : Weapon(name + "_tap") {
    setLevelLengthAmount(LEVEL_LENGTH);
    goToFullAmmo();
}

void TapWeapon::goToFullAmmo() {
    while (levelUp()) {
    }
    setLevel(MAX_CHARGES);
    augmentForce(1);
}

bool TapWeapon::tap() {
    if (level() <= 0) return false;
    // Fires before the charge is spent, so generatePower still sees the old level.
    generatePower();
    loseAmmo();
    return true;
}

void TapWeapon::loseAmmo() {
    setLevel(level() - 1);
    setPowerCount(0);
}

void TapWeapon::augmentForce(double /*amount*/) {
    setPowerCount(level() > 0 ? levelLengthAmount() : 0);
}

}  // namespace game
