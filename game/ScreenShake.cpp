/*
 * Jolts a display object about its origin with a force that fades out, then puts it back at (0,
 * 0).
 */
#include "game/ScreenShake.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/display/DisplayObject.hpp"

namespace game {

void ScreenShake::add(double force, double duration) {
    force_ += force;
    time_ = std::max({time_, duration, 0.0});
}

void ScreenShake::step(double timeDelta, eng::DisplayObject& display) {
    if (time_ > 0) {
        const double a = eng::random01() * 2 - 1;
        const double b = eng::random01() * 2 - 1;
        display.setPosition(a * force_, b * force_);
        // Must come before time_ shrinks: force 10 with 1 second left and 0.25 second frames goes
        // to 7.5, then 5.
        force_ -= timeDelta / time_ * force_;
        time_ -= timeDelta;
    } else {
        display.setPosition(0, 0);
        force_ = 0;
        time_ = 0;
    }
}

}  // namespace game
