/*
 * Moves a shot on a circle whose centre slides from the shooter to a given screen point while its
 * radius grows. One value, drift_, runs from 0 to 1 and drives centre, radius and pace together.
 * update sets these before calling the base update, which uses followedFunction for the offset
 * from the moving centre.
 */
#include "game/powers/projectiles/ProjectileCircularParty.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

ProjectileCircularParty::ProjectileCircularParty(Key key, const Settings& settings)
    : PowerProjectileFunctionFollower(key, {.x = settings.x, .y = settings.y}),
      revolutionsPerSecond_(settings.revolutionsPerSecond),
      radiusVariance_(settings.radiusVariance),
      shooterPoint_(settings.x, settings.y),
      center_(settings.xCenter, settings.yCenter) {}

void ProjectileCircularParty::initThing() {
    PowerProjectileFunctionFollower::initThing();
    setPeName("pe_projectile_medium_plasma_shot");
}

void ProjectileCircularParty::initViews() {
    addView(FingerAssets::getImageOrClip("img_projectile_medium_plasma_shot"));
}

// Does not call the base version, so no other groups or masks are added here.
void ProjectileCircularParty::initCollisionInfo() {
    // The side flag stays the follower's; the categories are these alone.
    addCollisionGroup(CollisionGroups::POWER_ENEMY);
    addCollisionMask(CollisionGroups::FINGER);
}

void ProjectileCircularParty::afterConstruct() {
    PowerProjectileFunctionFollower::afterConstruct();
    // A shooter 200 px from the centre ends on a circle of radius 130.
    targetRadius_ = RADIUS_OF_DISTANCE * shooterPoint_.distance(center_);
    radius_ = 0;
    // Both removals are turned off, since the orbit may cross the screen edge.
    setOutOfScreenDestructionEnabledWhenEnterScreen(false);
    setOutOfScreenDestroyEnabled(false);
    setScreenPosition(shooterPoint_.x, shooterPoint_.y);
    functionZeroX = shooterPoint_.x;
    functionZeroY = shooterPoint_.y;
    drift_ = 0;
}

void ProjectileCircularParty::update(double dt) {
    if (drift_ < 1) drift_ = std::min(1.0, drift_ + dt * DRIFT_RATE);
    // Blends the two points: at a drift of 0.5 the circle's centre is halfway and its radius is
    // half the target.
    functionZeroX = shooterPoint_.x * (1 - drift_) + center_.x * drift_;
    functionZeroY = shooterPoint_.y * (1 - drift_) + center_.y * drift_;
    radius_ = drift_ * targetRadius_;
    // Twice as fast on its way in, at its own pace once it circles the centre.
    PowerProjectileFunctionFollower::update(dt * (2 - drift_));
}

void ProjectileCircularParty::followedFunction(double /*dt*/, double time, Vector2D& result) {
    // The variance makes the radius swing twice per unit of time, between radius_ plus and minus
    // that amount.
    const double r = radius_ + radiusVariance_ * std::cos(4 * std::numbers::pi * time);
    // At 2 revolutions per second, a time of 0.125 gives a quarter turn.
    const double a = 2 * std::numbers::pi * revolutionsPerSecond_ * time;
    result.x = r * std::cos(a);
    result.y = r * std::sin(a);
}

void ProjectileCircularParty::destroy() {
    // The callback is taken out and cleared before it runs, so a second destroy, even one made
    // from inside the callback, cannot call it again. It runs before the base tears the shot down.
    if (auto call = std::move(onDestroy)) {
        onDestroy = nullptr;
        call();
    }
    PowerProjectileFunctionFollower::destroy();
}

}  // namespace game
