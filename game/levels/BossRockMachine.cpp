/*
 * Configures a boss level through the hooks of Level, with blue weapons for both hold and tap, a
 * temple theme and a single boss entry. Each weapon hook makes a new weapon and sets its level
 * before returning it.
 */
#include "game/levels/BossRockMachine.hpp"

#include "game/background/ThemeTemple.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachine.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/TapBlue.hpp"

namespace game {

void BossRockMachine::initLevel() {
    Level::initLevel();
    // Test levels show no chapter title.
    appearWithLevelTitle = false;
}

std::shared_ptr<HoldWeapon> BossRockMachine::standardHoldWeapon() const {
    auto weapon = std::make_shared<HoldBlue>();
    weapon->setWeaponLevel(WEAPON_LEVEL);
    return weapon;
}

std::shared_ptr<TapWeapon> BossRockMachine::standardTapWeapon() const {
    auto weapon = std::make_shared<TapBlue>();
    weapon->setWeaponLevel(WEAPON_LEVEL);
    return weapon;
}

void BossRockMachine::fillClasses() {
    bossClass = Thing::classOf<DaddyRockMachine>();
}

void BossRockMachine::fillThemes() {
    theme = std::make_shared<ThemeTemple>();
}

void BossRockMachine::fillMinionTimeline() {
    // The base fills its part first; this level then adds only the boss and no camera entries of
    // its own.
    Level::fillMinionTimeline();
    addTimelineBoss(BOSS_AT);
}

}  // namespace game
