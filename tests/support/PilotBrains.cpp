/*
 * Puts a chapter's habit in front of a pilot by changing what it sees or when it is asked. The
 * brains hold the pilot by reference, so it must outlive them.
 */
#include "tests/support/PilotBrains.hpp"

#include <vector>

namespace testsupport {

PilotHost::Brain PilotBrains::powerFirst(Pilot& pilot) {
    return [&pilot, since = -1L](const PilotSenses& s) mutable -> std::vector<PilotTouch> {
        if (s.playing || s.choices.empty()) {
            since = -1;
            return pilot.decide(s);
        }
        if (since < 0) since = s.frame;
        // An offer first seen at frame 100 is left until 190, then tapped, and tapped again at 280
        // if it still shows.
        if (s.frame - since < 90) return {};
        since = s.frame;
        auto pick = s.choices.front();
        for (const auto& c : s.choices)
            if (c.label == "+ POWER") pick = c;
        return {{PilotTouch::Verb::Down, pick.x, pick.y}, {PilotTouch::Verb::Up, pick.x, pick.y}};
    };
}

PilotSenses PilotBrains::shutDoorsAsEnemies(const PilotSenses& senses) {
    PilotSenses seen = senses;
    for (auto& s : seen.seen)
        if (s.className == "AdornFactoryDoor" && s.solid) s.kind = PilotSenses::Sight::Kind::Enemy;
    return seen;
}

PilotHost::Brain PilotBrains::doorBreaker(Pilot& pilot) {
    return [&pilot](const PilotSenses& senses) { return pilot.decide(shutDoorsAsEnemies(senses)); };
}

}  // namespace testsupport
