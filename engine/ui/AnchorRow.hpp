#pragma once

#include <memory>

#include "engine/ui/LayoutGroup.hpp"

namespace eng {

/// A row of fixed width holding up to one child at each of left, middle and right: the left one a margin from
/// the left edge, the right one a margin from the right edge, the middle one centred. The row is as high as
/// its tallest child within [minHeight, maxHeight], and every child is centred vertically in it.
class AnchorRow : public LayoutGroup {
  public:
    static constexpr double kDefaultMinHeight = 10;
    static constexpr double kDefaultMaxHeight = 25;
    static constexpr double kDefaultMargin = 15;

    explicit AnchorRow(double width, double minHeight = kDefaultMinHeight,
                       double maxHeight = kDefaultMaxHeight, double margin = kDefaultMargin);

    /// Each replaces the child at its place (null removes it).
    void setLeftChild(std::shared_ptr<DisplayObject> child);
    void setMiddleChild(std::shared_ptr<DisplayObject> child);
    void setRightChild(std::shared_ptr<DisplayObject> child);
    double rowWidth() const { return box_.width; }
    /// The height after the last layout.
    double rowHeight() const { return box_.height; }

  protected:
    void layout() override;
    const Rect* box() const override { return &box_; }

  private:
    void replace(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> child);

    double minH_, maxH_, margin_;
    Rect box_;
    std::shared_ptr<DisplayObject> left_, middle_, right_;
};

}  // namespace eng
