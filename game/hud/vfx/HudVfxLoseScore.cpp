/*
 * Configures the score pop-up for lost points; an empty sound name makes it silent.
 */
#include "game/hud/vfx/HudVfxLoseScore.hpp"

namespace game {

HudVfxLoseScore::HudVfxLoseScore(Key key, const std::string& score, bool withSound)
    : HudVfxScorePopUp(key, score, CLIP, COLOR, withSound ? SOUND : ""), withSound_(withSound) {}

}  // namespace game
