/*
 * Walks a robot down to its firing height and then repeats a round of turning, charging, firing
 * and resting. The step method moves the robot and picks the next phase; the actions registered in
 * afterConstruct change what is shown when a phase is entered. Both turns share turnTowards, whose
 * result tells step whether to stay in the phase.
 */
#include "game/enemies/minions/LaseRoboto.hpp"

#include <cmath>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/enemies/minions/LaseRobotoWheel.hpp"
#include "game/powers/ILaserBeam.hpp"
#include "game/powers/PowerLaserBeam.hpp"
#include "game/vfxs/VFXLaserCharging.hpp"

namespace game {

LaseRoboto::LaseRoboto(Key key) : LaseRoboto(key, Settings{}) {}

LaseRoboto::LaseRoboto(Key key, const Settings& settings)
    : LaserHeadPiece(key, "laseroboto", BEAM_OFFSET), settings_(settings) {}

void LaseRoboto::initViews() {
    viewMoving_ = addView(FingerAssets::getImageOrClip(CLIP_MOVING, FPS));
    LaserHeadPiece::initViews();
}

void LaseRoboto::afterConstruct() {
    afterConstructWith(Thing::create<PowerLaserBeam>(true), std::string(CLIP_MOVING) + "0000");
    mountWheel(true);
    phases_.onEnter(Phase::Positioning, [this] { changeView(viewMoving_); });
    phases_.onEnter(Phase::Charging, [this] { showCharging(); });
    phases_.onEnter(Phase::Firing, [this] { showFiring(); });
    phases_.onEnter(Phase::After, [this] { showAfter(); });
}

void LaseRoboto::setRotationSpeed(double degreesPerSecond) {
    settings_.laserRotationSpeed = degreesPerSecond;
    settings_.rearmingRotationSpeed = degreesPerSecond;
}

bool LaseRoboto::turnTowards(double target, double step) {
    const double diff = target - internalRotation();
    // A step that exactly reaches the target still returns true, and the next call reports the
    // arrival: from 0 to 30 in steps of 1, the 31st call returns false. A step of 0 never arrives.
    if (std::abs(diff) >= step) {
        setInternalRotation(internalRotation() + (diff > 0 ? step : -step));
        return true;
    }
    setInternalRotation(target);
    return false;
}

void LaseRoboto::update(double dt) {
    Piece::update(dt);
    // The phases, and their clock with them, stand still until the robot has been on screen.
    if (!hasBeenOnScreen() || killed()) return;
    phases_.update(dt, [&](Phase phase) { step(phase, dt); });
}

void LaseRoboto::step(Phase phase, double dt) {
    switch (phase) {
        case Phase::Walking:
            // The next position is tested, not the present one, so the robot never passes the
            // line: at y = 48 with dt = 0.1 the step of 7 would give 55, and it is set to 50.
            if (y() + dt * settings_.walkingSpeed >= settings_.yToStopAndFire) {
                if (auto* w = wheel()) w->stop();
                setY(settings_.yToStopAndFire);
                phases_.go(Phase::Positioning);
            } else {
                setY(y() + dt * settings_.walkingSpeed);
            }
            break;
        case Phase::Positioning:
            // After a sweep this turns the head back: from 30 to 0 at 10 degrees per second takes
            // about 3 s.
            if (!turnTowards(settings_.startAngle, settings_.rearmingRotationSpeed * dt))
                phases_.go(Phase::Charging);
            break;
        case Phase::Charging:
            if (phases_.timeInPhase() >= settings_.durationCharge)
                phases_.go(Phase::Firing);
            else
                placeCharging();
            break;
        case Phase::Firing:
            // The sweep has no time limit; its length comes from the angle and the speed, so
            // changing either changes how long the beam fires.
            if (turnTowards(settings_.stopAngle, settings_.laserRotationSpeed * dt))
                trembleHead();
            else
                phases_.go(Phase::After);
            break;
        case Phase::After:
            if (phases_.timeInPhase() >= settings_.durationAfter) phases_.go(Phase::Positioning);
            break;
    }
}

}  // namespace game
