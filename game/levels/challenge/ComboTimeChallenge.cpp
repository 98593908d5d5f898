#include "game/levels/challenge/ComboTimeChallenge.hpp"

#include "game/FingerState.hpp"
#include "game/levels/challenge/ComboChallenge.hpp"

namespace game {

ComboTimeChallenge::ComboTimeChallenge(double par, double seconds)
    : TimeChallenge(ComboChallenge::targetFor(par), seconds) {
    _instruction = "Make a COMBO of " + oneDecimal(scorePar) + " hits in " + shortest(seconds) + "seconds!";
}

void ComboTimeChallenge::update(double dt) {
    // The multiplier is read before the countdown may judge this frame.
    if (auto* state = FingerState::state(); state && !ended()) {
        const double m = state->scoreMultiplier();
        if (m > score()) increaseScore(m - score());
    }
    TimeChallenge::update(dt);
}

}  // namespace game
