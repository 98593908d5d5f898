#include "game/hud/vfx/HudVfxLoseScore.hpp"

#include "game/SoundSystemProxy.hpp"
#include "game/utils/StringOperations.hpp"

namespace game {

HudVfxLoseScore::HudVfxLoseScore(std::int64_t score, bool withSound)
    : text_(StringOperations::separateScoreString(std::to_string(score))), withSound_(withSound) {}

void HudVfxLoseScore::onAdded() {
    if (withSound_) SoundSystemProxy::playSound("sfx_lose_points");
}

void HudVfxLoseScore::update(double dt) {
    time_ += dt;
    if (time_ >= DURATION) die();
}

}  // namespace game
