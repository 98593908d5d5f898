#pragma once

#include <cstdint>

#include "engine/device/OverlayNode.hpp"
#include "engine/display/Rect.hpp"

namespace eng {

class Renderer;

/// A filled rectangle of the overlay, with an optional border. The border is a stroke centred on the edge, so
/// half of its width lies outside the rectangle.
class OverlayRect final : public OverlayNode {
  public:
    OverlayRect(double width, double height, std::uint32_t rgb, double fillAlpha = 1);

    double width() const override { return width_; }
    double height() const override { return height_; }
    void setSize(double width, double height) { width_ = width, height_ = height; }
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
    /// The fill's own opacity, multiplied by the node's alpha (0 leaves only the border).
    double fillAlpha() const { return fillAlpha_; }
    void setFillAlpha(double a);
    /// A border of a colour and width in px; a width of 0 removes it.
    void setBorder(std::uint32_t rgb, double width);
    std::uint32_t borderColor() const { return borderColor_; }
    double borderWidth() const { return borderWidth_; }

    /// Draws a filled box with a border centred on its edge, each part once, so alpha does not pile up.
    static void drawBox(Renderer& renderer, const Rect& box, std::uint32_t rgb, double fillAlpha,
                        std::uint32_t borderRgb, double borderWidth, double alpha);

  protected:
    void drawSelf(Renderer& renderer, double gx, double gy, double alpha) override;

  private:
    double width_;
    double height_;
    std::uint32_t color_;
    double fillAlpha_;
    std::uint32_t borderColor_ = 0;
    double borderWidth_ = 0;
};

}  // namespace eng
