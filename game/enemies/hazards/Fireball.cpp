/*
 * Flies on a tween that takes tweener from 0 to 1 on the game clock, while update() reads it to
 * place and scale the ball. Both ends of the path are fixed in the constructor; the destination is
 * watched afterwards just to know where to splash. The distance sets the flight time: 100 units at
 * a velocity of 50 take 2 s.
 */
#include "game/enemies/hazards/Fireball.hpp"

#include <cmath>

#include "engine/anim/Tween.hpp"
#include "engine/display/Image.hpp"
#include "engine/framework/Params.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/enemies/hazards/FireBallSpot.hpp"

namespace game {

namespace {

std::shared_ptr<const eng::Params> atPoint(double x, double y) {
    auto record = std::make_shared<eng::Params>();
    record->x = x;
    record->y = y;
    return record;
}

}  // namespace

// Fields are initialised in the order of their declaration, so endX_ and endY_ must stay declared
// before flightTime_ and destinyLastSeen_, which read them.
Fireball::Fireball(Key key, double X, double Y, const std::shared_ptr<FireBallSpot>& to)
    : Hazard(key, "fireball", atPoint(X, Y)),
      beginX_(X),
      beginY_(Y),
      endX_(to ? to->x() : X),
      endY_(to ? to->y() : Y),
      flightTime_(std::hypot(endX_ - X, endY_ - Y) / FIREBALL_VELOCITY),
      destinyLastSeen_(endX_, endY_),
      destinyAtStart_(to) {}

void Fireball::initViews() {
    Hazard::initViews();
    addView(FingerAssets::getImageOrClip("img_fireball_fly"));
}

void Fireball::afterConstruct() {
    Hazard::afterConstruct();
    // From here on a Ref replaces the shared pointer, so the ball does not keep its destination
    // alive.
    if (destinyAtStart_) destiny_ = destinyAtStart_->ref();
    destinyAtStart_.reset();
    if (auto v = shownView()) v->setVisible(false);
    setUserScale(END_SCALE, END_SCALE);
    auto tween = CustomRenderer::instance().gameClock().tween(&tweener, flightTime_, "easeInOut");
    // The callback writes through this, so the tween is tied to the ball's guard.
    tween->bindTo(guard());
    tween->fromTo([this](double v) { tweener = v; }, 0, 1);
}

void Fireball::update(double dt) {
    Hazard::update(dt);
    if (killed()) return;
    if (const Thing* spot = destiny_.get()) destinyLastSeen_ = {spot->x(), spot->y()};
    setPosition(endX_ * tweener + beginX_ * (1 - tweener), endY_ * tweener + beginY_ * (1 - tweener));
    // p runs from -1 to 1 and is 0 halfway. At tweener 0.25, p is -0.5 and the scale is 1.25 -
    // 0.75 * 0.25 = 1.0625.
    const double p = 2 * (tweener - 0.5);
    const double scale = MIDDLE_SCALE - (MIDDLE_SCALE - END_SCALE) * p * p;
    setUserScale(scale, scale);
    if (secondFramePassed()) {
        if (auto v = shownView()) v->setVisible(true);
    }
    if (tweener >= LANDING) {
        die(false);
        if (auto* spot = static_cast<FireBallSpot*>(destiny_.get()))
            spot->receiveBall();
        else
            FireBallSpot::splashAt(destinyLastSeen_.x, destinyLastSeen_.y);
    }
}

}  // namespace game
