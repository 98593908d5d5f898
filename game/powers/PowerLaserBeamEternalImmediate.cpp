#include "game/powers/PowerLaserBeamEternalImmediate.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"

namespace game {

PowerLaserBeamEternalImmediate::PowerLaserBeamEternalImmediate(Key key, std::string bodyName,
                                                               std::string firingClipName)
    : Power(key, "laserbeam"), bodyName_(std::move(bodyName)), firingClipName_(std::move(firingClipName)) {}

void PowerLaserBeamEternalImmediate::initThing() {
    Power::initThing();
    damagePerSecond = DAMAGE_PER_SECOND;
    setPeName(bodyName_);
    immuneToKillAll = true;
    instantFingerHitter = true;
}

void PowerLaserBeamEternalImmediate::initViews() {
    addView(FingerAssets::getImageOrClip(firingClipName_));
}

void PowerLaserBeamEternalImmediate::afterConstruct() {
    Power::afterConstruct();
    startFiring();
}

void PowerLaserBeamEternalImmediate::startFiring() {
    enableCollisions();
}

void PowerLaserBeamEternalImmediate::update(double dt) {
    Power::update(dt);
    const auto touching = touching_;
    for (const auto& ref : touching)
        if (Thing* t = ref.get()) t->hit(damagePerSecond * dt, chargePerHit);
}

void PowerLaserBeamEternalImmediate::handleBeginContactWithThing(Thing& thing) {
    if (removed_) return;
    Power::handleBeginContactWithThing(thing);
    touching_.push_back(thing.ref());
}

void PowerLaserBeamEternalImmediate::handleEndContactWithThing(Thing& thing) {
    if (removed_) return;
    std::erase_if(touching_, [&](const eng::Ref<Thing>& r) { return !r.alive() || r.get() == &thing; });
}

void PowerLaserBeamEternalImmediate::destroy() {
    touching_.clear();
    removed_ = true;
    Power::destroy();
}

}  // namespace game
