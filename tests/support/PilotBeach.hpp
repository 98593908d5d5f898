#pragma once

#include "tests/support/Pilot.hpp"

namespace testsupport {

/// What a player learns of the Beach, as the careful pilot's settings. The tsunami stones never hurt and are
/// fired at only when nothing else is left: a tsunami then frees the hidden pizzas and washes the waiting
/// whales in. A laser's beam at rest, faded out, is not in the way of the fire at its robot. A loaded
/// catapult (and the crab about to strike) is fired at before anything else: hurt in time, its rocket never
/// comes. At the crab the volleyball and the water do not hurt, the ball is touched when it flashes on its
/// way down, and neither the claw, which soaks up shots, the claw thrown, which nothing hurts, nor the
/// villain's invisible catcher is fired at.
class PilotBeach final {
  public:
    static Pilot::Settings settings();
};

}  // namespace testsupport
