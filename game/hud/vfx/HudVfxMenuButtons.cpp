/*
 * Creates the end screens' buttons, places them at their starting height and lets game-clock
 * tweens carry them to their rest place, while buttons_ keeps them in the order they were added
 * for the two text getters.
 */
#include "game/hud/vfx/HudVfxMenuButtons.hpp"

#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "game/CustomRenderer.hpp"
#include "game/menu/MenuDefaults.hpp"

namespace game {

void HudVfxMenuButtons::addButton(std::function<void()> func, const std::string& label, double width,
                                  bool red, double x, double fromY, double toY, double slideTime) {
    auto button = MenuDefaults::getMenuButton(
        label, std::move(func), width, BUTTON_HEIGHT,
        red ? MenuDefaults::BUTTON_TEXTURE_ID_RED : MenuDefaults::BUTTON_TEXTURE_ID_BLUE);
    button->setPosition(x, fromY);
    addChild(button);
    // The tween's setter and getter hold a plain pointer and so do not own the button; it stays
    // valid after the move below, since buttons_ then owns the same object.
    auto* b = button.get();
    CustomRenderer::instance()
        .gameClock()
        .tween(button, slideTime, "easeOut")
        ->to([b](double v) { b->setY(v); }, [b] { return b->y(); }, toY);
    buttons_.push_back({std::move(button), red});
}

std::string HudVfxMenuButtons::text1() const {
    return buttons_.empty() ? "" : buttons_.front().button->label();
}

std::string HudVfxMenuButtons::text2() const {
    return buttons_.size() < 2 ? "" : buttons_[1].button->label();
}

}  // namespace game
