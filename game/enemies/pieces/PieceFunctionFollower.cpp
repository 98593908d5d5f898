/*
 * Moves a piece along a path given as a function of time. Each update adds the frame time to the
 * clock, evaluates followedFunction in its unturned frame, turns the result by direction_ and adds
 * the origin that afterConstruct read back from the screen. The position comes from the total
 * time, not from the previous position.
 */
#include "game/enemies/pieces/PieceFunctionFollower.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace game {

PieceFunctionFollower::PieceFunctionFollower(Key key, const Settings& settings, std::string name)
    : Piece(key, std::move(name)),
      direction_(settings.startDir),
      startX_(settings.x),
      startY_(settings.y),
      currentTime_(settings.startTime) {}

void PieceFunctionFollower::afterConstruct() {
    Piece::afterConstruct();
    setScreenPosition(startX_, startY_);
    functionZeroX_ = screenX();
    functionZeroY_ = screenY();
    if (rotationFollowsMovement) {
        setRotation(direction_);
        xBefore_ = functionZeroX_;
        yBefore_ = functionZeroY_;
    }
}

void PieceFunctionFollower::followedFunction(double /*dt*/, double time, Vector2D& result) {
    result.x = 0;
    result.y = BASE_FALL_SPEED * time;
}

void PieceFunctionFollower::update(double dt) {
    Piece::update(dt);
    currentTime_ += dt;
    followedFunction(dt, currentTime_, functionResult_);
    const double d = direction_ * std::numbers::pi / 180;
    const double s = std::sin(d), c = std::cos(d);
    const double fx = functionResult_.x, fy = functionResult_.y;
    const double sx = fx * c - fy * s + functionZeroX_;
    const double sy = fx * s + fy * c + functionZeroY_;
    setScreenPosition(sx, sy);
    if (rotationFollowsMovement) {
        // atan2 gives 90 for motion straight down, so the added 90 makes that rotation 180 and
        // motion straight up rotation 0.
        setRotation(std::atan2(sy - yBefore_, sx - xBefore_) * 180 / std::numbers::pi + 90);
        xBefore_ = sx;
        yBefore_ = sy;
    }
}

}  // namespace game
