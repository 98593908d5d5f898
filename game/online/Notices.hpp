#pragma once

#include <string>
#include <vector>

#include "engine/core/Signal.hpp"

namespace game {

/// Where the game's player notices go: every notice is recorded and announced, and the notification bar shows
/// what it hears (until the bar exists, notices are only recorded).
class Notices final {
  public:
    /// One notice as asked for; a loading notice stays until the next one (its seconds are 0).
    struct Notice {
        std::string text;
        double seconds = DEFAULT_SECONDS;
        bool loading = false;
        bool operator==(const Notice&) const = default;
    };

    static constexpr double DEFAULT_SECONDS = 3;

    Notices() = delete;

    /// Shows text for the given seconds.
    static void notify(const std::string& text, double seconds = DEFAULT_SECONDS);
    /// Shows text with the progress sign until the next notice.
    static void notifyLoading(const std::string& text);

    /// Dispatched with each notice, after it was recorded (the bar listens, and the runner's dump).
    static eng::Signal<const Notice&>& posted();
    /// Every notice of the run, oldest first.
    static const std::vector<Notice>& recorded();
    /// Forgets the notices and the listeners (tests).
    static void reset();
};

}  // namespace game
