#pragma once

#include <functional>
#include <string>

#include "game/hud/vfx/HudVfxMenuButtons.hpp"

namespace game {

/// The end screens' pair of choices rising side by side from below: a blue left one, then a right one.
class HudVfxRightLeftButtons final : public HudVfxMenuButtons {
  public:
    static constexpr double WIDTH = 55;
    /// The left button's x as a share of the stage width, less the gap; the right one's after the middle.
    static constexpr double LEFT_SHARE = 0.15;
    static constexpr double GAP = 5;
    static constexpr double LEFT_SLIDE = 0.8;
    static constexpr double RIGHT_SLIDE = 1;

    HudVfxRightLeftButtons(Key key, std::function<void()> functionRetry,
                           std::function<void()> functionContinue, const std::string& stringRetry,
                           const std::string& stringRight, bool redRight = false);
    std::string className() const override { return "HudVfxRightLeftButtons"; }
};

}  // namespace game
