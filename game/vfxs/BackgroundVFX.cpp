#include "game/vfxs/BackgroundVFX.hpp"

#include <algorithm>

#include "engine/display/MovieClip.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

BackgroundVFX::BackgroundVFX(Key key, const std::string& clipName, double x, double y, double duration,
                             double alpha, const std::string& blendMode)
    : VFX(key, nullptr, VFXWorld::running() ? VFXWorld::clip(clipName, FPS, true) : nullptr,
          RenderOrderGroup::BACKMOST_BACKGROUND),
      duration_(duration),
      alpha_(alpha),
      startAlpha_(alpha) {
    setClassName("BackgroundVFX");
    if (mc_) {
        mc_->setAlpha(alpha);
        mc_->setBlendMode(blendModeOf(blendMode));
    }
    setPosition(x, y);
}

eng::BlendMode BackgroundVFX::blendModeOf(const std::string& name) {
    if (name == "add") return eng::BlendMode::Add;
    if (name == "multiply") return eng::BlendMode::Multiply;
    if (name == "screen") return eng::BlendMode::Screen;
    return eng::BlendMode::Normal;
}

void BackgroundVFX::update(double dt) {
    VFX::update(dt);
    if (duration_ < 0 || !built() || killed() || isPaused()) return;
    // A timed decal fades from its opacity to nothing over its duration.
    alpha_ = duration_ > 0 ? std::max(0.0, alpha_ - dt * startAlpha_ / duration_) : 0.0;
    if (mc_) mc_->setAlpha(alpha_);
    if (alpha_ <= 0) kill();
}

}  // namespace game
