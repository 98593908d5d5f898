/*
 * Shows a clip as a ground decal with no particles, and fades it out if it is timed. The base
 * update runs first, so the fade is skipped once that call has killed the effect.
 */
#include "game/vfxs/BackgroundVFX.hpp"

#include <algorithm>

#include "engine/display/MovieClip.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

BackgroundVFX::BackgroundVFX(Key key, const Settings& settings)
    : VFX(key, nullptr, VFXWorld::running() ? VFXWorld::clip(settings.clipName, FPS, true) : nullptr,
          RenderOrderGroup::BACKMOST_BACKGROUND),
      duration_(settings.duration),
      alpha_(settings.alpha),
      startAlpha_(settings.alpha) {
    setClassName("BackgroundVFX");
    if (mc_) {
        mc_->setAlpha(settings.alpha);
        mc_->setBlendMode(settings.blendMode);
    }
    setPosition(settings.x, settings.y);
}

void BackgroundVFX::update(double dt) {
    VFX::update(dt);
    // Time spent stopped does not count. An alpha of 0.8 over 2 s loses 0.2 in a step of 0.5 s.
    if (duration_ < 0 || !built() || killed() || isPaused()) return;
    // A timed decal fades from its opacity to nothing over its duration.
    alpha_ = duration_ > 0 ? std::max(0.0, alpha_ - dt * startAlpha_ / duration_) : 0.0;
    if (mc_) mc_->setAlpha(alpha_);
    if (alpha_ <= 0) kill();
}

}  // namespace game
