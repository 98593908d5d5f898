#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "engine/framework/GameObject.hpp"

namespace game {

class MoleHole;

/// The whack-a-mole game: a stock of hidden moles that come out, at a brisk rhythm, of randomly chosen free
/// holes of the set. It counts the moles still to come out and those not yet destroyed, and announces every
/// kill and the end of its stock. It lives with the gameplay state.
class MoleHoleSet final : public eng::GameObject, public std::enable_shared_from_this<MoleHoleSet> {
  public:
    /// The countdown when no free hole was found.
    static constexpr double RETRY_DELAY = 0.25;

    /// A stock of molesAmount moles of the given types (none: green or red, equally likely), the first out
    /// after timeToAppearFirstMole seconds, then one every timeToAppearMole +- timeToAppearMoleRandomizer.
    MoleHoleSet(std::int32_t molesAmount, std::vector<std::int32_t> possibleTypesOfMoles = {},
                double timeToAppearFirstMole = 1, double timeToAppearMole = 0.4,
                double timeToAppearMoleRandomizer = 0.2);
    ~MoleHoleSet() override;

    /// A new set, added to the running gameplay state.
    static std::shared_ptr<MoleHoleSet> make(std::int32_t molesAmount,
                                             std::vector<std::int32_t> possibleTypesOfMoles = {},
                                             double timeToAppearFirstMole = 1, double timeToAppearMole = 0.4,
                                             double timeToAppearMoleRandomizer = 0.2);

    void update(double timeDelta) override;
    /// A new hole of this set at world (x, y); the set does not move it.
    std::shared_ptr<MoleHole> attachHole(double x, double y);
    /// Moves quantity moles (-1: the whole total) of this set's total and hidden counts to the other set.
    void transferMoles(MoleHoleSet& holes, std::int32_t quantity = -1);
    /// A mole of the set was destroyed.
    void moleIsDead();
    /// A mole went back in: one more hidden, never more than the total.
    void moleIsAlive();

    std::int32_t hiddenMoles() const { return hiddenMoles_; }
    std::int32_t totalMoles() const { return totalMoles_; }
    const std::vector<std::int32_t>& typesOfMoles() const { return typesOfMoles_; }
    /// The holes still in the world, in creation order.
    std::vector<MoleHole*> holes() const;
    double appearMoleCount() const { return appearMoleCount_; }

    /// Mean delay between appearances, and half the width of its random spread.
    double delayToAppearMole;
    double delayToAppearMoleRandomizer;

    /// Every destroyed mole.
    eng::Signal<> signalKilledAMole;
    /// Whenever a destroyed mole leaves the total at 0 or below.
    eng::Signal<> signalAllMolesDead;

  private:
    /// One attempt to bring a mole out of a free hole.
    bool bringOneOut();

    std::int32_t hiddenMoles_;
    std::int32_t totalMoles_;
    double appearMoleCount_;
    // Every hole made through the set; one that left the world reads as gone and is passed over.
    std::vector<eng::Ref<MoleHole>> holes_;
    std::vector<std::int32_t> typesOfMoles_;
};

}  // namespace game
