/*
 * Keeps the two levels and the meter that the weapon kinds share: the power level caps the charge
 * level, and augmentForce turns the meter's count into charge levels up to that cap. levelUp and
 * levelDown move the cap alone, so a charge level left above it is pulled back at the next
 * augmentForce.
 */
#include "game/weapons/Weapon.hpp"

#include "engine/framework/ClassRegistry.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/HoldGreen.hpp"
#include "game/weapons/HoldRed.hpp"
#include "game/weapons/HoldYellow.hpp"
#include "game/weapons/TapBlue.hpp"
#include "game/weapons/TapGreen.hpp"
#include "game/weapons/TapRed.hpp"
#include "game/weapons/TapYellow.hpp"

namespace game {

Weapon::Weapon(const std::string& name) : eng::GameObject(name + "_weapon") {}

void Weapon::registerClasses() {
    auto& registry = eng::ClassRegistry<eng::GameObject>::instance();
    registry.add(eng::ClassRef::of<HoldBlue>("HoldBlue"));
    registry.add(eng::ClassRef::of<HoldGreen>("HoldGreen"));
    registry.add(eng::ClassRef::of<HoldRed>("HoldRed"));
    registry.add(eng::ClassRef::of<HoldYellow>("HoldYellow"));
    registry.add(eng::ClassRef::of<TapBlue>("TapBlue"));
    registry.add(eng::ClassRef::of<TapGreen>("TapGreen"));
    registry.add(eng::ClassRef::of<TapRed>("TapRed"));
    registry.add(eng::ClassRef::of<TapYellow>("TapYellow"));
}

bool Weapon::levelUp() {
    if (maxLevel_ + 1 > levelLimit_) {
        maxLevel_ = levelLimit_;
        return false;
    }
    ++maxLevel_;
    return true;
}

bool Weapon::levelDown() {
    if (maxLevel_ <= 1) return false;
    --maxLevel_;
    return true;
}

void Weapon::augmentForce(double amount) {
    if (level_ < maxLevel_) {
        powerCount_ += amount;
        // With length 5, power level 3, charge level 1 and count 4, adding 7 gives 11: 6 remain at
        // level 2, then 1 at level 3, where the count is set to 5. A count of exactly one length
        // does not raise the level yet.
        while (powerCount_ > levelLengthAmount_) {
            powerCount_ -= levelLengthAmount_;
            if (level_ < maxLevel_) chargeLevelUpEffect();
            ++level_;
            if (level_ >= maxLevel_) {
                level_ = maxLevel_;
                powerCount_ = levelLengthAmount_;
                break;
            }
        }
    } else {
        level_ = maxLevel_;
        powerCount_ = levelLengthAmount_;
    }
}

void Weapon::resetMeter() {
    powerCount_ = 0;
    level_ = 0;
}

}  // namespace game
