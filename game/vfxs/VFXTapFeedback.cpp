/*
 * Runs a pooled puff whose clip sets its lifetime: each reuse rewinds it at a random angle, and
 * updates enlarge and fade it until the last frame.
 */
#include "game/vfxs/VFXTapFeedback.hpp"

#include <numbers>

#include "engine/core/Random.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

VFXTapFeedback::VFXTapFeedback(Key key) : PoolVFX(key, "VFXTapFeedback") {
    setClassName("VFXTapFeedback");
    auto clip = VFXWorld::clip("img_tap_feedback_poof", FPS, false);
    if (clip) clip->setAlpha(ALPHA);
    setMc(std::move(clip));
    eng::GameObject::setGroup(static_cast<int>(RenderOrderGroup::FRONTMOST_GROUND_OBJECT));
}

void VFXTapFeedback::applyParams(const PoolVFXParams& params) {
    eng::applyWith(params.color, [this](std::uint32_t c) { setColor(c); });
}

void VFXTapFeedback::initialize(const eng::Params* params) {
    // A reused object still carries the frame, scale and alpha of its last run, so they are reset
    // before the base handles the params.
    if (mc_) {
        setRotation(eng::random01() * 360);
        mc_->setCurrentFrame(0);
        mc_->play();
        mc_->setScale(1);
        mc_->setAlpha(ALPHA);
    }
    PoolVFX::initialize(params);
}

void VFXTapFeedback::play() {
    // Shakes only while the mark is hidden; a call on a visible one does nothing.
    if (!visible()) VFXWorld::shakeScreen(SHAKE_FORCE, SHAKE_DURATION);
}

void VFXTapFeedback::update(double dt) {
    if (!mc_) {
        kill();
        return;
    }
    // Frames count from 0, so a clip of 10 is killed at frame 9.
    if (mc_->currentFrame() + 1 >= mc_->numFrames()) kill();
    mc_->setScale(mc_->scaleX() + GROWTH * dt);
    mc_->setAlpha(mc_->alpha() - FADE * dt);
}

std::uint32_t VFXTapFeedback::color() const {
    return mc_ ? mc_->tint() : 0xFFFFFF;
}

void VFXTapFeedback::setColor(std::uint32_t color) {
    if (mc_) mc_->setTint(color);
}

}  // namespace game
