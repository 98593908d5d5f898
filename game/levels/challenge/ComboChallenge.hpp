#pragma once

#include "game/levels/challenge/Challenge.hpp"

namespace game {

/// Reach a score multiplier: the score is the highest multiplier seen while it runs.
class ComboChallenge final : public Challenge {
  public:
    explicit ComboChallenge(double par);

    void update(double dt) override;
    std::string className() const override { return "ComboChallenge"; }

    /// The multiplier after par hits in one combo.
    static double targetFor(double par) { return 1 + (par - 1) * 0.1; }
};

}  // namespace game
