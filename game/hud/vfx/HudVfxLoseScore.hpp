#pragma once

#include <cstdint>
#include <string>

#include "game/hud/vfx/HUDVFX.hpp"

namespace game {

/// Short HUD effect of lost points, in red, with "sfx_lose_points" unless silenced.
class HudVfxLoseScore final : public HUDVFX {
  public:
    static constexpr std::uint32_t COLOR = 0xFF0000;
    static constexpr double DURATION = 1;
    explicit HudVfxLoseScore(std::int64_t score, bool withSound = true);
    void update(double dt) override;
    std::string className() const override { return "HudVfxLoseScore"; }
    std::string text1() const override { return text_; }
    bool withSound() const { return withSound_; }

  protected:
    void onAdded() override;

  private:
    std::string text_;
    double time_ = 0;
    bool withSound_;
};

}  // namespace game
