/*
 * Sends a leaf along a damped sine path that a targeted leaf also bends toward an enemy. The base
 * class runs the path: initialize fills in the path values and picks the target, and
 * followedFunction gives the offset for a given time. In update, steering moves the path's zero
 * point before the base step, so the swing and the pursuit add up without disturbing each other.
 * The target is held as a reference and looked up again at each step.
 */
#include "game/powers/projectiles/ProjectileGreenLeaf.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/vfxs/VFXPowerHit.hpp"

namespace game {

ProjectileGreenLeaf::ProjectileGreenLeaf(Key key)
    : PowerProjectileFunctionFollower(key, {.adding = Adding::Later}) {}

void ProjectileGreenLeaf::initThing() {
    PowerProjectileFunctionFollower::initThing();
    setPeName("pe_projectile_green_leaf");
    // On before the first set-up too, so that the first step already turns the view from the right place.
    rotationFollowsMovement = true;
}

void ProjectileGreenLeaf::initViews() {
    addView(FingerAssets::getImageOrClip("img_projectile_green_leaf"));
}

void ProjectileGreenLeaf::afterConstruct() {
    PowerProjectileFunctionFollower::afterConstruct();
    setAlly(true);
}

void ProjectileGreenLeaf::initialize(const eng::Params* params) {
    if (const auto* r = eng::paramsAs<PoolObjectParams>(params)) {
        eng::applyIf(r->direction, direction);
        eng::applyIf(r->xAmplitude, xAmplitude);
        eng::applyIf(r->sinFrequence, sinFrequence);
        eng::applyIf(r->speed, speed);
        eng::applyIf(r->targeted, targeted);
    }
    PowerProjectileFunctionFollower::initialize(params);
    chargePerHit = 1;
    rotationFollowsMovement = true;
    // Without a pool the set-up ends here: no target search and no random frame.
    if (!pool()) return;
    eng::log::debug(std::string("ProjectileGreenLeaf targeted: ") + (targeted ? "true" : "false"));
    // A leaf drawn again from the pool must not chase the target of its earlier flight.
    target_ = {};
    if (targeted) {
        // The probe's sides are mirrored against the powers' headings (90 is left); no weapon homes.
        double px = x(), py = y();
        // From (100, 200), direction 180 probes at (100, 150) and direction 90 at (150, 200).
        if (direction == 180)
            py -= PROBE_DISTANCE;
        else if (direction > 0 && direction < 180)
            px += PROBE_DISTANCE;
        else
            px -= PROBE_DISTANCE;
        if (auto* world = GameplayWorld::current())
            if (Piece* found = searchNearestPiece(world->objectState(), px, py)) target_ = found->ref();
    }
    if (auto clip = std::dynamic_pointer_cast<eng::MovieClip>(shownView()))
        clip->setCurrentFrame(eng::randomIndex(clip->numFrames()));
}

void ProjectileGreenLeaf::update(double dt) {
    if (targeted) {
        // The leaf holds on to its target while the target is in the world, dead or not.
        if (Thing* t = target_.get()) steering_ = {t->x() - x(), t->y() - y()};
        // Works on a copy, so steering_ keeps the full offset. When the target is gone, the last
        // offset stays in use and the path keeps drifting the same way.
        Vector2D step = steering_;
        step.setLength(speed * STEERING_SHARE);
        functionZeroX += step.x * dt;
        functionZeroY += step.y * dt;
    }
    PowerProjectileFunctionFollower::update(dt);
}

void ProjectileGreenLeaf::followedFunction(double /*dt*/, double time, Vector2D& result) {
    // The shares add up: at speed 200 a targeted leaf goes forward at 150 and is steered at 50, so
    // it reaches 200 only when both point the same way.
    const double k = targeted ? TARGETED_SLOWDOWN : 1;
    result.y = time * speed * k;
    // After 10 seconds the swing is down to about 37% of xAmplitude.
    result.x = std::sin(time * sinFrequence) * xAmplitude * std::exp(-time / SWING_DECAY);
}

void ProjectileGreenLeaf::onHitVfx(double /*xEnemy*/, double /*yEnemy*/) {
    drawHitMark(x(), y(), HIT_COLOR, VFXPowerHit::IMG_CUT);
}

}  // namespace game
