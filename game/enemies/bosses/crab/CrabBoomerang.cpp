/*
 * Steers the thrown claw by pulling its velocity toward a target each frame, first the fixed point
 * and later the crab's current position. It ends on touching the crab after the outward time, or
 * as soon as the crab leaves play. Both ends lead through die to destroy, where the crab gets its
 * claw back.
 */
#include "game/enemies/bosses/crab/CrabBoomerang.hpp"

#include <cmath>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/enemies/bosses/crab/DaddyCrab.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

namespace {

constexpr const char* VIEW = "img_boss_crab_projectile_claw";

}  // namespace

CrabBoomerang::CrabBoomerang(Key key, const std::shared_ptr<DaddyCrab>& origin, double destinyX,
                             double destinyY)
    : Power(key, "crab_boomerang"), origin_(origin), destiny_(destinyX, destinyY) {}

DaddyCrab* CrabBoomerang::origin() const {
    return origin_.get();
}

void CrabBoomerang::initThing() {
    Power::initThing();
    chooseSide(false);
    setPeName("pe_boss_crab_projectile_claw");
    setDamage(1);
    chargePerHit = 1;
    unstoppable = true;
}

void CrabBoomerang::initCollisionInfo() {
    Power::initCollisionInfo();
    addCollisionGroup(CollisionGroups::PIECE);
    // Without the crab in the mask the contact that ends the flight would not be reported.
    addCollisionMask(CollisionGroups::CRAB);
}

void CrabBoomerang::initViews() {
    Power::initViews();
    addView(FingerAssets::getImageOrClip(VIEW));
}

void CrabBoomerang::afterConstruct() {
    Power::afterConstruct();
    if (auto s = enableShadow(VIEW)) {
        s->setObjectDistFromGround(SHADOW_HEIGHT);
        s->rotating = true;
    }
}

void CrabBoomerang::update(double dt) {
    Power::update(dt);
    if (killed()) return;
    setRotation(rotation() - SPIN * dt);
    auto* crab = origin_.get();
    // A diving or dying crab reports itself out of play, so the boomerang does not chase a crab it
    // cannot touch.
    if (!crab || !crab->isInGame()) {
        die(false);
        return;
    }
    Vector2D toward = destiny_;
    if (timeToForward_ > 0)
        timeToForward_ -= dt;
    else
        toward = Vector2D(crab->x(), crab->y());
    // The pull changes the velocity, not the position, which makes the path curve: 50 pixels off,
    // a frame of 0.02 s adds 50 * 2 * 0.02 = 2 pixels per second.
    boomerangVel_.x += (toward.x - x()) * PULL * dt;
    boomerangVel_.y += (toward.y - y()) * PULL * dt;
    const double speed = std::hypot(boomerangVel_.x, boomerangVel_.y);
    if (speed > MAX_VELOCITY) {
        // Scaling both parts by one factor keeps the direction: (60, 80) has speed 100 and becomes
        // (36, 48).
        boomerangVel_.x *= MAX_VELOCITY / speed;
        boomerangVel_.y *= MAX_VELOCITY / speed;
    }
    setPosition(x() + boomerangVel_.x * dt, y() + boomerangVel_.y * dt);
}

bool CrabBoomerang::hit(double /*value*/, double /*chargeValue*/) {
    return false;
}

void CrabBoomerang::handleBeginContactWithThing(Thing& thing) {
    // It starts on top of the crab, so until the timer runs out this contact must not end the
    // flight.
    if (&thing == origin_.get() && timeToForward_ <= 0) {
        die(false);
        return;
    }
    Power::handleBeginContactWithThing(thing);
}

void CrabBoomerang::destroy() {
    if (!clawGiven_) {
        // Set before the call, so that a repeated destroy cannot return the claw twice.
        clawGiven_ = true;
        if (auto* crab = origin_.get(); crab && !crab->killed()) crab->getClaw();
    }
    Power::destroy();
}

}  // namespace game
