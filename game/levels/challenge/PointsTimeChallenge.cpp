#include "game/levels/challenge/PointsTimeChallenge.hpp"

#include "game/FingerState.hpp"
#include "game/GlobalSignals.hpp"

namespace game {

PointsTimeChallenge::PointsTimeChallenge(int par, double seconds) : TimeChallenge(par, seconds) {
    _instruction = "Make " + shortest(par) + " POINTS in " + shortest(seconds) + "seconds!";
    auto* state = FingerState::state();
    if (!state || !state->globalSignals()) return;
    std::weak_ptr<GlobalSignals> sig = state->globalSignals();
    const auto id = state->globalSignals()->addPointsSignal.add(
        guard(), [this](double amount) { setScore(score() + amount); });
    keepSubscription([sig, id] {
        if (auto s = sig.lock()) s->addPointsSignal.remove(id);
    });
}

}  // namespace game
