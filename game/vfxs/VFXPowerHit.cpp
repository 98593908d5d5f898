/*
 * One pooled object serves four kinds of hit by keeping a clip for each and switching its view
 * between them. applyParams picks the colour and clip, initialize restarts the clip for a new use,
 * and update kills the mark on the last frame.
 */
#include "game/vfxs/VFXPowerHit.hpp"

#include <numbers>

#include "engine/anim/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

namespace {
// The order must match the IMG_ constants, because the image type indexes both this table and
// clips_.
constexpr const char* kPrefixes[4] = {"img_vfx_hit_default", "img_vfx_hit_cut", "img_vfx_hit_blast",
                                      "img_vfx_hit_shock"};
}

VFXPowerHit::VFXPowerHit(Key key) : PoolVFX(key, "VFXPowerHit") {
    setClassName("VFXPowerHit");
    eng::GameObject::setGroup(static_cast<int>(RenderOrderGroup::FRONTMOST_FRONTGROUND));
}

void VFXPowerHit::applyParams(const PoolVFXParams& params) {
    eng::applyIf(params.color, color);
    eng::applyWith(params.imageType, [this](int type) { setImageType(type); });
}

void VFXPowerHit::setImageType(int type) {
    if (type < IMG_DEFAULT || type > IMG_SHOCK) return;
    auto& clip = clips_[static_cast<std::size_t>(type)];
    // A clip is built and added to the game clock once, then reused. If building fails, the
    // previous clip and type stay in force.
    if (!clip) {
        clip = VFXWorld::clip(kPrefixes[type], FPS, false);
        if (!clip) return;
        clip->setPivotX(clip->width() / 2);
        clip->setPivotY(clip->height() / 2);
        VFXWorld::gameClock().add(clip);
    }
    imageType_ = type;
    mc_ = clip;
    setEffectView(clip);
}

int VFXPowerHit::clipsBuilt() const {
    int n = 0;
    for (const auto& c : clips_) n += c ? 1 : 0;
    return n;
}

void VFXPowerHit::initialize(const eng::Params* params) {
    PoolVFX::initialize(params);
    if (mc_) {
        // A reused clip may still stand on its last frame, and without the rewind update would
        // kill the mark at once.
        mc_->setCurrentFrame(0);
        mc_->play();
        mc_->setTint(color);
        setRotation(eng::random01() * 360);
    }
}

void VFXPowerHit::update(double dt) {
    eng::GameObject::update(dt);
    // Frames count from 0, so a clip of 10 ends at index 9. With no clip, the mark goes at its
    // first update.
    if (!mc_ || mc_->currentFrame() + 1 >= mc_->numFrames()) kill();
}

}  // namespace game
