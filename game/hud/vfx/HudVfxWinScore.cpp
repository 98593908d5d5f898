#include "game/hud/vfx/HudVfxWinScore.hpp"

#include "game/SoundSystemProxy.hpp"
#include "game/utils/StringOperations.hpp"

namespace game {

HudVfxWinScore::HudVfxWinScore(std::int64_t score)
    : text_(StringOperations::separateScoreString(std::to_string(score))) {}

void HudVfxWinScore::onAdded() {
    SoundSystemProxy::playSound("sfx_win_points");
}

void HudVfxWinScore::update(double dt) {
    time_ += dt;
    if (time_ >= DURATION) die();
}

}  // namespace game
