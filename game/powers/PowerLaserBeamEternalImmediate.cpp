/*
 * Turns collisions on once at the end of construction and then burns whatever touches the beam on
 * each update, with one picture and no state to track.
 */
#include "game/powers/PowerLaserBeamEternalImmediate.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"

namespace game {

PowerLaserBeamEternalImmediate::PowerLaserBeamEternalImmediate(Key key, std::string bodyName,
                                                               std::string firingClipName)
    : PowerBeam(key, std::move(bodyName)), firingClipName_(std::move(firingClipName)) {}

void PowerLaserBeamEternalImmediate::initViews() {
    addView(FingerAssets::getImageOrClip(firingClipName_));
}

void PowerLaserBeamEternalImmediate::afterConstruct() {
    PowerBeam::afterConstruct();
    // Nothing in this class turns collisions off again, since stop() and startCharging() are
    // empty.
    startFiring();
}

void PowerLaserBeamEternalImmediate::startFiring() {
    enableCollisions();
}

void PowerLaserBeamEternalImmediate::update(double dt) {
    PowerBeam::update(dt);
    burnTouching(dt);
}

}  // namespace game
