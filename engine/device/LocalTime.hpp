#pragma once

namespace eng {

/// A local calendar time as the game reads it.
struct LocalTime final {
    int year = 1970;
    /// Counted from 0 (January is 0).
    int month = 0;
    /// Day of the month, from 1.
    int day = 1;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    bool operator==(const LocalTime&) const = default;
};

}  // namespace eng
