/*
 * Writes the base script, then locks its burst against ending.
 */
#include "game/levels/EmptyLevel.hpp"

namespace game {

void EmptyLevel::fillMinionTimeline() {
    Level::fillMinionTimeline();
    lockBurstPass();
}

}  // namespace game
