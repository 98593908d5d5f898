/*
 * Places a clip at a point, optionally turned at random, and plays it with an optional sound.
 */
#include "game/vfxs/VFXOneTimeClip.hpp"

#include "engine/core/Random.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

// The base is initialized before soundName_, and only the sound name is moved out, so the other
// settings stay usable in the body.
VFXOneTimeClip::VFXOneTimeClip(Key key, Settings settings)
    : VFX(key, nullptr,
          VFXWorld::running() ? VFXWorld::clip(settings.clipName, settings.fps, false) : nullptr,
          settings.renderGroup),
      soundName_(std::move(settings.soundName)) {
    setClassName("VFXOneTimeClip");
    setPosition(settings.x, settings.y);
    if (settings.randomRotation) setRotation(eng::random01() * 360);
}

void VFXOneTimeClip::die() {
    VFX::die();
}

void VFXOneTimeClip::play() {
    // The pan is taken from x at the moment of playing, so a move made before play counts.
    if (soundName_) VFXWorld::playSound(*soundName_, std::nullopt, VFXWorld::panOf(x()));
    VFX::play();
}

}  // namespace game
