/*
 * Builds a particle effect with a start and an end colour and pairs each step of its life with a
 * call on an optional looping sound.
 */
#include "game/vfxs/VFXStandardCharging.hpp"

#include "game/vfxs/VFXWorld.hpp"

namespace game {

VFXStandardCharging::VFXStandardCharging(Key key, unsigned renderGroup, std::uint32_t startColor,
                                         std::uint32_t endColor)
    : VFX(key, VFXWorld::running() ? VFXWorld::particleSystem("basic_particle", "ps_charging") : nullptr,
          nullptr, renderGroup) {
    setClassName("VFXStandardCharging");
    setParticleColors(startColor, endColor);
}

void VFXStandardCharging::play() {
    // Without a name no loop starts, and only the particles play.
    if (soundName) playLoopingSound(*soundName);
    VFX::play();
}

void VFXStandardCharging::stop() {
    stopLoopingSound();
    VFX::stop();
}

void VFXStandardCharging::die() {
    endLoopingSound();
    VFX::die();
}

}  // namespace game
