#include "game/vfxs/VFXFingerMoveGround.hpp"

#include "game/vfxs/VFXWorld.hpp"

namespace game {

VFXFingerMoveGround::VFXFingerMoveGround(Key key, unsigned renderGroup)
    : VFX(key, VFXWorld::running() ? VFXWorld::particleSystem("img_ps_smoke", "ps_finger_move") : nullptr,
          nullptr, renderGroup) {
    setClassName("VFXFingerMoveGround");
    setParticleColors(0xAEA4A5, 0x98857A);
}

void VFXFingerMoveGround::play() {
    playLoopingSound("sfx_finger_move_ground");
    VFX::play();
}

void VFXFingerMoveGround::stop() {
    stopLoopingSound();
    VFX::stop();
}

void VFXFingerMoveGround::die() {
    endLoopingSound();
    VFX::die();
}

}  // namespace game
