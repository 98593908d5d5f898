#pragma once

#include "game/levels/challenge/Challenge.hpp"

namespace game {

/// Let fewer than par minions hide: each hiding in an offered hole costs one.
class DontLetThemHideChallenge final : public Challenge {
  public:
    explicit DontLetThemHideChallenge(int par);

    void checkNewMinion(Thing& thing) override;
    bool checkWinCondition() const override { return score() > 0; }
    double bonusPoints() const override { return score() * 100; }
    std::string className() const override { return "DontLetThemHideChallenge"; }
};

}  // namespace game
