#include "game/enemies/minions/LaseRoboto.hpp"

#include <cmath>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/enemies/minions/LaseRobotoWheel.hpp"
#include "game/powers/ILaserBeam.hpp"
#include "game/powers/PowerLaserBeam.hpp"
#include "game/vfxs/VFXLaserCharging.hpp"

namespace game {

LaseRoboto::LaseRoboto(Key key) : LaserHeadPiece(key, "laseroboto", BEAM_OFFSET) {}

void LaseRoboto::initViews() {
    viewMoving_ = addView(FingerAssets::getImageOrClip(CLIP_MOVING, FPS));
    LaserHeadPiece::initViews();
}

void LaseRoboto::afterConstruct() {
    afterConstructWith(Thing::create<PowerLaserBeam>(true), std::string(CLIP_MOVING) + "0000");
    mountWheel(true);
}

void LaseRoboto::setRotationSpeed(double degreesPerSecond) {
    laserRotationSpeed = degreesPerSecond;
    rearmingRotationSpeed = degreesPerSecond;
}

bool LaseRoboto::turnTowards(double target, double step) {
    const double diff = target - internalRotation();
    if (std::abs(diff) >= step) {
        setInternalRotation(internalRotation() + (diff > 0 ? step : -step));
        return true;
    }
    setInternalRotation(target);
    return false;
}

void LaseRoboto::update(double dt) {
    Piece::update(dt);
    if (!hasBeenOnScreen() || killed()) return;
    timeInState_ += dt;
    switch (currentState_) {
        case STATE_WALKING:
            if (y() + dt * walkingSpeed >= yToStopAndFire) {
                if (auto* w = wheel()) w->stop();
                setY(yToStopAndFire);
                timeInState_ = 0;
                currentState_ = STATE_POSITIONING;
                changeView(viewMoving_);
            } else {
                setY(y() + dt * walkingSpeed);
            }
            break;
        case STATE_POSITIONING:
            if (!turnTowards(startAngle, rearmingRotationSpeed * dt)) {
                timeInState_ = 0;
                currentState_ = STATE_CHARGING;
                showCharging();
            }
            break;
        case STATE_CHARGING:
            if (timeInState_ >= durationCharge) {
                timeInState_ = 0;
                currentState_ = STATE_FIRING;
                showFiring();
            } else {
                placeCharging();
            }
            break;
        case STATE_FIRING:
            if (turnTowards(stopAngle, laserRotationSpeed * dt)) {
                trembleHead();
            } else {
                timeInState_ = 0;
                currentState_ = STATE_AFTER;
                showAfter();
            }
            break;
        case STATE_AFTER:
            if (timeInState_ >= durationAfter) {
                timeInState_ = 0;
                currentState_ = STATE_POSITIONING;
                changeView(viewMoving_);
            }
            break;
        default:
            break;
    }
}

}  // namespace game
