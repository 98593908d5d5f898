#pragma once

#include <cstdint>
#include <string>

#include "game/hud/vfx/HudVfxScorePopUp.hpp"

namespace game {

/// Points lost (the avatar was hurt) or not counted (too slow), in red; silent when asked.
class HudVfxLoseScore final : public HudVfxScorePopUp {
  public:
    static constexpr std::uint32_t COLOR = 0xFF0000;
    static constexpr const char* CLIP = "img_vfx_lose_score";
    static constexpr const char* SOUND = "sfx_lose_points";

    /// score: the number as decimal text.
    HudVfxLoseScore(Key key, const std::string& score, bool withSound = true);
    std::string className() const override { return "HudVfxLoseScore"; }
    bool withSound() const { return withSound_; }

  private:
    bool withSound_;
};

}  // namespace game
