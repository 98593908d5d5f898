#pragma once

#include <memory>

#include "game/levels/challenge/Challenge.hpp"

namespace game {

class MoleHoleSet;

/// Whack par moles of a mole set; the script bounds the time.
class WhackamoleChallenge final : public Challenge {
  public:
    WhackamoleChallenge(int par, double seconds, const std::shared_ptr<MoleHoleSet>& moleSet);

    std::string className() const override { return "WhackamoleChallenge"; }
};

}  // namespace game
