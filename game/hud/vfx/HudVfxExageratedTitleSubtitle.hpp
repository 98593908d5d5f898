#pragma once

#include <string>

#include "game/hud/vfx/HUDVFX.hpp"

namespace game {

/// The big chapter title with its subtitle.
class HudVfxExageratedTitleSubtitle final : public HUDVFX {
  public:
    static constexpr double DURATION = 4;

    HudVfxExageratedTitleSubtitle(Key key, std::string title, std::string subtitle);
    void update(double dt) override;
    std::string className() const override { return "HudVfxExageratedTitleSubtitle"; }
    std::string text1() const override { return title_; }
    std::string text2() const override { return subtitle_; }

  private:
    std::string title_;
    std::string subtitle_;
    double time_ = 0;
};

}  // namespace game
