#pragma once

#include "game/levels/challenge/TimeChallenge.hpp"

namespace game {

/// Reach a score multiplier before the time runs out.
class ComboTimeChallenge final : public TimeChallenge {
  public:
    ComboTimeChallenge(double par, double seconds);

    void update(double dt) override;
    std::string className() const override { return "ComboTimeChallenge"; }
};

}  // namespace game
