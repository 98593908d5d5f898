#pragma once

#include "engine/framework/ClassRef.hpp"
#include "game/levels/challenge/Challenge.hpp"

namespace game {

/// Shoot no more than par of a kind: each one killed for points costs one.
class LetThemPassChallenge final : public Challenge {
  public:
    LetThemPassChallenge(int par, eng::ClassRef type);

    void checkNewMinion(Thing& thing) override;
    bool checkWinCondition() const override { return score() > 0; }
    double bonusPoints() const override { return score() * 100; }
    std::string className() const override { return "LetThemPassChallenge"; }

    eng::ClassRef type;
};

}  // namespace game
