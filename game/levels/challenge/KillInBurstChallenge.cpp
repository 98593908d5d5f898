/*
 * Counts kills of one class: a thing that is an instance gets a score event raising the score by
 * one, tied to guard() because the callback holds a bare this.
 */
#include "game/levels/challenge/KillInBurstChallenge.hpp"

#include <utility>

#include "game/Thing.hpp"

namespace game {

KillInBurstChallenge::KillInBurstChallenge(eng::ClassRef cls, int par, const std::string& instruction)
    : Challenge(par), minionClass(std::move(cls)) {
    _hasTime = false;
    _instruction =
        instruction.empty() ? "DESTROY at least " + shortest(par) + " pizza robotos!" : instruction;
}

void KillInBurstChallenge::checkNewMinion(Thing& thing) {
    if (!minionClass.isInstance(thing)) return;
    thing.addScoreEvent(guard(), [this] { increaseScore(); });
}

}  // namespace game
