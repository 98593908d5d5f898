#include "game/hud/vfx/HudVfxWinScore.hpp"

namespace game {

HudVfxWinScore::HudVfxWinScore(const std::string& score) : HudVfxScorePopUp(score, CLIP, COLOR, SOUND) {}

}  // namespace game
