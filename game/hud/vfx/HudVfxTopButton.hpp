#pragma once

#include <functional>
#include <string>

#include "game/hud/vfx/HudVfxMenuButtons.hpp"

namespace game {

/// The end screens' choice of one button dropping from above to the top of the screen, centred.
class HudVfxTopButton final : public HudVfxMenuButtons {
  public:
    static constexpr double WIDTH = 110;
    static constexpr double X = 25;
    static constexpr double SLIDE_TIME = 1.2;
    static constexpr double FROM_Y = -50;
    static constexpr double TO_Y = 5;

    HudVfxTopButton(Key key, std::function<void()> func, const std::string& label, bool red = false);
    std::string className() const override { return "HudVfxTopButton"; }
};

}  // namespace game
