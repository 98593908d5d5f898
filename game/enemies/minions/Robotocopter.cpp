/*
 * Flies from point to point in screen coordinates, taking each next target from the front of a
 * trail that may be shared. update() works as a small state machine: a running hover holds the
 * copter at the leg's start, a finished leg fetches the next point, and otherwise the position is
 * blended between start and target. An empty trail at the end of a leg kills it.
 */
#include "game/enemies/minions/Robotocopter.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {

Robotocopter::Robotocopter(Key key, Trail trail, double velocity)
    : Robotocopter(key, std::make_shared<Trail>(std::move(trail)), velocity) {}

Robotocopter::Robotocopter(Key key, std::shared_ptr<Trail> trail, double velocity)
    : Piece(key, "robotocopter"), robotVelocity(velocity), trail_(std::move(trail)) {}

void Robotocopter::initCollisionInfo() {
    Piece::initCollisionInfo();
    removeCollisionMask(CollisionGroups::ADORNMENT);
}

void Robotocopter::initThing() {
    Piece::initThing();
    setPeName("pe_roboto_copter");
    target_ = {-1, -1};
}

void Robotocopter::initViews() {
    addView(FingerAssets::getImageOrClip("img_roboto_copter", FPS));
}

void Robotocopter::afterConstruct() {
    Piece::afterConstruct();
    setGroup(GROUP);
    setScorePoints(POINTS);
    if (auto s = enableShadow()) s->setObjectDistFromGround(SHADOW_HEIGHT);
}

// Without a list it returns a shared empty one, so the reference is valid either way.
const Robotocopter::Trail& Robotocopter::trail() const {
    static const Trail none;
    return trail_ ? *trail_ : none;
}

void Robotocopter::addTrailPoint(double x, double y) {
    if (!trail_) trail_ = std::make_shared<Trail>();
    trail_->push_back({x, y});
}

void Robotocopter::update(double dt) {
    Piece::update(dt);
    if (killed() || !trail_) return;
    if (hover_ > 0) {
        hover_ -= dt;
        // Over the 0.25 s the cosine runs through three half-turns, swinging the copter from about
        // -10 to 10 degrees.
        setInternalRotation(ROCKING_ANGLE * std::cos(hover_ * ROCKING_PACE * std::numbers::pi));
        setScreenPosition(start_.x, start_.y);
        return;
    }
    setInternalRotation(0);
    if (legLeft_ <= 0) {
        if (trail_->empty()) {
            kill();
            return;
        }
        // The last frame of a leg can overshoot, so the copter is put exactly on its point before
        // the next leg is measured. A target of (-1, -1) means that no leg has been flown yet.
        if (target_.x != -1 || target_.y != -1) setScreenPosition(target_.x, target_.y);
        // Copied before the erase, which invalidates references into the list.
        const Vector2D next = trail_->front();
        trail_->erase(trail_->begin());
        start_ = {screenX(), screenY()};
        target_ = next;
        // A leg of 300 across and 400 down is 500 long, so it takes 5 s at a velocity of 100.
        legTotal_ = legLeft_ = std::hypot(target_.x - start_.x, target_.y - start_.y) / robotVelocity;
        hover_ = HOVER_TIME;
    }
    legLeft_ -= dt;
    // A leg of no length stays on its point.
    const double r = legTotal_ > 0 ? legLeft_ / legTotal_ : 0;
    setScreenPosition(r * start_.x + (1 - r) * target_.x, r * start_.y + (1 - r) * target_.y);
}

}  // namespace game
