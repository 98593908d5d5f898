#include "game/levels/challenge/TimeChallenge.hpp"

namespace game {

TimeChallenge::TimeChallenge(double par, double seconds)
    : Challenge(par), timeToFinish(checkedSeconds(seconds)) {
    endWithBurst = false;
}

void TimeChallenge::update(double dt) {
    // The panel shows the time left as it stood before this frame.
    Challenge::update(dt);
    if (!canCountTime) return;
    timeToFinish -= dt;
    if (timeToFinish < 0) {
        finish();
        kill = true;
    }
}

void TimeChallenge::updateTime(double /*seconds*/) {
    Challenge::updateTime(timeToFinish);
}

}  // namespace game
