/*
 * Configures a boss level from a list of rooms. Both the theme and the timeline walk that list:
 * the first collects the background names, the second moves the camera to each room and lets the
 * room's own function add its entries. The boss is created by such an entry and not through
 * addTimelineBoss.
 */
#include "game/levels/BossMADChinery.hpp"

#include "game/background/ThemeFactory.hpp"
#include "game/enemies/bosses/saw/DaddySawCommandCenter.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/TapGreen.hpp"

namespace game {

BossMADChinery::BossMADChinery()
    : rooms_{FactoryRoom{.startToEndDistance = 0,
                         .levelFunction = [this](double y) { bossRoom(y); },
                         .textures = {ThemeFactory::BG_BOSS}}} {}

void BossMADChinery::initLevel() {
    Level::initLevel();
    // Test levels show no chapter title.
    appearWithLevelTitle = false;
}

std::shared_ptr<HoldWeapon> BossMADChinery::standardHoldWeapon() const {
    auto weapon = std::make_shared<HoldBlue>();
    weapon->setWeaponLevel(WEAPON_LEVEL);
    return weapon;
}

std::shared_ptr<TapWeapon> BossMADChinery::standardTapWeapon() const {
    auto weapon = std::make_shared<TapGreen>();
    weapon->setWeaponLevel(WEAPON_LEVEL);
    return weapon;
}

void BossMADChinery::fillClasses() {
    bossClass = Thing::classOf<DaddySawCommandCenter>();
}

void BossMADChinery::fillThemes() {
    auto factory = std::make_shared<ThemeFactory>();
    factory->foregroundGenerationLocked = true;
    // Backgrounds are added in room order, the same order in which the timeline visits the rooms.
    for (const auto& room : rooms_)
        for (const auto& texture : room.textures) factory->addBackgroundToOrder(texture);
    theme = factory;
}

void BossMADChinery::fillMinionTimeline() {
    Level::fillMinionTimeline();
    double y = FIRST_ROOM_Y;
    for (const auto& room : rooms_) {
        // Up the world means smaller y. The boss room starts at 240 - 240 = 0, and with a length
        // of 0 it leaves y there; a further room with the default startPoint would start at -240.
        y -= room.startPoint;
        addTimelineCameraTarget(0, y, CAMERA_TIME, "easeInOut");
        room.levelFunction(y);
        nextBurst();
        y -= room.startToEndDistance;
    }
}

void BossMADChinery::bossRoom(double y) {
    // The action runs later than this call, so it takes its own copy of y. The boss is both a
    // minion of the burst and the level's assigned boss.
    addTimelineEntryFunction(0, LevelAction(
                                    [this, y] {
                                        auto boss = Thing::create<DaddySawCommandCenter>(y);
                                        addBurstMinion(boss);
                                        assignBoss(boss);
                                    },
                                    {.label = "DaddySawCommandCenter", .holdsBurst = true}));
}

}  // namespace game
