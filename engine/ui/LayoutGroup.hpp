#pragma once

#include "engine/display/Sprite.hpp"

namespace eng {

/// A container that places its children. It lays out before its size is read and before it is drawn; a
/// subclass may make its children at the first layout (initialize).
class LayoutGroup : public Sprite {
  public:
    /// Runs initialize once, then the layout.
    void validate();
    /// Whether initialize has run.
    bool initialized() const { return initialized_; }

    Rect bounds(const DisplayObject* target) const override;
    using DisplayObject::bounds;
    /// Laid out first, as drawing would.
    Extent drawnExtent() const override;
    void render(Renderer& renderer, const RenderState& parentState) override;

  protected:
    LayoutGroup() = default;
    /// Makes the children (once, at the first layout).
    virtual void initialize() {}
    /// Places the children.
    virtual void layout() = 0;
    /// The group's own box in local space when it has one (null: its children's bounds).
    virtual const Rect* box() const { return nullptr; }
    /// Moves a child so that its bounds in this group start at (x, y); pivots and scales included.
    static void placeChild(DisplayObject& child, double x, double y);

  private:
    bool initialized_ = false;
    bool inLayout_ = false;
    bool drawing_ = false;  // laid out for this draw already
};

}  // namespace eng
