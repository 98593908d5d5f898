#pragma once

namespace assetgen {

/// A rectangle in image pixels.
struct Box final {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;       ///< top-left and bottom-right corners
    double w() const { return x1 - x0; }         ///< width
    double h() const { return y1 - y0; }         ///< height
    double cx() const { return (x0 + x1) / 2; }  ///< centre x
    double cy() const { return (y0 + y1) / 2; }  ///< centre y
};

}  // namespace assetgen
