#pragma once

#include <cstdint>

#include "engine/display/Sprite.hpp"

namespace eng {

/// The root of the drawn tree: logical 160 x 240 px, black behind everything.
class Stage final : public Sprite {
  public:
    static constexpr double kWidth = 160;
    static constexpr double kHeight = 240;

    Stage() = default;
    /// The colour the stage area is cleared to (0xRRGGBB).
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
    /// The stage itself answers touches that no child takes.
    DisplayObject* hitTest(Point local) override;

  private:
    std::uint32_t color_ = 0x000000;
};

}  // namespace eng
