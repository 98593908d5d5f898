/*
 * Starts from the default pilot settings and replaces six of them for the beach, building a new
 * copy on each call.
 */
#include "tests/support/PilotBeach.hpp"

namespace testsupport {

Pilot::Settings PilotBeach::settings() {
    Pilot::Settings s;
    s.lastResort = {"TsunamiStone"};
    s.ignoreFadedOut = true;
    s.cancelSpiritAttacks = true;
    s.harmlessClasses = {"VolleyBall", "Tsunami"};
    s.neverTarget = {"VolleyReceiverBody", "CrabClaw", "CrabBoomerang"};
    s.touchWhenFlashing = {"VolleyBall"};
    return s;
}

}  // namespace testsupport
