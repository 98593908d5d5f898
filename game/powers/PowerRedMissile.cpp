#include "game/powers/PowerRedMissile.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/powers/PowerRedExplosion.hpp"

namespace game {

namespace {

Piece* nearestPiece(double x, double y) {
    auto* world = GameplayWorld::current();
    return world ? searchNearestPiece(world->objectState(), x, y) : nullptr;
}

eng::Ref<Piece> refOf(Piece* piece) {
    return piece ? eng::Ref<Piece>(std::static_pointer_cast<Piece>(piece->ref().lock())) : eng::Ref<Piece>{};
}

// A number in [-1, 1).
double jitter() {
    return eng::random01() * 2 - 1;
}

}  // namespace

PowerRedMissile::PowerRedMissile(Key key, const Settings& settings)
    : Power(key, "missileRed", PoolObjectParams::at(settings.x, settings.y)),
      maximumVelocity(settings.maxVelocity),
      acceleration(settings.acceleration) {}

void PowerRedMissile::initThing() {
    Power::initThing();
    setDamage(0);
    chargePerHit = 0;
    setPeName("pe_power_red_missile");
}

void PowerRedMissile::initViews() {
    addView(FingerAssets::getImageOrClip("img_power_red_missile"));
}

void PowerRedMissile::afterConstruct() {
    Power::afterConstruct();
    setAlly(true);
    target_ = refOf(nearestPiece(x(), y()));
    hasTarget_ = static_cast<bool>(target_);
    velocity_ = {0, -1};
    if (Piece* t = target_.get()) {
        const Vector2D away{t->x() - x(), t->y() - y()};
        // A target exactly at the launch point gives no direction: the kick of a missile without one.
        if (away.squaredLength() > 0) {
            velocity_ = away;
            velocity_.setLength(KICK * maximumVelocity);
        }
    }
    lockInScreen(screenX(), screenY());
}

void PowerRedMissile::update(double dt) {
    if (hasTarget_) {
        Piece* t = target_.get();
        // A target removed since the last frame was killed before it went.
        if (!t || t->killed()) {
            target_ = {};
            hasTarget_ = false;
            return;  // it stands still the frame it drops its target
        }
        velocity_.x += (t->screenX() - fixedX) * dt * acceleration;
        velocity_.y += (t->screenY() - fixedY) * dt * acceleration;
        if (velocity_.length() > maximumVelocity) velocity_.setLength(maximumVelocity);
        setRotation(rotation() + dt * eng::random01() * SPIN);
    } else {
        if (Piece* found = nearestPiece(x(), y())) {
            target_ = refOf(found);
            hasTarget_ = true;
            return;  // and the frame it finds one
        }
        velocity_.y -= CLIMB * dt * acceleration;
        if (velocity_.length() > maximumVelocity) velocity_.setLength(maximumVelocity);
    }
    fixedX += velocity_.x * dt + jitter();
    fixedY += velocity_.y * dt + jitter();
    Power::update(dt);
}

void PowerRedMissile::handleBeginContactWithThing(Thing& thing) {
    if (killed()) return;  // two contacts in one step make one burst
    thing.hit(0, 0);
    reactToHit();
    onHitVfx(thing.x(), thing.y());
    Thing::create<PowerRedExplosion>(x(), y());
    die(false);
}

}  // namespace game
