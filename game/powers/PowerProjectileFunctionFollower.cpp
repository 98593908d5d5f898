/*
 * Places a power each step at a point worked out afresh from its elapsed time, so rounding errors
 * do not pile up along the path. followedFunction gives the point in path coordinates; update
 * turns it by direction and adds the origin that initialize recorded. A subclass gets another path
 * by overriding followedFunction alone.
 */
#include "game/powers/PowerProjectileFunctionFollower.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/powers/PowerProjectile.hpp"

namespace game {

PowerProjectileFunctionFollower::PowerProjectileFunctionFollower(Key key, const Settings& settings)
    : Power(key, "functionProjectile", nullptr, settings.adding),
      direction(settings.direction),
      startX_(settings.x),
      startY_(settings.y),
      startDirection_(settings.direction) {}

void PowerProjectileFunctionFollower::initThing() {
    Power::initThing();
    chooseSide(true);
    unstoppable = false;
    setPeName(std::string(PowerProjectile::DEFAULT_BODY));
}

void PowerProjectileFunctionFollower::initViews() {
    Power::initViews();
    addView(FingerAssets::getImageOrClip(std::string(PowerProjectile::DEFAULT_CLIP)));
}

void PowerProjectileFunctionFollower::afterConstruct() {
    Power::afterConstruct();
    // The origin was taken inside the base construction, before this placing: kinds made directly set it.
    setPosition(startX_, startY_);
    direction = startDirection_;
}

void PowerProjectileFunctionFollower::initialize(const eng::Params* params) {
    Power::initialize(params);
    currentTime_ = 0;
    if (madeForPool() && !pool()) return;  // made ahead: its draws set it up
    functionZeroX = screenX();
    functionZeroY = screenY();
    if (rotationFollowsMovement) {
        setRotation(direction);
        previousX_ = screenX();
        previousY_ = screenY();
    }
}

void PowerProjectileFunctionFollower::update(double dt) {
    // Runs first so that the position set below has the last word in this step.
    Power::update(dt);
    currentTime_ += dt;
    // The result object is reused between steps, so an override must write both x and y or the old
    // value stays.
    followedFunction(dt, currentTime_, functionResult_);
    const double d = direction * std::numbers::pi / 180;
    const double fx = functionResult_.x, fy = functionResult_.y;
    // A standard rotation: with direction 90, the path point (0, 10) becomes (-10, 0), which lies
    // left of the origin.
    const double sx = fx * std::cos(d) - fy * std::sin(d) + functionZeroX;
    const double sy = fx * std::sin(d) + fy * std::cos(d) + functionZeroY;
    setScreenPosition(sx, sy);
    if (rotationFollowsMovement) {
        // atan2 measures from the +x axis, so 90 is added: a step up the screen gives -90 + 90 =
        // 0, and a step to the right gives 90.
        setRotation(std::atan2(sy - previousY_, sx - previousX_) * 180 / std::numbers::pi + 90);
        previousX_ = sx;
        previousY_ = sy;
    }
}

void PowerProjectileFunctionFollower::followedFunction(double /*dt*/, double time, Vector2D& result) {
    result.x = 0;
    result.y = DEFAULT_PATH_SPEED * time;
}

}  // namespace game
