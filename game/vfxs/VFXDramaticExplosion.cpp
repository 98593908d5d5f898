/*
 * A timer counts down from the full duration and draws an explosion at a random point of the area
 * whenever it is below a threshold that shrinks after each one. Creation goes through make, which
 * also hands the object to VFXWorld and fires the opening flash. Once the timer runs out, ended_
 * keeps the closing effects from running twice.
 */
#include "game/vfxs/VFXDramaticExplosion.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

std::shared_ptr<VFXDramaticExplosion> VFXDramaticExplosion::make(const Settings& settings) {
    auto burst = std::make_shared<VFXDramaticExplosion>(Key{}, settings);
    VFXWorld::add(burst);
    VFXWorld::screenFlash(OPEN_FLASH_COLOR, OPEN_FLASH_TIME);
    return burst;
}

VFXDramaticExplosion::VFXDramaticExplosion(Key /*key*/, const Settings& settings)
    : eng::GameObject("VFXDramaticExplosion"),
      explosionDuration(settings.duration),
      maxDuration(settings.duration),
      // A multiplier of 1 or more would make every explosion due at once, forever.
      multiplier(std::clamp(settings.multiplier, 0.0, 0.99)),
      count(settings.duration),
      areaX(settings.x),
      areaY(settings.y),
      width(settings.width),
      height(settings.height),
      renderGroup(settings.renderGroup) {
    setClassName("VFXDramaticExplosion");
    setUpdatesOn(true);
}

void VFXDramaticExplosion::update(double dt) {
    if (ended_) return;
    count -= dt;
    // With duration 1 and multiplier 0.75 the thresholds are 1, 0.75, 0.5625: a first step of 0.3
    // leaves count at 0.7 and draws two. A step that brings count to zero or below draws none.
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
