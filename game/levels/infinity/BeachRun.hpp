#pragma once

#include <memory>
#include <optional>

#include "engine/core/Ref.hpp"
#include "game/levels/infinity/Run.hpp"

namespace game {

class Thing;

/// The beach phase: a tsunami conveyor rides along the top row of the screen grid from the phase's start to
/// its end, keeping that row taken.
class BeachRun final : public Run {
  public:
    /// The row the conveyor rides along.
    static constexpr int TSUNAMI_ROW = 0;
    /// The screen height it rides at.
    static constexpr double TSUNAMI_SCREEN_Y = 40;

    using Run::Run;

    /// The camera start, then the phase's tsunami conveyor (in the Survival level only).
    void kickstartCamera() override;
    /// Tells the tsunami conveyor to die without reward.
    void fillFinalMinionTimeline() override;
    /// Makes the conveyor and reports every slot of its row, taken or not.
    std::optional<ScreenRunFunctionInfo> screen_tsunamiStone(double difficulty,
                                                             const ScreenRunFunctionInfo::Grid& grid);
    /// The conveyor of this phase, or null.
    Thing* tsunami() const { return tsunami_.get(); }

  private:
    eng::Ref<Thing> tsunami_;
};

}  // namespace game
