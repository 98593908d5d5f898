/*
 * Emits beams around a master object until its total time runs out. Two countdowns run side by
 * side in update(): one spaces the beams, the other ends the show. The beams are separate effects
 * that the show starts and does not keep, so killing the show does not stop those already made.
 */
#include "game/vfxs/VFXCircleLightParty.hpp"

#include "engine/core/Random.hpp"
#include "game/vfxs/VFXPillarOfLight.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

std::shared_ptr<VFXCircleLightParty> VFXCircleLightParty::make(eng::Ref<eng::GameObject> master,
                                                               double interval, double duration) {
    return std::make_shared<VFXCircleLightParty>(Key{}, std::move(master), interval, duration)->play();
}

VFXCircleLightParty::VFXCircleLightParty(Key /*key*/, eng::Ref<eng::GameObject> master, double interval,
                                         double duration)
    : eng::GameObject("VFXCircleLightParty"),
      lightBeamInterval(interval),
      totalDuration(duration),
      master_(std::move(master)) {
    setClassName("VFXCircleLightParty");
    setUpdatesOn(false);
    // Taking the position now gives the beams a place even if the master is gone before the first
    // update.
    if (auto* m = master_.get()) masterX_ = m->x(), masterY_ = m->y();
}

std::shared_ptr<VFXCircleLightParty> VFXCircleLightParty::play() {
    setUpdatesOn(true);
    auto self = shared_from_this();
    VFXWorld::add(self);
    return self;
}

void VFXCircleLightParty::update(double dt) {
    // After the master is gone the beams go on where it was last seen.
    if (auto* m = master_.get()) masterX_ = m->x(), masterY_ = m->y();
    eachLightDelay -= dt;
    // The delay starts at 0, so the first update with a positive step makes a beam at once. At
    // most one beam comes per update, however long the step.
    if (eachLightDelay < 0) {
        eachLightDelay = lightBeamInterval;
        // Each beam turns 20 to 25 further than the last, so ten beams spread over 200 to 250.
        eachLightRotationCount += 20 + 5 * eng::random01();
        const double distance = 1 + 10 * eng::random01();
        VFX::make<VFXPillarOfLight>(VFXPillarOfLight::Settings{.x = masterX_,
                                                               .y = masterY_,
                                                               .angle = eachLightRotationCount,
                                                               .master = master_,
                                                               .distance = distance})
            ->play();
        ++beams_;
    }
    totalDuration -= dt;
    if (totalDuration < 0) kill();
}

}  // namespace game
