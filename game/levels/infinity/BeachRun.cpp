/*
 * Keeps a tsunami conveyor on the top row for the length of one phase. Starting the camera hands
 * screen_tsunamiStone to the level, which books the row for as long as the conveyor lives, and the
 * phase's closing fill kills it, which gives the row back.
 */
#include "game/levels/infinity/BeachRun.hpp"

#include <vector>

#include "game/GameplayWorld.hpp"
#include "game/Thing.hpp"
#include "game/enemies/minions/RobotoConveyerTsunamiStone.hpp"
#include "game/levels/infinity/LevelInfinityRun.hpp"

namespace game {

void BeachRun::kickstartCamera() {
    Run::kickstartCamera();
    if (auto* survival = dynamic_cast<LevelInfinityRun*>(&runningLevel()))
        survival->applyScreenRunFunction(
            [this](double d, const ScreenRunFunctionInfo::Grid& grid) {
                return screen_tsunamiStone(d, grid);
            },
            0);
}

void BeachRun::fillFinalMinionTimeline() {
    Run::fillFinalMinionTimeline();
    if (auto* conveyor = tsunami_.get()) conveyor->die(false);
}

std::optional<ScreenRunFunctionInfo> BeachRun::screen_tsunamiStone(
    double /*difficulty*/, const ScreenRunFunctionInfo::Grid& /*grid*/) {
    // It enters at the left of its row by itself.
    auto conveyor = Thing::create<RobotoConveyerTsunamiStone>(TSUNAMI_SCREEN_Y);
    if (auto* survival = dynamic_cast<LevelInfinityRun*>(&runningLevel())) survival->announce(conveyor);
    tsunami_ = eng::Ref<Thing>(conveyor);
    ScreenRunFunctionInfo::Slots row;
    // Slots that are already taken are listed too, because the level counts holders per slot and
    // does not store a flag.
    for (int column = 0; column < ScreenRunFunctionInfo::COLUMNS; ++column)
        row.emplace_back(column, TSUNAMI_ROW);
    return ScreenRunFunctionInfo(std::move(row), conveyor);
}

}  // namespace game
