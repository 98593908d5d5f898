/*
 * Takes over the slot list by move and shares ownership of the occupant.
 */
#include "game/levels/infinity/ScreenRunFunctionInfo.hpp"

#include <utility>

namespace game {

ScreenRunFunctionInfo::ScreenRunFunctionInfo(Slots slots, std::shared_ptr<Thing> occupant)
    : slotsToOccupy(std::move(slots)), thingThatOcuppiesSlot(std::move(occupant)) {}

}  // namespace game
