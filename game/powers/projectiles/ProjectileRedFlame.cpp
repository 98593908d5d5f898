/*
 * Moves a flame along a path that slows toward its reach, fades it with age and splits it on a
 * hit. The path function also sets the alpha and ends the flame's life, so both follow the path's
 * clock. A hit draws new flames from the same kind of pool through split, which gives them the
 * remaining reach and no further generations. Because flames are reused, initialize has to undo
 * what an earlier flight left behind.
 */
#include "game/powers/projectiles/ProjectileRedFlame.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/FingerAssets.hpp"
#include "game/factories/Factories.hpp"
#include "game/vfxs/VFXPowerHit.hpp"

namespace game {

ProjectileRedFlame::ProjectileRedFlame(Key key)
    : PowerProjectileFunctionFollower(key, {.adding = Adding::Later}) {}

void ProjectileRedFlame::initThing() {
    PowerProjectileFunctionFollower::initThing();
    setPeName("pe_projectile_red_flame");
    rotationFollowsMovement = true;
}

void ProjectileRedFlame::initViews() {
    addView(FingerAssets::getImageOrClip("img_projectile_red_flame_flam", FPS));
}

void ProjectileRedFlame::afterConstruct() {
    PowerProjectileFunctionFollower::afterConstruct();
    setAlly(true);
}

void ProjectileRedFlame::initialize(const eng::Params* params) {
    // Cleared before the record is read, so a reused flame neither spares an old object nor splits
    // without being told to. maxDistance is not touched here: whoever draws the flame sets it
    // afterwards.
    thingToNotHit = {};
    multiplyToRight = false;
    multiplyToLeft = false;
    if (const auto* r = eng::paramsAs<PoolObjectParams>(params)) {
        eng::applyIf(r->direction, direction);
        if (r->generationsToCreate) generationsToCreate = static_cast<unsigned>(*r->generationsToCreate);
        eng::applyIf(r->lifeSpan, lifeSpan);
        eng::applyIf(r->multiplyToRight, multiplyToRight);
        eng::applyIf(r->multiplyToLeft, multiplyToLeft);
        thingToNotHit = r->thingToNotHit;
    }
    PowerProjectileFunctionFollower::initialize(params);
    rotationFollowsMovement = true;
    // The last flight may have ended faded out.
    if (const auto& view = this->view()) view->setAlpha(1);
    if (auto clip = std::dynamic_pointer_cast<eng::MovieClip>(shownView())) {
        clip->setCurrentFrame(0);
        clip->play();
    }
}

void ProjectileRedFlame::followedFunction(double /*dt*/, double time, Vector2D& result) {
    result.x = 0;
    // With a reach of 200 the flame is at about 126 after one second and 173 after two; it never
    // quite gets to 200.
    result.y = maxDistance * (1 - std::exp(-time));
    // With a lifeSpan of 2, alpha is 1 until second 1 and 0.5 at second 1.5. A lifeSpan of 0 gives
    // 0 instead of a division by zero.
    const double alpha = lifeSpan > 0 ? std::clamp(2 * (lifeSpan - time) / lifeSpan, 0.0, 1.0) : 0.0;
    if (const auto& view = this->view()) view->setAlpha(alpha);
    if (time > lifeSpan) die(false);
}

void ProjectileRedFlame::handleBeginContactWithThing(Thing& thing) {
    // Leaves before the base handling, so the spared object causes neither a hit nor a split.
    if (thingToNotHit.get() == &thing) return;
    PowerProjectileFunctionFollower::handleBeginContactWithThing(thing);
    // Split points at the flame as it hit, going up from it.
    for (unsigned g = 0; g < std::min(generationsToCreate, 3u); ++g) {
        // Three generations split at y, y - 10 and y - 20, each to the sides that are switched on.
        const double sy = y() - SPLIT_STEP * g;
        if (multiplyToRight) split(x(), sy, 90, thing);
        if (multiplyToLeft) split(x(), sy, -90, thing);
    }
}

void ProjectileRedFlame::split(double px, double py, double turn, Thing& hit) const {
    if (!Factories::redShotFactory) return;
    PoolObjectParams record;
    record.x = px;
    record.y = py;
    record.direction = direction + turn;
    // Stops the chain: a flame born from a split makes no split points of its own.
    record.generationsToCreate = 0;
    record.lifeSpan = lifeSpan;
    // The new flame starts close to the object just hit and would otherwise strike it at once.
    record.thingToNotHit = hit.ref();
    // A flame with reach 200 and lifeSpan 2 that hits at 0.5 seconds passes on 200 * 1.5 / 2 =
    // 150. It is set after the draw because the record does not carry it.
    if (auto flame = Factories::redShotFactory->getAs<ProjectileRedFlame>(record))
        flame->maxDistance = maxDistance * (lifeSpan - currentTime()) / lifeSpan;
}

void ProjectileRedFlame::onHitVfx(double /*xEnemy*/, double /*yEnemy*/) {
    drawHitMark(x(), y(), HIT_COLOR, VFXPowerHit::IMG_BLAST);
}

}  // namespace game
