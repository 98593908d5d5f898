#include "game/vfxs/VFXMediumExplosion.hpp"

#include <numbers>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

VFXMediumExplosion::VFXMediumExplosion(Key key) : PoolVFX(key, "VFXMediumExplosion") {
    setClassName("VFXMediumExplosion");
    setMc(VFXWorld::clip("img_vfx_medium_explosion", FPS, false));
}

void VFXMediumExplosion::initialize(const eng::Params* params) {
    if (mc_) {
        setRotation(eng::random01() * 360);
        mc_->setCurrentFrame(0);
        mc_->play();
    }
    PoolVFX::initialize(params);
}

void VFXMediumExplosion::play() {
    // Hidden means a pool draw is running: one sound per draw.
    static const std::string sound = "sfx_vfx_medium_explosion";  // made once, not at every explosion
    if (!visible()) VFXWorld::playSound(sound, std::nullopt, VFXWorld::panOf(x()));
}

void VFXMediumExplosion::update(double) {
    if (!mc_ || mc_->currentFrame() + 1 >= mc_->numFrames()) kill();
}

}  // namespace game
