#pragma once

#include <functional>
#include <memory>

#include "engine/core/SignalGuard.hpp"

namespace eng {
class Engine;
class SoundInstance;
class Sprite;
}  // namespace eng

namespace game {

class PauseButton;
class PopupPauseGame;

/// Pausing a level and the focus. A pause shows the button's paused skin, stops the engine's frame, rings the
/// bell and starts the pause music half a second later on the HUD clock, lays the popup over the display and
/// stops the game clock; resuming undoes it. Out of focus the music waits: a pause without the bell pauses
/// it, and it starts or resumes only once the focus is back.
class PauseControl final {
  public:
    /// Seconds from the bell to the pause music, on the HUD clock.
    static constexpr double MUSIC_DELAY = 0.5;
    static constexpr double BELL_VOLUME = 0.4;

    /// The button stands this far in from the display's top right corner.
    static constexpr double BUTTON_MARGIN = 2;

    /// What the button and the popup's buttons do; without a restart the popup has none.
    struct Actions {
        std::function<void()> pressed;
        std::function<void()> resume;
        std::function<void()> leave;
        std::function<void()> restart;
    };

    /// Puts its pause button on the display, at the top right of a display `width` wide.
    PauseControl(eng::Engine* engine, eng::Sprite& display, double width, Actions actions);
    ~PauseControl();
    PauseControl(const PauseControl&) = delete;
    PauseControl& operator=(const PauseControl&) = delete;

    void pause(bool playMusic = true);
    void unpause();
    /// Whether the application has the focus.
    void setFocused(bool focused) { focused_ = focused; }
    /// The state is leaving: a pause music still on its way never starts.
    void stop();

    bool paused() const { return paused_; }
    PauseButton& button() const { return *button_; }
    PopupPauseGame& popup() const { return *popup_; }
    const std::shared_ptr<eng::SoundInstance>& music() const { return music_; }

  private:
    void startMusic();

    eng::Engine* engine_;
    std::shared_ptr<PauseButton> button_;
    std::shared_ptr<PopupPauseGame> popup_;
    eng::Sprite& display_;
    bool paused_ = false;
    bool focused_ = true;
    bool stopped_ = false;
    std::shared_ptr<eng::SoundInstance> music_;
    // The delayed start of the music is bound to this: it goes with the control.
    eng::SignalGuard guard_;
};

}  // namespace game
