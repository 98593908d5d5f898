/*
 * Tracks the things in contact with a beam so that a subclass can burn them each frame through
 * burnTouching(). Contact begin adds a thing, contact end removes it, and destroy() empties the
 * list and blocks both.
 */
#include "game/powers/PowerBeam.hpp"

#include <utility>

namespace game {

PowerBeam::PowerBeam(Key key, std::string bodyName)
    : Power(key, "laserbeam"), bodyName_(std::move(bodyName)) {}

void PowerBeam::initThing() {
    Power::initThing();
    damagePerSecond = DAMAGE_PER_SECOND;
    setPeName(bodyName_);
    immuneToKillAll = true;
    instantFingerHitter = true;
}

void PowerBeam::burnTouching(double dt) {
    // A hit may end a contact: the hits go to the things touched when the frame began.
    const auto touching = touching_;
    // The damage is scaled by frame time: at 4 a second, a 0.05 s frame costs 0.2. Things that
    // died meanwhile give null and are skipped.
    for (const auto& ref : touching)
        if (Thing* t = ref.get()) t->hit(damagePerSecond * dt, chargePerHit);
}

void PowerBeam::handleBeginContactWithThing(Thing& thing) {
    if (removed_) return;
    Power::handleBeginContactWithThing(thing);
    touching_.push_back(thing.ref());
}

void PowerBeam::handleEndContactWithThing(Thing& thing) {
    if (removed_) return;
    std::erase_if(touching_, [&](const eng::Ref<Thing>& r) { return !r.alive() || r.get() == &thing; });
}

void PowerBeam::destroy() {
    Power::destroy();
    touching_.clear();
    removed_ = true;
}

}  // namespace game
