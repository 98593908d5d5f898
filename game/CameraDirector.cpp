/*
 * Steers a camera by changing the x and y of a shared point that the camera follows, and tweens
 * the camera's centre and zoom through its setters. Timed changes run as tweens on the game clock,
 * while update adds the velocity to the point on frames when no tweenTo move is running. setX,
 * setY, tweenTo and zoomIn call stop first, so an older move cannot write over the new position;
 * zoomOut and changeVelocityY leave the current move alone.
 */
#include "game/CameraDirector.hpp"

#include <cmath>

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/framework/Camera.hpp"
#include "game/CustomRenderer.hpp"

namespace game {

CameraDirector::CameraDirector(std::shared_ptr<eng::Point> target, eng::Camera& camera)
    : target_(std::move(target)), camera_(camera) {
    camera_.setZoomAllowed(true);
}

std::unique_ptr<CameraDirector> CameraDirector::takeCamera(eng::Camera& camera, double width) {
    auto director =
        std::make_unique<CameraDirector>(std::make_shared<eng::Point>(eng::Point{width * 0.5, 0}), camera);
    camera.setTarget(director->target());
    camera.setCenter(0.5, 0);
    camera.setEasing(1, 1);
    camera.setZoom(1);
    camera.snap();
    return director;
}

CameraDirector::~CameraDirector() {
    stop();
}

// The tweens' callbacks hold raw pointers to the target, the camera or the director, so each tween
// is bound to guard_ and must not run once the director is gone.
std::shared_ptr<eng::Tween> CameraDirector::tweenOnClock(double time, eng::Transition transition) {
    auto tween = CustomRenderer::instance().gameClock().tween(target_.get(), time, transition);
    tween->bindTo(guard_);
    return tween;
}

void CameraDirector::setX(double value) {
    stop();
    target_->x = value;
}

void CameraDirector::setY(double value) {
    stop();
    target_->y = value;
}

double CameraDirector::zoom() const {
    return camera_.zoom();
}
Vector2D CameraDirector::worldToScreen(double x, double y) const {
    const auto p = camera_.worldToScreen(x, y);
    return {p.x, p.y};
}

void CameraDirector::setZoom(double value) {
    camera_.setZoom(value);
}

void CameraDirector::stop() {
    velocity = {0, 0};
    // A cancelled move is no longer current: the velocity may act from the next frame on.
    if (move_) move_->cancel();
    move_.reset();
}

bool CameraDirector::moving() const {
    return move_ && !move_->isComplete() && !move_->isFinished();
}

void CameraDirector::update(double timeDelta) {
    if (moving()) return;
    // A gap under 1 px/s is closed at once and a wider one is left as it is: with a target of
    // -100, a velocity of -99.5 becomes -100 before this frame's step, while -50 stays.
    if (std::abs(velocityTarget.y - velocity.y) < 1) velocity.y = velocityTarget.y;
    if (std::abs(velocityTarget.x - velocity.x) < 1) velocity.x = velocityTarget.x;
    target_->x += velocity.x * timeDelta;
    target_->y += velocity.y * timeDelta;
}

void CameraDirector::tweenTo(double x, double y, double time, eng::Transition transition) {
    stop();
    auto* t = target_.get();
    move_ = tweenOnClock(time, transition);
    move_->to([t](double v) { t->x = v; }, [t] { return t->x; }, x)
        .to([t](double v) { t->y = v; }, [t] { return t->y; }, y);
}

void CameraDirector::zoomIn(double x, double y, double zoom, double time, eng::Transition transition) {
    stop();
    // Saved after stop and before the tweens start, so zoomOut gets the untouched position; a
    // second zoomIn overwrites it.
    zoomFromX_ = target_->x;
    zoomFromY_ = target_->y;
    zoomed_ = true;
    auto* t = target_.get();
    auto* cam = &camera_;
    tweenOnClock(time, transition)
        ->to([t](double v) { t->x = v; }, [t] { return t->x; }, x)
        .to([t](double v) { t->y = v; }, [t] { return t->y; }, y);
    // setCenter takes both coordinates, so each track passes the camera's present value for the
    // other one and the two can run side by side.
    tweenOnClock(time, transition)
        ->to([cam](double v) { cam->setCenter(v, cam->center().y); }, [cam] { return cam->center().x; }, 0.5)
        .to([cam](double v) { cam->setCenter(cam->center().x, v); }, [cam] { return cam->center().y; }, 0.5);
    tweenOnClock(time, transition)
        ->to([cam](double v) { cam->setZoom(v); }, [cam] { return cam->zoom(); }, zoom);
}

void CameraDirector::zoomOut(double time, eng::Transition transition) {
    auto* t = target_.get();
    auto* cam = &camera_;
    // Without an earlier zoom-in the target stays where it is.
    const double backX = zoomed_ ? zoomFromX_ : t->x;
    const double backY = zoomed_ ? zoomFromY_ : t->y;
    tweenOnClock(time, transition)
        ->to([t](double v) { t->x = v; }, [t] { return t->x; }, backX)
        .to([t](double v) { t->y = v; }, [t] { return t->y; }, backY);
    tweenOnClock(time, transition)
        ->to([cam](double v) { cam->setCenter(v, cam->center().y); }, [cam] { return cam->center().x; }, 0.5)
        .to([cam](double v) { cam->setCenter(cam->center().x, v); }, [cam] { return cam->center().y; }, 0.0);
    tweenOnClock(time, transition)
        ->to([cam](double v) { cam->setZoom(v); }, [cam] { return cam->zoom(); }, 1.0);
}

// velocityTarget changes before the ramp starts, so update can snap to the end value once the
// tween is within 1 px/s of it. A time of 0 or less needs no tween.
void CameraDirector::changeVelocityY(double value, double time) {
    velocityTarget.y = value;
    if (time <= 0) {
        velocity.y = value;
        return;
    }
    auto* self = this;
    auto tween = CustomRenderer::instance().gameClock().tween(&velocity, time);
    tween->bindTo(guard_);
    tween->to([self](double v) { self->velocity.y = v; }, [self] { return self->velocity.y; }, value);
}

}  // namespace game
