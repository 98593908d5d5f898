/*
 * Runs one ball through a growing-in phase and then through timed flights, each a blend from its
 * start point to its end point. Flight requests pass through ask, which holds them back while the
 * ball still grows. In flight, update turns elapsed time into a progress from 0 to 1, and
 * position, size, shadow and touchability follow from it. A touch by a finger or a receiver can
 * begin a new flight, while reaching the end point blows the ball up.
 */
#include "game/enemies/bosses/crab/VolleyBall.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/enemies/bosses/crab/IVolleyballReceiver.hpp"
#include "game/enemies/pieces/effects/VulnerableEffect.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/powers/Power9SquareExplosion.hpp"

namespace game {

namespace {

constexpr const char* VIEW = "img_volleyball";

}  // namespace

VolleyBall::VolleyBall(Key key, const std::shared_ptr<Thing>& playerTarget, double appearTime)
    : Piece(key, "volleyball"), appearingCount_(appearTime) {
    if (playerTarget) {
        target_ = playerTarget->ref();
        lastTargetPoint_ = Vector2D(playerTarget->x(), playerTarget->y());
    }
}

void VolleyBall::initThing() {
    Piece::initThing();
    setScorePoints(0);
}

void VolleyBall::initCollisionInfo() {
    Piece::initCollisionInfo();
    addCollisionGroup(CollisionGroups::VOLLEYBALL);
    addCollisionMask(CollisionGroups::PIECE);
}

void VolleyBall::initViews() {
    Piece::initViews();
    auto view = FingerAssets::getImageOrClip(VIEW, FPS);
    // Its body is a box the size of its picture: as easy to meet as it looks.
    if (view && view->width() > 0 && view->height() > 0) setSize(view->width(), view->height());
    addView(view);
}

void VolleyBall::afterConstruct() {
    Piece::afterConstruct();
    setGroup(GROUP);
    enableShadow();
    // Width starts at zero and update adds dt to it, so it takes about 0.75 seconds to reach the
    // limit.
    setUserScale(0, userScaleY());
}

bool VolleyBall::hit(double /*value*/, double /*chargeValue*/) {
    return false;
}

bool VolleyBall::touchable() const {
    return appeared() && launched_ && trajectoryCount_ / trajectoryDuration_ > VULNERABILITY_LIMIT;
}

Vector2D VolleyBall::targetPoint() {
    if (auto* t = target_.get()) lastTargetPoint_ = Vector2D(t->x(), t->y());
    return lastTargetPoint_;
}

void VolleyBall::launchUp(double toX, double toY, double duration) {
    parabol_ = true;
    ask({Vector2D(toX, toY), duration});
}

void VolleyBall::launchDown(double toX, double toY, double duration) {
    parabol_ = false;
    ask({Vector2D(toX, toY), duration});
}

void VolleyBall::launchDownToTarget(double duration) {
    const Vector2D at = targetPoint();
    launchDown(at.x, at.y, duration);
    // Must come after launchDown, because launch clears this flag when the ball has already grown
    // in.
    goingToTarget_ = true;
}

// While the ball grows in, a newer request replaces the held one. Afterwards it cuts short the
// current flight and starts from where the ball is.
void VolleyBall::ask(const Flight& flight) {
    if (appeared())
        launch(flight);
    else
        memorized_ = flight;
}

void VolleyBall::launch(const Flight& flight) {
    memorized_.reset();
    launched_ = true;
    goingToTarget_ = false;
    beginning_ = Vector2D(x(), y());
    end_ = flight.to;
    effectDistort(LAUNCH_BOUNCE_FORCE, LAUNCH_BOUNCE_TIME, EFFECT_DISTORT_BOUNCE);
    // The last argument is -1 at x 0, 0 at x 80 and 1 at x 160.
    SoundSystemProxy::playSound(BUMP_SOUND, BUMP_VOLUME, (x() - 80) / 80);
    trajectoryCount_ = 0;
    // Must be above zero, since progress is a division by it.
    trajectoryDuration_ = flight.duration;
}

void VolleyBall::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    if (appearingCount_ > 0) {
        double sx = userScaleX();
        if (sx < APPEAR_WIDTH_LIMIT) {
            sx += dt;
        } else {
            sx = APPEAR_WIDTH;
            effectDistort(APPEAR_BOUNCE_FORCE, APPEAR_BOUNCE_TIME, EFFECT_DISTORT_BOUNCE);
        }
        setUserScale(sx, APPEAR_SCALE_Y);
        appearingCount_ -= dt;
        if (appearingCount_ <= 0 && memorized_) {
            // The flight remembers whether it goes to the target: a return asked while growing in.
            const bool toTarget = goingToTarget_;
            launch(*memorized_);
            goingToTarget_ = toTarget;
        }
        return;
    }
    if (!launched_) return;
    // Judged before the count advances, so the effect changes one update after the limit is
    // passed.
    const bool canTouch = touchable();
    if (canTouch && !getEffect())
        addEffect(std::make_shared<VulnerableEffect>());
    else if (!canTouch && getEffect())
        removeEffect();
    trajectoryCount_ += dt;
    bool landed = false;
    if (trajectoryCount_ > trajectoryDuration_) {
        trajectoryCount_ = trajectoryDuration_;
        landed = true;
    }
    const double t = trajectoryCount_ / trajectoryDuration_;
    // The end point moves but the start stays, so the path bends and still ends on the target at
    // progress 1.
    if (goingToTarget_) end_ = targetPoint();
    setPosition(beginning_.x * (1 - t) + end_.x * t, beginning_.y * (1 - t) + end_.y * t);
    // Halfway through, an arc has height 1 and full scale, a drop height 0.5 and scale 0.75. Both
    // land at scale 0.5.
    deepZ_ = parabol_ ? std::sin(std::numbers::pi * t) * MAX_HEIGHT : 1 - t;
    if (shadow()) shadow()->setObjectDistFromGround(deepZ_ * SHADOW_HEIGHT);
    const double scale = 0.5 + 0.5 * deepZ_;
    setUserScale(scale, scale);
    // Comes after the move, so the blast sits on the end point.
    if (landed) explode();
}

void VolleyBall::explode() {
    if (killed()) return;
    effectFlash(EXPLODE_COLOR);
    Thing::create<Power9SquareExplosion>(x(), y());
    die(false);
}

void VolleyBall::handleBeginContact(Thing& other) {
    // Before it can be touched every contact passes unnoticed, the finger's too.
    if (killed() || !touchable()) return;
    if (auto* receiver = dynamic_cast<IVolleyballReceiver*>(&other)) {
        if (receiver->receive(*this)) explode();
        return;
    }
    Piece::handleBeginContact(other);
}

void VolleyBall::handleBeginContactWithFinger(Finger& /*finger*/) {
    // Progress restarts at 0, so the ball cannot be touched again until more than 0.225 of the 0.5
    // seconds have passed.
    launchDownToTarget(RETURN_TIME);
}

}  // namespace game
