#pragma once

namespace eng {

/// A 2D point in world pixels; shared by pointer where several parts move the same point (the camera target).
struct Point {
    double x = 0;
    double y = 0;
};

}  // namespace eng
