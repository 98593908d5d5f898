/*
 * Flashes a bolt made of three randomly picked frames. Construction builds the clip and hooks its
 * completion signal, each completion plays it again at a new angle, and die breaks that cycle.
 * Without a clip the sizing and replay steps are skipped.
 */
#include "game/vfxs/VFXYellowThunder.hpp"

#include <array>

#include "engine/core/Random.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Texture.hpp"
#include "game/Session.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

namespace {

// The three clips' frames, looked up once a session: they are its asset manager's.
struct ThunderFrames {
    std::array<std::vector<std::shared_ptr<eng::Texture>>, 3> clips;
};

ServiceSlot<ThunderFrames> frames("VFXYellowThunder");

const ThunderFrames& thunderFrames() {
    // The first call fills the three lists and hands them to the session's slot; later calls find
    // them there and skip the texture look-ups.
    if (auto* loaded = frames.find()) return *loaded;
    auto loaded = std::make_unique<ThunderFrames>();
    loaded->clips[0] = VFXWorld::textures("img_power_yellow_thunderA");
    loaded->clips[1] = VFXWorld::textures("img_power_yellow_thunderB");
    loaded->clips[2] = VFXWorld::textures("img_power_yellow_thunderC");
    return Session::require().start(frames, std::move(loaded));
}

}  // namespace

std::shared_ptr<eng::MovieClip> VFXYellowThunder::makeClip() {
    if (!VFXWorld::running()) return nullptr;
    std::vector<std::shared_ptr<eng::Texture>> picked;
    for (const auto& list : thunderFrames().clips) {
        // One empty set means no bolt at all, so a clip that exists has exactly three frames, in
        // the order A, B, C.
        if (list.empty()) return nullptr;
        picked.push_back(list[eng::randomIndex(list.size())]);
    }
    auto clip = std::make_shared<eng::MovieClip>(std::move(picked), FPS);
    clip->setLoop(true);
    return clip;
}

VFXYellowThunder::VFXYellowThunder(Key key)
    : VFX(key, nullptr, makeClip(), RenderOrderGroup::BACKMOST_FRONTGROUND) {
    setClassName("VFXYellowThunder");
    if (!mc_) return;
    // The bolt rises from the middle of its bottom edge.
    mc_->setPivotX(mc_->texture() ? mc_->width() / 2 : 0);
    mc_->setPivotY(mc_->height());
    // The clip is owned by this effect, so its signal never outlives it.
    mc_->completed().add([this] {
        // Three frames at 30 a second make a pass of 0.1 s, so the angle changes about ten times a
        // second.
        if (replaying_) play();
    });
}

void VFXYellowThunder::setThunderSize(double size) {
    if (!mc_) return;
    // Size 1 gives 0.25 high and 0.1875 wide; size 6 gives 1 and 0.75.
    const double sy = size * 0.15 + 0.1;
    mc_->setScaleY(sy);
    mc_->setScaleX(sy * 0.75);
}

void VFXYellowThunder::play() {
    if (mc_) {
        mc_->stop();
        setRotation(eng::random01() * 360);
    }
    VFX::play();
}

void VFXYellowThunder::die() {
    // With the flag cleared and looping off, a completed pass no longer starts another.
    replaying_ = false;
    if (mc_) mc_->setLoop(false);
    VFX::die();
}

}  // namespace game
