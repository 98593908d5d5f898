/*
 * Counts moles by listening to a mole set's kill signal.
 */
#include "game/levels/challenge/WhackamoleChallenge.hpp"

#include "game/enemies/pieces/MoleHoleSet.hpp"

namespace game {

WhackamoleChallenge::WhackamoleChallenge(int par, double seconds, const std::shared_ptr<MoleHoleSet>& moleSet)
    : Challenge(par) {
    // The time is checked for display but not stored or counted down here.
    checkedSeconds(seconds);
    _instruction = "WHACK " + shortest(par) + " moles in " + shortest(seconds) + " seconds!";
    // Without a set there is nothing to subscribe to.
    if (!moleSet) return;
    std::weak_ptr<MoleHoleSet> set = moleSet;
    const auto id = moleSet->signalKilledAMole.add(guard(), [this] { increaseScore(); });
    keepSubscription([set, id] {
        if (auto s = set.lock()) s->signalKilledAMole.remove(id);
    });
}

}  // namespace game
