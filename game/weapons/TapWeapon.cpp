#include "game/weapons/TapWeapon.hpp"

#include <utility>

namespace game {

TapWeapon::TapWeapon(std::string name, std::uint32_t color, std::string icon)
    : Weapon(std::move(name), color, std::move(icon)) {
    level = MAX_CHARGES;
}

bool TapWeapon::tap() {
    if (level <= 0) return false;
    createPower();
    --level;
    meterValue = 0;
    return true;
}

void TapWeapon::loseAmmo() {
    --level;
    meterValue = 0;
}

void TapWeapon::augmentForce(double /*amount*/) {
    meterValue = level > 0 ? 1 : 0;
}

}  // namespace game
