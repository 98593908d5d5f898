#pragma once

#include <string>

#include "game/hud/vfx/HUDVFX.hpp"

namespace game {

/// The boss-name banner, shown for duration seconds.
class HudVfxBossName final : public HUDVFX {
  public:
    HudVfxBossName(Key key, std::string title, std::string subTitle, double duration);
    void update(double dt) override;
    std::string className() const override { return "HudVfxBossName"; }
    std::string text1() const override { return title_; }
    std::string text2() const override { return subTitle_; }

  private:
    std::string title_;
    std::string subTitle_;
    double timeLeft_;
};

}  // namespace game
