#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.hpp"
#include "engine/device/OverlayNode.hpp"
#include "game/NotificationWindow.hpp"

namespace eng {
class OverlayText;
class Timer;
}  // namespace eng

namespace game {

class Session;

/// Short notices for the player on the notification bar: a text for some seconds, or a loading text with an
/// animated progress sign until the next notice. The bar joins the platform's front overlay layer; its timer
/// runs in real time, advanced by `update`.
class NotificationSystem final {
  public:
    /// One notice as asked for; a loading notice stays until the next one (its seconds are 0).
    struct Notice {
        std::string text;
        double seconds = DEFAULT_SECONDS;
        bool loading = false;
        bool operator==(const Notice&) const = default;
    };

    static constexpr double DEFAULT_SECONDS = 3;
    /// Seconds between two frames of the progress sign.
    static constexpr double LOADING_STEP = 0.5;
    /// The progress sign's frames, in cycle order.
    static constexpr std::array<std::string_view, 6> LOADING_FRAMES = {"|   |", "|-  |", "|-- |",
                                                                       "|---|", "| --|", "|  -|"};

    NotificationSystem() = delete;

    /// Shows msg for time seconds, then hides the bar.
    static void notify(const std::string& msg, double time = DEFAULT_SECONDS);
    /// Shows msg with the progress sign below it until another notice replaces it.
    static void notifyLoading(const std::string& msg);

    /// Advances the bar's timer by dt seconds of real time; the main loop calls it every frame.
    static void update(double dt);

    /// The bar, or null before the first notice on a stage.
    static NotificationWindow* window();
    /// Whether the bar is showing.
    static bool showing();
    /// The text of the current loading notice.
    static const std::string& loadingMsg();
    /// The progress sign's current frame.
    static const std::string& loadingAnimationText();

    /// Dispatched with each notice asked for (the runner's dump listens).
    static eng::Signal<const Notice&>& posted();
    /// Starts the service in the session, which owns it.
    static void startIn(Session& session);

  private:
    static bool ensureWindow();
    static void restartTimer(double delay, int repeatCount);
};

}  // namespace game
