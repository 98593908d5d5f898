/*
 * Hands one button to the menu base, sliding from y -50 to 5 in 1.2 seconds.
 */
#include "game/hud/vfx/HudVfxTopButton.hpp"

namespace game {

HudVfxTopButton::HudVfxTopButton(Key key, std::function<void()> func, const std::string& label, bool red)
    : HudVfxMenuButtons(key) {
    addButton(std::move(func), label, WIDTH, red, X, FROM_Y, TO_Y, SLIDE_TIME);
}

}  // namespace game
