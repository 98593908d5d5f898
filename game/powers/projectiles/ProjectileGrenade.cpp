/*
 * Throws a bomb from one point to another and ends the throw by distance flown, not by arrival.
 * The heading and the length of the throw are fixed once after construction. From then on update
 * turns the flown share of that length into the bomb's scale and its shadow's height, and explode
 * leaves the explosion where the bomb is.
 */
#include "game/powers/projectiles/ProjectileGrenade.hpp"

#include <cmath>
#include <numbers>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/powers/Power1SquareExplosion.hpp"

namespace game {

ProjectileGrenade::ProjectileGrenade(Key key, const Settings& settings)
    : PowerProjectile(key, settings.x, settings.y), targetX_(settings.targetX), targetY_(settings.targetY) {}

void ProjectileGrenade::initialize(const eng::Params* params) {
    PowerProjectile::initialize(params);
    speed = BASE_SPEED;
    distanceMoved_ = 0;
}

void ProjectileGrenade::initViews() {
    addView(FingerAssets::getImageOrClip("img_bombball", 20));
}

void ProjectileGrenade::initThing() {
    PowerProjectile::initThing();
    setPeName("pe_bombballfloating");
}

// A target straight below gives 90 - 90 = 0 as the heading, and one straight to the left gives 180
// - 90 = 90.
void ProjectileGrenade::afterConstruct() {
    PowerProjectile::afterConstruct();
    // The heading toward the target in the powers' convention.
    direction = std::atan2(targetY_ - y(), targetX_ - x()) * 180 / std::numbers::pi - 90;
    throwDistance_ = std::hypot(targetX_ - x(), targetY_ - y());
    rotationFollowsMovement = true;
    setEffectsUpdateEnabled(true);  // the swelling is the user scale
    setVisible(false);
    if (auto shadow = enableShadow()) shadow->setScale(SHADOW_SCALE);
}

// Call it after initialize, which puts speed back to BASE_SPEED; repeated calls add up.
void ProjectileGrenade::setBaseSpeed(double extra) {
    speed += extra;
}

void ProjectileGrenade::update(double dt) {
    PowerProjectile::update(dt);
    // Shown once its first frames have placed it and its shadow.
    if (secondFramePassed()) setVisible(true);
    distanceMoved_ += speed * dt;
    // A throw of no length counts as finished, which avoids dividing by zero.
    const double r = throwDistance_ > 0 ? distanceMoved_ / throwDistance_ : 1;
    // Half size at both ends and full size at r = 0.5, where the shadow is also farthest away.
    const double scale = 0.5 + 0.5 * std::sin(std::numbers::pi * r);
    setUserScale(scale, scale);
    if (const auto& s = shadow()) s->setObjectDistFromGround(MAX_HEIGHT * std::sin(std::numbers::pi * r));
    if (distanceMoved_ > throwDistance_) die(false);
}

void ProjectileGrenade::explode() {
    Thing::create<Power1SquareExplosion>(x(), y());
}

}  // namespace game
