#pragma once

#include <cstdint>
#include <string>

#include "game/hud/vfx/HUDVFX.hpp"

namespace game {

/// Short HUD effect of paid-out points, in green, with "sfx_win_points".
class HudVfxWinScore final : public HUDVFX {
  public:
    static constexpr std::uint32_t COLOR = 0x00FF00;
    static constexpr double DURATION = 1;
    explicit HudVfxWinScore(std::int64_t score);
    void update(double dt) override;
    std::string className() const override { return "HudVfxWinScore"; }
    std::string text1() const override { return text_; }

  protected:
    void onAdded() override;

  private:
    std::string text_;
    double time_ = 0;
};

}  // namespace game
