#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/RecyclingAllocator.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

class Thing;

/// What a screen function reports: the slots its enemy takes (x the column, y the row) and the enemy whose
/// death frees them.
class ScreenRunFunctionInfo final {
  public:
    static constexpr int COLUMNS = 5;
    static constexpr int ROWS = 4;
    /// Occupancy counts of the screen slots, [column][row].
    using Grid = std::array<std::array<std::int32_t, ROWS>, COLUMNS>;

    /// Slots, from recycled memory: one is listed for every enemy placed.
    using Slots = std::vector<Vector2D, eng::RecyclingAllocator<Vector2D>>;

    ScreenRunFunctionInfo(Slots slotsToOccupy, std::shared_ptr<Thing> thingThatOcuppiesSlot);

    Slots slotsToOccupy;
    std::shared_ptr<Thing> thingThatOcuppiesSlot;
};

}  // namespace game
