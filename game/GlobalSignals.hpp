#pragma once

#include "engine/core/Signal.hpp"

namespace game {

/// The gameplay state's board of world-wide events. A new one comes with every gameplay set-up; its listeners
/// go with the state that owned it.
struct GlobalSignals final {
    /// The avatar has just entered the world at the touch point.
    eng::Signal<> fingerEnterScreenSignal;
    /// Every enemy piece is to die at once, without reward.
    eng::Signal<> everyoneShouldDieSignal;
    /// Every hideout is to kill the robot hiding in it.
    eng::Signal<> allHideoutsShouldExplodeTheirGuestsSignal;
    /// Something has struck the ground hard.
    eng::Signal<> earthquakeLikeEvent;
    /// Points have reached the level's score (the unrounded amount at a pay-out).
    eng::Signal<double> addPointsSignal;

    /// Dispatches everyoneShouldDieSignal. While its listeners run, isClearingTheField() is true, so that a
    /// death it causes can tell itself from a death in play.
    void clearTheField() {
        struct Depth {
            int& n;
            explicit Depth(int& n) : n(++n) {}
            ~Depth() { --n; }
        } depth(clearing_);
        everyoneShouldDieSignal.dispatch();
    }
    bool isClearingTheField() const { return clearing_ > 0; }

  private:
    int clearing_ = 0;
};

}  // namespace game
