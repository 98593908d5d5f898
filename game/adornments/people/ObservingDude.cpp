#include "game/adornments/people/ObservingDude.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/RenderOrderGroup.hpp"

namespace game {

eng::Signal<>& ObservingDude::cheeringSignal() {
    static eng::Signal<> signal;
    return signal;
}

ObservingDude::ObservingDude(Key key, double x, double y, double direction, double distanceWalking, Look look)
    : Adornment(key, "observingDude"),
      startX_(x),
      startY_(y),
      direction_(direction),
      distanceWalking_(distanceWalking),
      clean_(look == Look::Clean) {}

ObservingDude::~ObservingDude() {
    cheeringSignal().remove(cheerId_);
}

void ObservingDude::initThing() {
    Adornment::initThing();
    setGroup(RenderOrderGroup::FRONTMOST_BACKGROUND);
    // A spectator walks in from outside the view and stays.
    setOutOfScreenDestructionEnabledWhenEnterScreen(false);
}

void ObservingDude::afterConstruct() {
    Adornment::afterConstruct();
    setPosition(startX_, startY_);
    cheerId_ = cheeringSignal().add(ref().lock(), [this] { ++cheers_; });
}

void ObservingDude::update(double dt) {
    Adornment::update(dt);
    if (!walking()) return;
    const double step = std::min(WALK_SPEED * dt, distanceWalking_ - walked_);
    walked_ += step;
    // 0 is down the screen and 90 to the left.
    const double rad = direction_ * std::numbers::pi / 180;
    setPosition(x() - std::sin(rad) * step, y() + std::cos(rad) * step);
}

void ObservingDude::destroy() {
    cheeringSignal().remove(cheerId_);
    Adornment::destroy();
}

}  // namespace game
