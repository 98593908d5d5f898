#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.hpp"

namespace eng {

class Texture;

/// A texture cut into a 3 x 3 grid by a centre rectangle: corners keep their size, edges stretch along, the
/// centre both ways. Drawn narrower than its fixed edges, the edges shrink in proportion.
class SlicedImage : public DisplayObject {
  public:
    /// One drawn piece: where it comes from in the texture and where it lands, both in logical px.
    struct Slice {
        Rect source;
        Rect dest;
    };

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// The centre rectangle, in the texture's logical px.
    const Rect& grid() const { return grid_; }
    /// The unscaled size it is drawn at.
    void setSize(double width, double height) {
        if (width != w_ || height != h_) w_ = width, h_ = height, extentChanged();
    }
    double drawWidth() const { return w_; }
    double drawHeight() const { return h_; }
    /// The non-empty pieces at the current size, row by row.
    std::vector<Slice> slices() const;

    Extent drawnExtent() const override { return {.box = {0, 0, w_, h_}, .any = true}; }
    void render(Renderer& renderer, const RenderState& parentState) override;

  protected:
    /// The grid must lie inside the texture; throws std::invalid_argument otherwise.
    SlicedImage(std::shared_ptr<Texture> texture, Rect grid);
    Rect localBounds() const override { return {0, 0, w_, h_}; }

  private:
    std::shared_ptr<Texture> texture_;
    Rect grid_;
    double w_, h_;
    std::array<std::shared_ptr<Texture>, 9> pieces_;
};

}  // namespace eng
