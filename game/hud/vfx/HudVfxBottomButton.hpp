#pragma once

#include <functional>
#include <string>

#include "game/hud/vfx/HudVfxMenuButtons.hpp"

namespace game {

/// The end screens' choice of one button rising from below to the bottom of the screen, centred.
class HudVfxBottomButton final : public HudVfxMenuButtons {
  public:
    static constexpr double WIDTH = 110;
    static constexpr double X = 25;
    static constexpr double SLIDE_TIME = 1.2;

    HudVfxBottomButton(Key key, std::function<void()> func, const std::string& label, bool red = false);
    std::string className() const override { return "HudVfxBottomButton"; }
};

}  // namespace game
