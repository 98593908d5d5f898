/*
 * Passes its one button to the base class's addButton, with start and end heights both worked out
 * from the stage height.
 */
#include "game/hud/vfx/HudVfxBottomButton.hpp"

#include "game/StageSize.hpp"

namespace game {

HudVfxBottomButton::HudVfxBottomButton(Key key, std::function<void()> func, const std::string& label,
                                       bool red)
    : HudVfxMenuButtons(key) {
    const double h = StageSize::HEIGHT;
    addButton(std::move(func), label, WIDTH, red, X, h + BELOW, BOTTOM_SHARE * h, SLIDE_TIME);
}

}  // namespace game
