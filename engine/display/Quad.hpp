#pragma once

#include <array>
#include <cstdint>

#include "engine/display/DisplayObject.hpp"

namespace eng {

/// A w x h rectangle of colour, with an optional colour per corner (blended across).
class Quad : public DisplayObject {
  public:
    Quad(double width, double height, std::uint32_t rgb = 0xFFFFFF);

    /// One colour for all corners.
    void setColor(std::uint32_t rgb);
    std::uint32_t color() const { return colors_[0]; }
    /// Corner 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    void setVertexColor(std::size_t corner, std::uint32_t rgb);
    std::uint32_t vertexColor(std::size_t corner) const { return colors_.at(corner); }
    /// The unscaled size.
    void setSize(double width, double height) {
        if (width != w_ || height != h_) w_ = width, h_ = height, extentChanged();
    }

    Extent drawnExtent() const override { return {.box = {0, 0, w_, h_}, .any = true}; }
    void render(Renderer& renderer, const RenderState& parentState) override;

  protected:
    Rect localBounds() const override { return {0, 0, w_, h_}; }

  private:
    double w_, h_;
    std::array<std::uint32_t, 4> colors_;
};

}  // namespace eng
