#pragma once

#include <cstdint>

#include "engine/display/Size.hpp"
#include "engine/display/Sprite.hpp"

namespace eng {

/// The root of the drawn tree: the logical picture of the size the game gives it, black behind everything.
class Stage final : public Sprite {
  public:
    /// The picture's size in logical px.
    explicit Stage(Size size) : size_(size) {}
    const Size& size() const { return size_; }
    /// The colour the stage area is cleared to (0xRRGGBB).
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
    /// The stage itself answers touches that no child takes.
    DisplayObject* hitTest(Point local) override;

  private:
    Size size_;
    std::uint32_t color_ = 0x000000;
};

}  // namespace eng
