/*
 * Counts down to each launch, shows the glowing view while little time is left, then sends a
 * Fireball to a destination drawn at random. Destinations are held as Refs and checked at launch,
 * so a spot may disappear while others still list it. On landing the ball calls receiveBall() on
 * its destination, or the static splashAt() when that is gone.
 */
#include "game/enemies/hazards/FireBallSpot.hpp"

#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/framework/Params.hpp"
#include "game/FingerAssets.hpp"
#include "game/enemies/hazards/Fireball.hpp"
#include "game/vfxs/VFX.hpp"
#include "game/vfxs/VFXLavaSplash.hpp"

namespace game {

namespace {

std::shared_ptr<const eng::Params> atPoint(double x, double y) {
    auto record = std::make_shared<eng::Params>();
    record->x = x;
    record->y = y;
    return record;
}

}  // namespace

FireBallSpot::FireBallSpot(Key key, double X, double Y, double launchBallTime)
    : Thing(key, "fireBallSpot", atPoint(X, Y)), launchBallTime_(launchBallTime) {}

void FireBallSpot::initViews() {
    Thing::initViews();
    viewIDNormal_ = addView(FingerAssets::getImageOrClip("img_fireball_spot_normal"));
    viewIDPre_ = addView(FingerAssets::getImageOrClip("img_fireball_spot_pre"));
}

void FireBallSpot::afterConstruct() {
    Thing::afterConstruct();
    setGroup(GROUP);
    disableCollisions();
}

FireBallSpot& FireBallSpot::addFireBallDestiny(const std::shared_ptr<FireBallSpot>& spot) {
    // A null spot still takes a place in the list, so it keeps its share of the draws.
    destinies_.push_back(spot ? spot->ref() : eng::Ref<Thing>{});
    return *this;
}

void FireBallSpot::launchBall(FireBallSpot* to) {
    if (!to || to->killed()) return;
    Thing::create<Fireball>(x(), y(), std::static_pointer_cast<FireBallSpot>(to->ref().lock()));
    VFX::make<VFXLavaSplash>(x(), y())->play();
}

void FireBallSpot::receiveBall() {
    splashAt(x(), y());
}

void FireBallSpot::splashAt(double x, double y) {
    VFX::make<VFXLavaSplash>(x, y)->play();
}

void FireBallSpot::update(double dt) {
    Thing::update(dt);
    if (killed()) return;
    // The count starts at 0, so the first launch is due on the first update; destinations added
    // later than that miss it.
    timeCount_ -= dt;
    // With a period of PRE_TIME or less the count never rises above the limit, and the spot glows
    // all the time.
    const std::size_t want = timeCount_ <= PRE_TIME ? viewIDPre_ : viewIDNormal_;
    if (currentView() != want) changeView(want);
    while (timeCount_ <= 0) {
        if (!destinies_.empty()) {
            // With 3 destinations, a draw of 0.5 gives floor(1.5), index 1.
            const auto pick =
                static_cast<std::size_t>(std::floor(eng::random01() * double(destinies_.size())));
            // A destination killed meanwhile loses this launch.
            launchBall(static_cast<FireBallSpot*>(destinies_[pick].get()));
        }
        // With no period, one launch a frame rather than a loop that never ends.
        if (launchBallTime_ <= 0) break;
        // Added, not assigned, so the overshoot carries over: with a period of 4, a count of -0.1
        // becomes 3.9.
        timeCount_ += launchBallTime_;
    }
}

}  // namespace game
