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

VFXButtonCharging::VFXButtonCharging(Key key, unsigned renderGroup, std::uint32_t startColor,
                                     std::uint32_t endColor)
    : VFXStandardCharging(key, renderGroup, startColor, endColor) {
    setClassName("VFXButtonCharging");
    soundName = "sfx_button_charging";
}

VFXLaserCharging::VFXLaserCharging(Key key, unsigned renderGroup)
    : VFXStandardCharging(key, renderGroup, LASER_COLOR, LASER_COLOR) {
    setClassName("VFXLaserCharging");
}

}  // namespace game
