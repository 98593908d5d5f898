/*
 * Flies a shot by integrating its turn rate, heading and speed each step into fixedX and fixedY
 * before handing over to Power::update. Position and radius travel in a parameter record to
 * initialize, which also readies a pooled shot for reuse. Death ends the attached fly effect
 * gently and calls explode, while destroy removes the effect at once.
 */
#include "game/powers/PowerProjectile.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/RecyclingAllocator.hpp"
#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/vfxs/VFX.hpp"

namespace game {

namespace {

std::shared_ptr<const eng::Params> placedAt(double x, double y, double radius) {
    auto record = std::allocate_shared<PoolObjectParams>(eng::RecyclingAllocator<PoolObjectParams>{});
    record->x = x;
    record->y = y;
    record->radius = radius;
    return record;
}

}  // namespace

PowerProjectile::PowerProjectile(Key key, double x, double y, double collisionRadius, Adding adding)
    : Power(key, "Projectile", placedAt(x, y, collisionRadius), adding) {}

void PowerProjectile::initThing() {
    Power::initThing();
    unstoppable = false;
    setPeName(DEFAULT_BODY);
}

void PowerProjectile::initViews() {
    Power::initViews();
    addView(FingerAssets::getImageOrClip(DEFAULT_CLIP));
}

void PowerProjectile::afterConstruct() {
    Power::afterConstruct();
    setRotation(DEFAULT_ROTATION);
}

void PowerProjectile::initialize(const eng::Params* params) {
    // Cleared before the record is read, so a field the record leaves unset becomes zero instead
    // of keeping the previous shot's value.
    direction = 0;
    directionSpeed = 0;
    directionAcceleration = 0;
    speedAcceleration = 0;
    lifeSpan = 0;
    timeSinceBorn_ = 0;
    Power::initialize(params);
    if (const auto* r = eng::paramsAs<PoolObjectParams>(params)) {
        eng::applyIf(r->direction, direction);
        eng::applyIf(r->speed, speed);
        eng::applyIf(r->lifeSpan, lifeSpan);
    }
    // Comes last because the lock must use the position that Power::initialize has taken from the
    // record.
    if (!madeForPool() || pool()) lockInScreen(screenX(), screenY());
}

void PowerProjectile::update(double dt) {
    timeSinceBorn_ += dt;
    if (lifeSpan > 0 && timeSinceBorn_ >= lifeSpan) die(false);  // it still moves in this step
    // Rates change before they are used, so acceleration already counts in this step: speed 100
    // with acceleration 200 and dt 0.1 becomes 120 and moves the shot 12 pixels, not 10.
    speed += dt * speedAcceleration;
    directionSpeed += dt * directionAcceleration;
    direction += directionSpeed * dt;
    const double radians = direction * std::numbers::pi / 180;
    // Heading 0 gives the vector (0, 1) and heading 90 gives (-1, 0), so at speed 200 a step of
    // 0.05 s with heading 90 moves fixedX by -10.
    fixedX += dt * speed * -std::sin(radians);
    fixedY += dt * speed * std::cos(radians);
    if (vfxFly_) {
        vfxFly_->setPosition(x(), y());
        vfxFly_->setRotation(direction);
    }
    if (rotationFollowsMovement) setRotation(direction);
    Power::update(dt);
}

void PowerProjectile::handleBeginContactWithThing(Thing& thing) {
    if (!killed()) Power::handleBeginContactWithThing(thing);
}

void PowerProjectile::die(bool reward) {
    Power::die(reward);
    // The pointer is kept after this, so destroy can still remove an effect that has not finished.
    if (vfxFly_) vfxFly_->die();
    explode();
}

void PowerProjectile::destroy() {
    Power::destroy();
    // Taken out in this same end of frame, without living out its clip or particles.
    if (vfxFly_) {
        vfxFly_->kill();
        vfxFly_.reset();
    }
}

// Null is accepted and leaves the shot without an effect.
void PowerProjectile::setVfxFly(std::shared_ptr<VFX> effect) {
    vfxFly_ = std::move(effect);
    if (vfxFly_) vfxFly_->play();
}

}  // namespace game
