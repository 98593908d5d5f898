/*
 * Builds the pause panel in its constructor, from the dark cover up to the stacked buttons, and
 * hands each action straight to its button. The press methods fire the button's own signal, so a
 * scripted press takes the same route as a listener on that signal would see. The order of adding
 * matters, because the cover must lie beneath the controls.
 */
#include "game/menu/PopupPauseGame.hpp"

#include "engine/display/Quad.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TouchBlocker.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "game/menu/options/WidgetVolumeOptions.hpp"

namespace game {

PopupPauseGame::PopupPauseGame(std::function<void()> unpauseFunction, std::function<void()> leaveGameFunction,
                               std::function<void()> restartFunction) {
    pauseGameBackground_ =
        std::make_shared<eng::TouchBlocker>(MenuDefaults::SCREEN_WIDTH, MenuDefaults::SCREEN_HEIGHT);
    // The opacity is set on the cover, not on the panel, so the title, sliders and buttons keep
    // their full strength.
    pauseGameBackground_->setAlpha(COVER_ALPHA);
    addChild(pauseGameBackground_);
    addChild(MenuDefaults::getDefaultAppTitle("Game Paused"));
    optionsVolumePopup_ = std::make_shared<WidgetVolumeOptions>();
    optionsVolumePopup_->setPosition(0, 50);
    addChild(optionsVolumePopup_);

    double y = FIRST_BUTTON_Y;
    returnGameButton_ = button("Return to Game", y, std::move(unpauseFunction));
    // With a restart action the buttons stand at y 150, 177 and 204. Without one, "Leave Game"
    // moves up to 177 and leaves no gap. The test has to come before the move, which may empty the
    // function.
    if (restartFunction) {
        y += BUTTON_STEP;
        restartGameButton_ = button("Restart Level", y, std::move(restartFunction));
    }
    y += BUTTON_STEP;
    leaveGameButton_ = button("Leave Game", y, std::move(leaveGameFunction));
}

std::shared_ptr<eng::Button> PopupPauseGame::button(const std::string& label, double y,
                                                    std::function<void()> action) {
    const double width = MenuDefaults::SCREEN_WIDTH - 2 * MenuDefaults::MENU_MARGIN;
    auto b = MenuDefaults::getMenuButton(label, std::move(action), width, BUTTON_HEIGHT);
    // The name is what the UI listing reports as the texture of an entry, so the button carries
    // the name of its default skin.
    b->setName(MenuDefaults::skinTextureName(MenuDefaults::BUTTON_TEXTURE_ID_BLUE,
                                             MenuDefaults::BUTTON_STYLE_ID_DEFAULT));
    // Just the y is replaced; the centred x from getMenuButton stays, which leaves MENU_MARGIN on
    // both sides at this width.
    b->setY(y);
    addChild(b);
    return b;
}

void PopupPauseGame::pressReturn() {
    returnGameButton_->triggered().dispatch();
}

void PopupPauseGame::pressRestart() {
    // The button is null when no restart action was given.
    if (restartGameButton_) restartGameButton_->triggered().dispatch();
}

void PopupPauseGame::pressLeave() {
    leaveGameButton_->triggered().dispatch();
}

}  // namespace game
