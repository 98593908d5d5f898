#pragma once

namespace eng {

/// A 2D point or vector in logical (or device) pixels.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

}  // namespace eng
