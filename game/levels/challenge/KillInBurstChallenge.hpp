#pragma once

#include "engine/framework/ClassRef.hpp"
#include "game/levels/challenge/Challenge.hpp"

namespace game {

/// Destroy at least par of a kind among the things offered to it.
class KillInBurstChallenge final : public Challenge {
  public:
    KillInBurstChallenge(eng::ClassRef minionClass, int par, const std::string& instruction = "");

    void checkNewMinion(Thing& thing) override;
    std::string className() const override { return "KillInBurstChallenge"; }

    eng::ClassRef minionClass;
};

}  // namespace game
