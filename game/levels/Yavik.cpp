/*
 * Sets up a small fight against two turrets on the volcano theme with green weapons, leaving the
 * rest to the base level.
 */
#include "game/levels/Yavik.hpp"

#include "game/background/ThemeVolcano.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "game/weapons/HoldGreen.hpp"
#include "game/weapons/TapGreen.hpp"

namespace game {

std::shared_ptr<HoldWeapon> Yavik::standardHoldWeapon() const {
    auto weapon = std::make_shared<HoldGreen>();
    // Only the hold weapon is raised a level; the tap weapon stays as constructed.
    weapon->levelUp();
    return weapon;
}

std::shared_ptr<TapWeapon> Yavik::standardTapWeapon() const {
    return std::make_shared<TapGreen>();
}

void Yavik::fillThemes() {
    theme = std::make_shared<ThemeVolcano>();
}

void Yavik::fillMinionTimeline() {
    Level::fillMinionTimeline();
    const auto turret = Thing::classOf<Turret>();
    // Both delays are zero, so the turrets appear together, mirrored about the middle of the
    // stage.
    addTimelineEntry(0, {.cls = turret, .xRatio = LEFT_TURRET_X, .y = TURRET_Y});
    addTimelineEntry(0, {.cls = turret, .xRatio = RIGHT_TURRET_X, .y = TURRET_Y});
}

}  // namespace game
