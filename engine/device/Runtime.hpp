#pragma once

#include <functional>
#include <string>

#include "engine/core/Signal.hpp"
#include "engine/device/DeviceEvent.hpp"
#include "engine/device/LocalTime.hpp"

union SDL_Event;

namespace eng {

/// The device as the game sees it: key and lifecycle events, keep-awake, full screen, manufacturer, quit,
/// local time.
class Runtime final {
  public:
    struct Settings {
        bool fullScreen = false;
        /// The device maker's name; "iOS" hides the game's exit button.
        std::string manufacturer = "Linux";
    };
    using Clock = std::function<LocalTime()>;

    Runtime();
    explicit Runtime(Settings settings);

    /// Every key press, auto-repeats included (flagged), with the device's key code.
    Signal<const DeviceEvent&> keyDown;
    Signal<const DeviceEvent&> keyUp;
    /// Focus gained or back in the foreground.
    Signal<> activate;
    /// Focus lost (a dialog opening included) or gone to the background.
    Signal<> deactivate;
    /// The application is closing; a quit is requested right after.
    Signal<> exiting;

    /// Dispatches one device event to its signal.
    void handle(const DeviceEvent& event);
    /// Translates and dispatches an SDL event; false when it is none of the device's.
    bool handleSdlEvent(const SDL_Event& event);

    /// Keeps the screen on (the screen saver off) while the game runs.
    void keepAwake();
    bool fullScreen() const { return settings_.fullScreen; }
    void setFullScreen(bool on) { settings_.fullScreen = on; }
    const std::string& manufacturer() const { return settings_.manufacturer; }

    /// Asks the main loop to end after the current frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Replaces the clock the local time is read from (tests and headless runs fix it).
    void setClock(Clock clock);
    LocalTime localTime() const;
    /// The system's local time.
    static LocalTime systemTime();

  private:
    Settings settings_;
    Clock clock_;
    bool quitRequested_ = false;
};

}  // namespace eng
