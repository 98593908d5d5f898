#include "game/vfxs/VFXYellowThunder.hpp"

#include <array>

#include "engine/core/Random.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Texture.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

namespace {
std::array<std::vector<std::shared_ptr<eng::Texture>>, 3> gTextures;
bool gLoaded = false;
}  // namespace

void VFXYellowThunder::resetTextures() {
    for (auto& list : gTextures) list.clear();
    gLoaded = false;
}

std::shared_ptr<eng::MovieClip> VFXYellowThunder::makeClip() {
    if (!VFXWorld::running()) return nullptr;
    if (!gLoaded) {
        gTextures[0] = VFXWorld::textures("img_power_yellow_thunderA");
        gTextures[1] = VFXWorld::textures("img_power_yellow_thunderB");
        gTextures[2] = VFXWorld::textures("img_power_yellow_thunderC");
        gLoaded = true;
    }
    std::vector<std::shared_ptr<eng::Texture>> frames;
    for (const auto& list : gTextures) {
        if (list.empty()) return nullptr;
        frames.push_back(list[eng::randomIndex(list.size())]);
    }
    auto clip = std::make_shared<eng::MovieClip>(std::move(frames), FPS);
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
        if (replaying_) play();
    });
}

void VFXYellowThunder::setThunderSize(double size) {
    if (!mc_) return;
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
    replaying_ = false;
    if (mc_) mc_->setLoop(false);
    VFX::die();
}

}  // namespace game
