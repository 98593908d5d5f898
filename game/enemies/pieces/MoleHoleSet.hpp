#pragma once

#include <memory>
#include <vector>

#include "engine/core/Signal.hpp"
#include "engine/framework/ClassRef.hpp"
#include "engine/framework/GameObject.hpp"

namespace game {

/// A set of mole holes that lets a number of moles come out in turn; it adds itself to the gameplay state.
class MoleHoleSet : public eng::GameObject {
  public:
    MoleHoleSet(int molesAmount, std::vector<eng::ClassRef> possibleTypesOfMoles = {},
                double timeToAppearFirstMole = 1, double timeToAppearMole = 0.4,
                double timeToAppearMoleRandomizer = 0.2);

    /// Makes a set and adds it to the running gameplay state.
    static std::shared_ptr<MoleHoleSet> make(int molesAmount, std::vector<eng::ClassRef> possibleTypes = {});

    /// Dispatched each time one of the set's moles is killed.
    eng::Signal<> signalKilledAMole;
    /// A mole of the set was killed.
    void moleKilled();

    int molesAmount;
    std::vector<eng::ClassRef> possibleTypesOfMoles;
    double timeToAppearFirstMole;
    double timeToAppearMole;
    double timeToAppearMoleRandomizer;
    int molesKilled() const { return killed_; }

  private:
    int killed_ = 0;
};

}  // namespace game
