/*
 * Hands one finger from the careful pilot to the saucer player, once and for good. Both are built
 * from the same settings, and only the careful pilot's touches are tracked, since they tell
 * whether a lift is due at the handover.
 */
#include "tests/support/PilotForest.hpp"

#include <algorithm>

namespace testsupport {

PilotForest::PilotForest() : PilotForest(Pilot::Settings{}) {}

PilotForest::PilotForest(const Pilot::Settings& settings) : pilot_(settings), saucer_(settings) {}

std::vector<PilotTouch> PilotForest::decide(const PilotSenses& senses) {
    if (saucerFrame_ < 0 && std::any_of(senses.seen.begin(), senses.seen.end(),
                                        [](const auto& s) { return s.className == "DaddyFlyingSaucer"; })) {
        saucerFrame_ = senses.frame;
        if (down_) {
            // The saucer player begins with the finger up.
            down_ = false;
            // The lift takes up this whole frame, so the saucer player is first asked on the next
            // one. With the finger already up it decides at once.
            return {{PilotTouch::Verb::Up, x_, y_}};
        }
    }
    if (saucerFrame_ >= 0) return saucer_.decide(senses);
    auto touches = pilot_.decide(senses);
    for (const auto& t : touches) {
        down_ = t.verb != PilotTouch::Verb::Up;
        x_ = t.x, y_ = t.y;
    }
    return touches;
}

}  // namespace testsupport
