#include "game/vfxs/VFXFingerMoveWater.hpp"

#include "game/vfxs/VFXWorld.hpp"

namespace game {

VFXFingerMoveWater::VFXFingerMoveWater(Key key)
    : VFX(key, VFXWorld::running() ? VFXWorld::particleSystem("basic_particle", "ps_finger_move") : nullptr,
          nullptr, RenderOrderGroup::BACKMOST_AIR_OBJECT) {
    setClassName("VFXFingerMoveWater");
    setParticleColors(0xFFFFFF, 0xAAAAEE);
}

void VFXFingerMoveWater::play() {
    playLoopingSound("sfx_finger_move_water");
    VFX::play();
}

void VFXFingerMoveWater::stop() {
    stopLoopingSound();
    VFX::stop();
}

void VFXFingerMoveWater::die() {
    endLoopingSound();
    VFX::die();
}

}  // namespace game
