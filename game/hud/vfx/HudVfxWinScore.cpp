/*
 * Supplies the clip, green colour and sound to the shared pop-up.
 */
#include "game/hud/vfx/HudVfxWinScore.hpp"

namespace game {

HudVfxWinScore::HudVfxWinScore(Key key, const std::string& score)
    : HudVfxScorePopUp(key, score, CLIP, COLOR, SOUND) {}

}  // namespace game
