#pragma once

#include <memory>

#include "engine/display/Sprite.hpp"
#include "engine/ui/TouchHandler.hpp"

namespace eng {

class LayoutGroup;

/// A vertical list: items stacked top to bottom with a gap, shown through a viewport that clips them,
/// scrolled by dragging. Its size is the viewport's.
class ScrollContainer final : public Sprite, public TouchHandler {
  public:
    static constexpr double kDefaultGap = 2;

    ScrollContainer(double width, double viewportHeight, double gap = kDefaultGap);

    /// Adds an item below the others.
    void addItem(std::shared_ptr<DisplayObject> item);
    void removeItem(DisplayObject& item);
    std::size_t numItems() const;
    const std::shared_ptr<DisplayObject>& itemAt(std::size_t index) const;

    double viewportWidth() const { return w_; }
    double viewportHeight() const { return h_; }
    void setViewportSize(double width, double height);
    double gap() const { return gap_; }
    void setGap(double g) { gap_ = g; }

    /// How far the content is scrolled up, in [0, maxScroll].
    double scrollY() const { return scroll_; }
    /// Clamped to [0, maxScroll].
    void setScrollY(double y);
    /// The content height beyond the viewport (0 when it all fits).
    double maxScroll();
    /// The stacked height of the items with their gaps.
    double contentHeight();
    /// Stacks the items (items that are layout groups lay out first).
    void layoutItems();

    Rect bounds(const DisplayObject* target) const override;
    using DisplayObject::bounds;
    /// The viewport: nothing is drawn outside it.
    Extent drawnExtent() const override { return {.box = {0, 0, w_, h_}, .any = true}; }
    DisplayObject* hitTest(Point local) override;
    void render(Renderer& renderer, const RenderState& parentState) override;
    void handleTouch(TouchEvent& event) override;

  private:
    std::shared_ptr<Sprite> content_;
    double w_, h_, gap_;
    double scroll_ = 0;
    double contentH_ = 0;
    bool dragging_ = false;
    double grabY_ = 0, grabScroll_ = 0;
};

}  // namespace eng
