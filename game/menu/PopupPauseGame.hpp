#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Sprite.hpp"

namespace eng {
class Quad;
}  // namespace eng

namespace game {

/// The panel shown over the game while it is paused: a dark cover and the three ways on.
class PopupPauseGame final : public eng::Sprite {
  public:
    static constexpr double COVER_ALPHA = 0.8;

    /// The restart action may be empty (a chapter without restart): no "Restart Level" then.
    PopupPauseGame(std::function<void()> unpauseFunction, std::function<void()> leaveGameFunction,
                   std::function<void()> restartFunction = {});

    bool hasRestart() const { return static_cast<bool>(restart_); }
    /// "Return to Game".
    void pressReturn();
    /// "Restart Level"; nothing without a restart action.
    void pressRestart();
    /// "Leave Game".
    void pressLeave();

  private:
    std::function<void()> unpause_;
    std::function<void()> leave_;
    std::function<void()> restart_;
    std::shared_ptr<eng::Quad> cover_;
};

}  // namespace game
