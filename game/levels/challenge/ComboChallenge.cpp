#include "game/levels/challenge/ComboChallenge.hpp"

#include "game/FingerState.hpp"

namespace game {

ComboChallenge::ComboChallenge(double par) : Challenge(targetFor(par)) {
    _instruction = "Deliver a COMBO of x" + oneDecimal(scorePar) + " or more!";
}

void ComboChallenge::update(double dt) {
    Challenge::update(dt);
    auto* state = FingerState::state();
    if (!state) return;
    const double m = state->scoreMultiplier();
    if (m > score()) increaseScore(m - score());
}

}  // namespace game
