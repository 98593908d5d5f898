/*
 * Configures a boss level by overriding the hooks of Level: weapons, boss class, theme and
 * timeline. The hooks only supply data and entries; running them is left to the base.
 */
#include "game/levels/BossCrabberstein.hpp"

#include "game/background/ThemeBeach.hpp"
#include "game/enemies/bosses/crab/DaddyCrab.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/TapBlue.hpp"

namespace game {

void BossCrabberstein::initLevel() {
    // The base goes first, so that the title flag set below is not overwritten by it.
    Level::initLevel();
    // Test levels show no chapter title.
    appearWithLevelTitle = false;
}

std::shared_ptr<HoldWeapon> BossCrabberstein::standardHoldWeapon() const {
    auto weapon = std::make_shared<HoldBlue>();
    weapon->setWeaponLevel(WEAPON_LEVEL);
    return weapon;
}

std::shared_ptr<TapWeapon> BossCrabberstein::standardTapWeapon() const {
    auto weapon = std::make_shared<TapBlue>();
    weapon->setWeaponLevel(WEAPON_LEVEL);
    return weapon;
}

void BossCrabberstein::fillClasses() {
    bossClass = Thing::classOf<DaddyCrab>();
}

void BossCrabberstein::fillThemes() {
    theme = std::make_shared<ThemeBeach>();
}

void BossCrabberstein::fillMinionTimeline() {
    Level::fillMinionTimeline();
    // The order of these entries matters: the boss's 1 s is counted from the camera stop, so the
    // stop has to be added before it.
    addTimelineCameraSetVelocity(0, CAMERA_VELOCITY, CAMERA_RAMP);
    addTimelineCameraStop(CAMERA_STOP_AT);
    addTimelineBoss(BOSS_AFTER_STOP);
}

}  // namespace game
