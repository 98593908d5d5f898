/*
 * Fires a shot from a given point at a fixed speed, keeping the requested direction aside until
 * the base construction has finished, because that construction runs initialize and would lose it.
 */
#include "game/powers/projectiles/ProjectileMediumPlasmaShot.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"

namespace game {

ProjectileMediumPlasmaShot::ProjectileMediumPlasmaShot(Key key, double x, double y, double direction)
    : PowerProjectile(key, x, y), startDirection_(direction) {}

void ProjectileMediumPlasmaShot::initialize(const eng::Params* params) {
    PowerProjectile::initialize(params);
    // Set after the base call, so SPEED holds whatever that call leaves in speed.
    speed = SPEED;
}

void ProjectileMediumPlasmaShot::initThing() {
    PowerProjectile::initThing();
    setPeName("pe_projectile_medium_plasma_shot");
}

void ProjectileMediumPlasmaShot::initViews() {
    addView(FingerAssets::getImageOrClip("img_projectile_medium_plasma_shot"));
}

void ProjectileMediumPlasmaShot::afterConstruct() {
    PowerProjectile::afterConstruct();
    direction = startDirection_;  // initialize, inside the base construction, reset it
}

}  // namespace game
