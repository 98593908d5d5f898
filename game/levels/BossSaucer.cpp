/*
 * Writes a one-burst script: the camera climbs past the new boss, catapults drop in, and a last
 * entry starts the fight. initLevel calls the base first because the base turns the title on. The
 * boss holds the burst, so the level is not won while it lives.
 */
#include "game/levels/BossSaucer.hpp"

#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/background/ThemeForest.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucer.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/TapBlue.hpp"

namespace game {

void BossSaucer::initLevel() {
    Level::initLevel();
    // Test levels show no chapter title.
    appearWithLevelTitle = false;
}

std::shared_ptr<HoldWeapon> BossSaucer::standardHoldWeapon() const {
    auto weapon = std::make_shared<HoldBlue>();
    weapon->setWeaponLevel(WEAPON_LEVEL);
    return weapon;
}

std::shared_ptr<TapWeapon> BossSaucer::standardTapWeapon() const {
    auto weapon = std::make_shared<TapBlue>();
    weapon->setWeaponLevel(WEAPON_LEVEL);
    return weapon;
}

void BossSaucer::fillClasses() {
    bossClass = Thing::classOf<DaddyFlyingSaucer>();
}

void BossSaucer::fillThemes() {
    theme = std::make_shared<ThemeForest>();
}

void BossSaucer::fillMinionTimeline() {
    Level::fillMinionTimeline();
    const auto catapult = Thing::classOf<RobotoCatapult>();
    // The boss is made 200 pixels above the view just as the camera starts to climb 300, so that
    // spot ends up 100 pixels below the top edge.
    addTimelineCameraMove(CAMERA_AT, CAMERA_MOVE, CAMERA_TIME, "easeOut");
    addTimelineBoss(0, {.xRatio = 0.5, .y = BOSS_Y});
    addTimelineEntry(3.5, {.cls = catapult, .xRatio = 0.15, .y = -15});
    addTimelineEntry(0, {.cls = catapult, .xRatio = 0.85, .y = -15});
    addTimelineEntry(2, {.cls = catapult, .xRatio = 0.3, .y = -20});
    addTimelineEntry(1, {.cls = catapult, .xRatio = 0.7, .y = -20});
    // Delays add up from the camera move: 2 + 3.5 + 0 + 2 + 1 + 5 starts the fight at 13.5
    // seconds.
    addTimelineEntryFunction(5, Action([this] { startTheFight(); }, {.label = "startSaucer"}));
}

void BossSaucer::startTheFight() {
    if (auto* signals = GameplayWorld::currentSignals()) signals->clearTheField();
    if (auto* saucer = dynamic_cast<DaddyFlyingSaucer*>(boss.get())) saucer->start();
}

}  // namespace game
