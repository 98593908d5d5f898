#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tools/assetgen/Canvas.hpp"
#include "tools/assetgen/Manifest.hpp"

namespace assetgen {

/// A rectangle in image pixels.
struct Box final {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
};

/// Draws the placeholder art of one manifest image: the style is the entry's art option, the colour its
/// color option, the frame's place in the clip drives the motion.
class Painter final {
  public:
    /// Renders a text label (white, hard-edged) as a canvas; supplied by the caller that owns the fonts.
    using TextRenderer = std::function<Canvas(const std::string& text)>;

    explicit Painter(TextRenderer text);

    /// The picture of frame (or set member) index of entry; body is the box of its body shapes, if any.
    Canvas paint(const Entry& e, int index, const std::optional<Box>& body) const;

  private:
    TextRenderer text_;
};

}  // namespace assetgen
