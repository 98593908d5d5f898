#include "game/vfxs/VFXDramaticExplosion.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

std::shared_ptr<VFXDramaticExplosion> VFXDramaticExplosion::make(double x, double y, double width,
                                                                 double height, double duration,
                                                                 double multiplier, unsigned renderGroup) {
    auto burst =
        std::make_shared<VFXDramaticExplosion>(Key{}, x, y, width, height, duration, multiplier, renderGroup);
    VFXWorld::add(burst);
    VFXWorld::screenFlash(OPEN_FLASH_COLOR, OPEN_FLASH_TIME);
    return burst;
}

VFXDramaticExplosion::VFXDramaticExplosion(Key /*key*/, double x, double y, double width, double height,
                                           double duration, double multiplier, unsigned renderGroup)
    : eng::GameObject("VFXDramaticExplosion"),
      explosionDuration(duration),
      maxDuration(duration),
      // A multiplier of 1 or more would make every explosion due at once, forever.
      multiplier(std::clamp(multiplier, 0.0, 0.99)),
      count(duration),
      areaX(x),
      areaY(y),
      width(width),
      height(height),
      renderGroup(renderGroup) {
    setClassName("VFXDramaticExplosion");
    setUpdatesOn(true);
}

void VFXDramaticExplosion::update(double dt) {
    if (ended_) return;
    count -= dt;
    while (count < explosionDuration && count > 0) {
        VFXWorld::drawExplosion(areaX + width * eng::random01(), areaY + height * eng::random01(),
                                static_cast<int>(renderGroup));
        explosionDuration *= multiplier;
        ++explosions_;
    }
    if (count <= 0) {
        ended_ = true;
        VFXWorld::screenFlash(CLOSE_FLASH_COLOR, CLOSE_FLASH_TIME);
        VFXWorld::shakeScreen(SHAKE_FORCE, SHAKE_TIME);
        kill();
    }
}

}  // namespace game
