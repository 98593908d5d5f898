#include "game/vfxs/VFXOneTimeClip.hpp"

#include "engine/core/Random.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

VFXOneTimeClip::VFXOneTimeClip(Key key, double x, double y, const std::string& clipName, unsigned renderGroup,
                               double fps, std::optional<std::string> soundName, bool randomRotation)
    : VFX(key, nullptr, VFXWorld::running() ? VFXWorld::clip(clipName, fps, false) : nullptr, renderGroup),
      soundName_(std::move(soundName)) {
    setClassName("VFXOneTimeClip");
    setPosition(x, y);
    if (randomRotation) setRotation(eng::random01() * 360);
}

void VFXOneTimeClip::die() {
    VFX::die();
}

void VFXOneTimeClip::play() {
    if (soundName_) VFXWorld::playSound(*soundName_, std::nullopt, VFXWorld::panOf(x()));
    VFX::play();
}

}  // namespace game
