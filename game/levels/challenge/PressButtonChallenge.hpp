#pragma once

#include "game/levels/challenge/Challenge.hpp"

namespace game {

/// Charge the buttons of the altars offered to it.
class PressButtonChallenge final : public Challenge {
  public:
    explicit PressButtonChallenge(int par);

    void checkNewMinion(Thing& thing) override;
    double bonusPoints() const override { return 400 * (score() - scorePar); }
    std::string className() const override { return "PressButtonChallenge"; }
};

}  // namespace game
