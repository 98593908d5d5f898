#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "engine/framework/ClassRef.hpp"
#include "game/enemies/generators/Generator.hpp"

namespace game {

class GroundSet;

/// Makes matrices of ground tiles at a fixed screen point: every generationsToMole-th one with mole holes,
/// the others each carrying the next queued item on an altar button in its middle.
class GroundGenerator final : public Generator {
  public:
    using AfterFunction = std::function<void(const std::shared_ptr<GroundSet>&)>;
    /// generationsToMole for a generator that never makes moles.
    static constexpr int NO_MOLES = -1;

    /// Its rate, life and sets, by name.
    struct Settings {
        double generationsPerSecond = 1;
        /// Burst ends it lives through.
        int numOfBursts = 1;
        /// The screen point of every set.
        double fixedX = 0;
        double fixedY = 0;
        /// Each set's tiles and the tile at the set's point.
        int cols = 1;
        int rows = 1;
        double rowPivot = 0;
        double colPivot = 0;
        /// Hears every set made.
        AfterFunction afterFunc{};
        /// Every this many-th set has moles.
        int generationsToMole = NO_MOLES;
    };

    /// Throws an "Error:" for a rate of 0 or less and a generationsToMole of 0 or below -1.
    explicit GroundGenerator(Settings settings);

    /// Queues an item class (first in, first out).
    void addAnItem(const eng::ClassRef& itemClass) { nextButtons.push_back(itemClass); }
    /// Queues one of the four tap weapons, each equally likely.
    void addARandomTap();

    AfterFunction afterFunc;
    int cols;
    int rows;
    double rowPivot;
    double colPivot;
    int generationsCount = 0;
    int generationsToMole;
    std::deque<eng::ClassRef> nextButtons;

  protected:
    void generate() override;
};

}  // namespace game
