#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

/// Where the game's player notices go until the notification bar takes them: every notice is recorded, and an
/// installed sink (the bar) shows it.
class Notices final {
public:
    /// One notice as asked for; a loading notice stays until the next one (its seconds are 0).
    struct Notice {
        std::string text;
        double seconds = DEFAULT_SECONDS;
        bool loading = false;
        bool operator==(const Notice&) const = default;
    };
    using Sink = std::function<void(const Notice&)>;

    static constexpr double DEFAULT_SECONDS = 3;

    Notices() = delete;

    /// Shows text for the given seconds.
    static void notify(const std::string& text, double seconds = DEFAULT_SECONDS);
    /// Shows text with the progress sign until the next notice.
    static void notifyLoading(const std::string& text);

    /// The bar that shows the notices (none: they are only recorded).
    static void setSink(Sink sink);
    /// Every notice of the run, oldest first.
    static const std::vector<Notice>& recorded();
    /// Forgets the notices and the sink (tests).
    static void reset();
};

}  // namespace game
