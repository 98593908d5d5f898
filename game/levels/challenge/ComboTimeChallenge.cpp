/*
 * Tracks the highest score multiplier as the score, like ComboChallenge, but under the countdown
 * of TimeChallenge.
 */
#include "game/levels/challenge/ComboTimeChallenge.hpp"

#include "game/GameplayWorld.hpp"
#include "game/levels/challenge/ComboChallenge.hpp"

namespace game {

// The hits are turned into a multiplier before they reach the base, so scorePar for par 21 is 3.0.
ComboTimeChallenge::ComboTimeChallenge(double par, double seconds)
    : TimeChallenge(ComboChallenge::targetFor(par), seconds) {
    _instruction = "Make a COMBO of " + oneDecimal(scorePar) + " hits in " + shortest(seconds) + "seconds!";
}

void ComboTimeChallenge::update(double dt) {
    // The multiplier is read before the countdown may judge this frame.
    if (auto* world = GameplayWorld::current(); world && !ended()) {
        const double m = world->scoreMultiplier();
        // Adding the difference makes the score equal the new high; an equal or lower multiplier
        // leaves it alone and plays no sound.
        if (m > score()) increaseScore(m - score());
    }
    TimeChallenge::update(dt);
}

}  // namespace game
