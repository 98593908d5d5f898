/*
 * Adds the amounts sent on addPointsSignal to the score of a timed challenge.
 */
#include "game/levels/challenge/PointsTimeChallenge.hpp"

#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"

namespace game {

PointsTimeChallenge::PointsTimeChallenge(int par, double seconds) : TimeChallenge(par, seconds) {
    _instruction = "Make " + shortest(par) + " POINTS in " + shortest(seconds) + "seconds!";
    auto* world = GameplayWorld::current();
    auto shared = world ? world->sharedSignals() : nullptr;
    if (!shared) return;
    // Held weakly, so the subscription does not keep the signals alive and the removal is skipped
    // once they are gone.
    std::weak_ptr<GlobalSignals> sig = shared;
    const auto id =
        shared->addPointsSignal.add(guard(), [this](double amount) { setScore(score() + amount); });
    keepSubscription([sig, id] {
        if (auto s = sig.lock()) s->addPointsSignal.remove(id);
    });
}

}  // namespace game
