#pragma once

#include <algorithm>

namespace eng {

/// An axis-aligned rectangle: top-left corner and size.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    /// Whether the point lies inside (left and top edges included, right and bottom excluded).
    bool contains(double px, double py) const { return px >= x && py >= y && px < right() && py < bottom(); }
    bool empty() const { return width <= 0 || height <= 0; }
    /// The smallest rectangle holding both.
    Rect united(const Rect& o) const {
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace eng
