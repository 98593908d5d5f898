/*
 * Runs a laser head whose beam is switched by calls from outside rather than by a cycle of its
 * own. fire starts a charge, update counts it down and then turns the beam on, and stop or
 * stopFiring turns it off. isCharging_ and isFiring_ are never both true, and both false means
 * rest.
 */
#include "game/enemies/minions/LaseRobotoControlled.hpp"

#include "game/enemies/minions/MinionParts.hpp"
#include "game/powers/ILaserBeam.hpp"
#include "game/powers/PowerLaserBeam.hpp"
#include "game/powers/PowerLaserBeamEternalImmediate.hpp"
#include "game/vfxs/VFXLaserCharging.hpp"

namespace game {

LaseRobotoControlled::LaseRobotoControlled(Key key, double chargeTime, bool /*hasWheel*/, bool immediateLaser)
    : LaserHeadPiece(key, "laserobotoControlled", BEAM_OFFSET),
      chargeTime(chargeTime),
      immediateLaser_(immediateLaser) {}

void LaseRobotoControlled::afterConstruct() {
    std::shared_ptr<ILaserBeam> beam;
    if (immediateLaser_) {
        auto eternal = Thing::create<PowerLaserBeamEternalImmediate>();
        eternal->startFiring();
        beam = eternal;
    } else {
        beam = Thing::create<PowerLaserBeam>(true);
    }
    afterConstructWith(std::move(beam), MinionParts::firstTexture(CLIP_AFTER));
}

void LaseRobotoControlled::fire() {
    if (isCharging_ || isFiring_) return;
    laserBeam().startCharging();
    chargeCount_ = chargeTime;
    isCharging_ = true;
}

void LaseRobotoControlled::stopFiring() {
    // A running charge is left alone here, and stop is the call that cancels one.
    if (!isFiring_) return;
    laserBeam().stop();
    setUserScale(1, 1);
    isFiring_ = false;
}

void LaseRobotoControlled::stop() {
    if (!isCharging_ && !isFiring_) return;
    laserBeam().stop();
    setUserScale(1, 1);
    changeView(viewAfter_);
    if (vfxCharging()) vfxCharging()->stop();
    isCharging_ = false;
    isFiring_ = false;
}

void LaseRobotoControlled::update(double dt) {
    Piece::update(dt);
    if (!isCharging_ || killed()) return;
    chargeCount_ -= dt;
    // With the default chargeTime of 0 the first update after fire already gets here, so firing
    // begins in that update and not inside fire.
    if (chargeCount_ <= 0) {
        isCharging_ = false;
        isFiring_ = true;
        setUserScale(FIRING_HEAD_SIZE, FIRING_HEAD_SIZE);
        laserBeam().startFiring();
    }
}

}  // namespace game
