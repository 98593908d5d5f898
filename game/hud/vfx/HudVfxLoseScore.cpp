#include "game/hud/vfx/HudVfxLoseScore.hpp"

namespace game {

HudVfxLoseScore::HudVfxLoseScore(const std::string& score, bool withSound)
    : HudVfxScorePopUp(score, CLIP, COLOR, withSound ? SOUND : ""), withSound_(withSound) {}

}  // namespace game
