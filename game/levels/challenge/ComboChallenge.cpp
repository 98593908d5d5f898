/*
 * Follows the world's score multiplier each frame and raises the score to any new high, so a combo
 * that breaks later takes nothing back.
 */
#include "game/levels/challenge/ComboChallenge.hpp"

#include "game/GameplayWorld.hpp"

namespace game {

// The par counts hits, but the base stores the multiplier: par 11 becomes 1 + 10 * 0.1, shown as
// x2.0.
ComboChallenge::ComboChallenge(double par) : Challenge(targetFor(par)) {
    _instruction = "Deliver a COMBO of x" + oneDecimal(scorePar) + " or more!";
}

void ComboChallenge::update(double dt) {
    Challenge::update(dt);
    auto* world = GameplayWorld::current();
    if (!world) return;
    const double m = world->scoreMultiplier();
    if (m > score()) increaseScore(m - score());
}

}  // namespace game
