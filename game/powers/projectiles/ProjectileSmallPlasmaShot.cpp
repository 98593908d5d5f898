/*
 * Supplies small enemy shots from a shared pool. fire packs the position and direction into a
 * record and draws a shot with it, and initialize then gives the drawn shot a random animation
 * frame.
 */
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"

namespace game {

ProjectileSmallPlasmaShot::ProjectileSmallPlasmaShot(Key key)
    : PowerProjectile(key, 0, 0, RADIUS, Adding::Later) {}

std::shared_ptr<ProjectileSmallPlasmaShot> ProjectileSmallPlasmaShot::fire(double x, double y,
                                                                           double direction) {
    // Callers must be ready for null, since without the factory no shot is made.
    if (!Factories::smallPlasmaShotFactory) return nullptr;
    PoolObjectParams record;
    record.x = x;
    record.y = y;
    record.direction = direction;
    return Factories::smallPlasmaShotFactory->getAs<ProjectileSmallPlasmaShot>(record);
}

void ProjectileSmallPlasmaShot::initThing() {
    PowerProjectile::initThing();
    speed = SPEED;
}

void ProjectileSmallPlasmaShot::initialize(const eng::Params* params) {
    PowerProjectile::initialize(params);
    // Shots of one volley shimmer out of step (drawn at each draw: a pool filling ahead draws nothing).
    if (!pool()) return;
    // The cast leaves a view that is not a clip as it is; only a clip has frames to choose from.
    if (auto clip = std::dynamic_pointer_cast<eng::MovieClip>(shownView()))
        clip->setCurrentFrame(eng::randomIndex(clip->numFrames()));
}

}  // namespace game
