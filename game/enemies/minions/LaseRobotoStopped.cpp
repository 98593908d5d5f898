/*
 * Takes a laser head through rest, charge and fire by the time spent in each phase. update
 * advances the phase clock, which calls step, and step asks for the next phase when the current
 * one has lasted long enough. The handlers set in afterConstruct then switch clip, beam and glow.
 * The public stop methods ask for phase changes in the same way, so a change from outside runs the
 * same handlers.
 */
#include "game/enemies/minions/LaseRobotoStopped.hpp"

#include "game/enemies/minions/MinionParts.hpp"
#include "game/powers/ILaserBeam.hpp"
#include "game/vfxs/VFXLaserCharging.hpp"

namespace game {

LaseRobotoStopped::LaseRobotoStopped(Key key) : LaseRobotoStopped(key, Settings{}) {}

LaseRobotoStopped::LaseRobotoStopped(Key key, const Settings& settings)
    : LaserHeadPiece(key, "laserobotoStopped", BEAM_OFFSET), settings_(settings) {}

void LaseRobotoStopped::afterConstruct() {
    afterConstructWith(makeBeam(settings_.immediateLaser, settings_.blinksWhenLaserIsFired),
                       MinionParts::firstTexture(CLIP_AFTER));
    if (settings_.hasWheel) mountWheel(false);
    // The handlers use the beam and the glow, so they are set after afterConstructWith has stored
    // both.
    phases_.onEnter(Phase::Charging, [this] { showCharging(); });
    phases_.onEnter(Phase::Firing, [this] { showFiring(); });
    phases_.onEnter(Phase::After, [this] {
        // A charge stopped from outside goes straight to rest: its glow goes too.
        if (phases_.previous() == Phase::Charging && vfxCharging()) vfxCharging()->stop();
        showAfter();
    });
}

void LaseRobotoStopped::stopCharging() {
    phases_.go(Phase::Firing);
}

void LaseRobotoStopped::stopFiring() {
    phases_.go(Phase::After);
}

void LaseRobotoStopped::stop() {
    if (!phases_.is(Phase::After)) phases_.go(Phase::After);
}

void LaseRobotoStopped::update(double dt) {
    Piece::update(dt);
    // Time before the robot has been on screen does not count towards its first rest.
    if (!hasBeenOnScreen() || killed()) return;
    phases_.update(dt, [&](Phase phase) { step(phase); });
}

void LaseRobotoStopped::step(Phase phase) {
    const double time = phases_.timeInPhase();
    switch (phase) {
        case Phase::After:
            // With the default settings a round is 1 s of rest, 0.5 s of charge and 1 s of fire,
            // so about 2.5 s.
            if (time >= settings_.durationAfter) phases_.go(Phase::Charging);
            break;
        case Phase::Charging:
            if (time >= settings_.durationCharge)
                stopCharging();
            else
                placeCharging();
            break;
        case Phase::Firing:
            if (settings_.durationFire > 0 && time >= settings_.durationFire)
                stopFiring();
            else
                trembleHead();
            break;
    }
}

}  // namespace game
