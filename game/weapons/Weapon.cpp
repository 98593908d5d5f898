#include "game/weapons/Weapon.hpp"

#include "engine/framework/ClassRegistry.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/TapBlue.hpp"

namespace game {

Weapon::Weapon(std::string name, std::uint32_t color, std::string icon)
    : eng::GameObject(std::move(name)), itemColor_(color), icon_(std::move(icon)) {}

void Weapon::registerClasses() {
    auto& registry = eng::ClassRegistry<eng::GameObject>::instance();
    registry.add(eng::ClassRef::of<HoldBlue>("HoldBlue"));
    registry.add(eng::ClassRef::of<TapBlue>("TapBlue"));
}

bool Weapon::levelUp() {
    if (isAtMaxLevel()) return false;
    ++weaponLevel;
    return true;
}

bool Weapon::levelDown() {
    if (weaponLevel <= 1) return false;
    --weaponLevel;
    return true;
}

}  // namespace game
