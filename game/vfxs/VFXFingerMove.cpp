/*
 * Ties a looping sound to the particle effect: play starts it, stop halts it and die ends it,
 * before the matching base call.
 */
#include "game/vfxs/VFXFingerMove.hpp"

#include "game/vfxs/VFXWorld.hpp"

namespace game {

// Only the pointer to the sound name is kept, so that string must outlive the effect, as a literal
// does.
VFXFingerMove::VFXFingerMove(Key key, const Look& look, unsigned renderGroup)
    : VFX(key,
          VFXWorld::running() ? VFXWorld::particleSystem(look.particleTexture, "ps_finger_move") : nullptr,
          nullptr, renderGroup),
      sound_(look.sound) {
    setParticleColors(look.startColor, look.endColor);
}

void VFXFingerMove::play() {
    playLoopingSound(sound_);
    VFX::play();
}

void VFXFingerMove::stop() {
    stopLoopingSound();
    VFX::stop();
}

void VFXFingerMove::die() {
    endLoopingSound();
    VFX::die();
}

}  // namespace game
