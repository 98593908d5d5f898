#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Sprite.hpp"

namespace eng {
class Button;
class Quad;
}  // namespace eng

namespace game {

class WidgetVolumeOptions;

/// The panel over a paused level: a dark cover that takes every touch beside the controls, the title, the
/// volume sliders and the ways on (return, restart when the level has one, leave). The gameplay state gives
/// what the buttons do.
class PopupPauseGame final : public eng::Sprite {
  public:
    static constexpr double COVER_ALPHA = 0.8;
    static constexpr double BUTTON_HEIGHT = 17;
    static constexpr double FIRST_BUTTON_Y = 150;
    static constexpr double BUTTON_STEP = 27;

    /// The restart action may be empty (a level without restart): no "Restart Level" then.
    PopupPauseGame(std::function<void()> unpauseFunction, std::function<void()> leaveGameFunction,
                   std::function<void()> restartFunction = {});

    bool hasRestart() const { return static_cast<bool>(restartGameButton_); }
    /// "Return to Game".
    void pressReturn();
    /// "Restart Level"; nothing without a restart action.
    void pressRestart();
    /// "Leave Game".
    void pressLeave();

    eng::Quad& pauseGameBackground() const { return *pauseGameBackground_; }
    WidgetVolumeOptions& optionsVolumePopup() const { return *optionsVolumePopup_; }
    eng::Button* returnGameButton() const { return returnGameButton_.get(); }
    eng::Button* restartGameButton() const { return restartGameButton_.get(); }
    eng::Button* leaveGameButton() const { return leaveGameButton_.get(); }

  private:
    std::shared_ptr<eng::Button> button(const std::string& label, double y, std::function<void()> action);

    std::shared_ptr<eng::Quad> pauseGameBackground_;
    std::shared_ptr<WidgetVolumeOptions> optionsVolumePopup_;
    std::shared_ptr<eng::Button> returnGameButton_, restartGameButton_, leaveGameButton_;
};

}  // namespace game
