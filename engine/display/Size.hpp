#pragma once

namespace eng {

/// A width and a height.
struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace eng
