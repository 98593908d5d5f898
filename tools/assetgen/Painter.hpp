#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tools/assetgen/Box.hpp"
#include "tools/assetgen/Canvas.hpp"
#include "tools/assetgen/Manifest.hpp"

namespace assetgen {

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
