/*
 * Shows a non-looping splash clip at a given point, turned to a random angle; without a running
 * gameplay it is built with no clip.
 */
#include "game/vfxs/VFXTsunamiSplash.hpp"

#include "engine/core/Random.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

VFXTsunamiSplash::VFXTsunamiSplash(Key key, double x, double y, unsigned renderGroup)
    : VFX(key, nullptr, VFXWorld::running() ? VFXWorld::clip("img_tsunami_splash", FPS, false) : nullptr,
          renderGroup) {
    setClassName("VFXTsunamiSplash");
    setPosition(x, y);
    setRotation(eng::random01() * 360);
}

void VFXTsunamiSplash::play() {
    VFX::play();
}

}  // namespace game
