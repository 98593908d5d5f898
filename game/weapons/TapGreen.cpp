/*
 * Each tap adds a separate hold weapon to the current world, filled and already holding, so it
 * fires without the finger.
 */
#include "game/weapons/TapGreen.hpp"

#include <limits>
#include <memory>

#include "game/GameplayWorld.hpp"
#include "game/weapons/HoldTapGreenAuxiliary.hpp"

namespace game {

TapGreen::TapGreen() : TapWeapon("") {
    setClassName("TapGreen");
}

void TapGreen::generatePower() {
    auto* world = GameplayWorld::current();
    if (!world) return;
    auto turret = std::make_shared<HoldTapGreenAuxiliary>(TURRET_LEAVES);
    world->addWeapon(turret);
    turret->setPosition(x(), y());
    turret->setWeaponLevel(1);
    turret->augmentForce(std::numeric_limits<double>::max());
    turret->startHold();
    const Vector2D camera = world->cameraPosition();
    // The place is kept relative to the camera: x 150 with the camera at 100 gives 50.
    turret->xInScreen = x() - camera.x;
    turret->yInScreen = y() - camera.y;
}

}  // namespace game
