#include "game/enemies/minions/LaseRobotoStopped.hpp"

#include "game/enemies/minions/MinionParts.hpp"
#include "game/powers/ILaserBeam.hpp"
#include "game/vfxs/VFXLaserCharging.hpp"

namespace game {

LaseRobotoStopped::LaseRobotoStopped(Key key, bool hasWheel, bool immediateLaser, bool blinksWhenLaserIsFired)
    : LaserHeadPiece(key, "laserobotoStopped", BEAM_OFFSET),
      hasWheel_(hasWheel),
      immediateLaser_(immediateLaser),
      blinks_(blinksWhenLaserIsFired) {}

void LaseRobotoStopped::afterConstruct() {
    afterConstructWith(makeBeam(immediateLaser_, blinks_), MinionParts::firstTexture(CLIP_AFTER));
    if (hasWheel_) mountWheel(false);
}

void LaseRobotoStopped::stopCharging() {
    timeInState_ = 0;
    currentState_ = STATE_FIRING;
    showFiring();
}

void LaseRobotoStopped::stopFiring() {
    timeInState_ = 0;
    currentState_ = STATE_AFTER;
    showAfter();
}

void LaseRobotoStopped::stop() {
    if (currentState_ == STATE_CHARGING) stopCharging();
    if (currentState_ == STATE_FIRING) stopFiring();
}

void LaseRobotoStopped::update(double dt) {
    Piece::update(dt);
    if (!hasBeenOnScreen() || killed()) return;
    timeInState_ += dt;
    switch (currentState_) {
        case STATE_AFTER:
            if (timeInState_ >= durationAfter) {
                timeInState_ = 0;
                currentState_ = STATE_CHARGING;
                showCharging();
            }
            break;
        case STATE_CHARGING:
            if (timeInState_ >= durationCharge)
                stopCharging();
            else
                placeCharging();
            break;
        case STATE_FIRING:
            if (durationFire > 0 && timeInState_ >= durationFire)
                stopFiring();
            else
                trembleHead();
            break;
        default:
            break;
    }
}

}  // namespace game
