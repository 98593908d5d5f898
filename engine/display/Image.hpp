#pragma once

#include <memory>

#include "engine/display/DisplayObject.hpp"

namespace eng {

class Texture;

/// Shows a texture at a size (the texture's own size unless set), tinted by the object's tint.
class Image : public DisplayObject {
  public:
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// Swaps the texture and keeps the current size (readjustSize takes the new texture's).
    void setTexture(std::shared_ptr<Texture> texture);
    /// Sets the unscaled size to the texture's logical size.
    void readjustSize();
    /// The unscaled size (the texture is stretched to it).
    void setSize(double width, double height);

    /// The part of the box the texture's stored pixels cover.
    Extent drawnExtent() const override;
    void render(Renderer& renderer, const RenderState& parentState) override;

  protected:
    Rect localBounds() const override { return {0, 0, w_, h_}; }

  private:
    /// Works out where the stored pixels land in local space (the trimmed part of the frame, at the set
    /// size); true when that changed.
    bool place();

    std::shared_ptr<Texture> texture_;
    double w_ = 0, h_ = 0;
    // Where the stored pixels land: left, top, right, bottom; none for a texture of no size.
    double l_ = 0, t_ = 0, r_ = 0, b_ = 0;
    bool shows_ = false;
};

}  // namespace eng
