#pragma once

#include <cstdint>
#include <string>

#include "game/hud/vfx/HudVfxScorePopUp.hpp"

namespace game {

/// The points of a payout, in green, with a cheerful sound.
class HudVfxWinScore final : public HudVfxScorePopUp {
  public:
    static constexpr std::uint32_t COLOR = 0x00FF00;
    static constexpr const char* CLIP = "img_vfx_win_score";
    static constexpr const char* SOUND = "sfx_win_points";

    /// score: the number as decimal text.
    HudVfxWinScore(Key key, const std::string& score);
    std::string className() const override { return "HudVfxWinScore"; }
};

}  // namespace game
