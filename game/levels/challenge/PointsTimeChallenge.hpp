#pragma once

#include "game/levels/challenge/TimeChallenge.hpp"

namespace game {

/// Score par points before the time runs out; every amount the gameplay signals report from its making on
/// counts.
class PointsTimeChallenge final : public TimeChallenge {
  public:
    PointsTimeChallenge(int par, double seconds);

    double bonusPoints() const override { return (score() - scorePar) * 0.5; }
    std::string className() const override { return "PointsTimeChallenge"; }
};

}  // namespace game
