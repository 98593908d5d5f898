/*
 * Shows a clip at the given point, turned by a random angle so that splashes differ; outside a
 * running world the base gets no clip.
 */
#include "game/vfxs/VFXLavaSplash.hpp"

#include "engine/core/Random.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

VFXLavaSplash::VFXLavaSplash(Key key, double x, double y)
    : VFX(key, nullptr, VFXWorld::running() ? VFXWorld::clip("img_lava_splash", FPS, false) : nullptr,
          RenderOrderGroup::MIDDLE_BACKGROUND) {
    setClassName("VFXLavaSplash");
    setPosition(x, y);
    setRotation(eng::random01() * 360);
}

void VFXLavaSplash::play() {
    VFX::play();
}

}  // namespace game
