#pragma once

#include <memory>
#include <vector>

#include "engine/core/RecyclingAllocator.hpp"
#include "engine/display/DisplayObject.hpp"

namespace eng {

/// A container: draws its children in order, the last on top.
class Sprite : public DisplayObject {
  public:
    Sprite() = default;
    ~Sprite() override;

    /// Adds on top; a child of another container (or of this one) moves here first.
    void addChild(std::shared_ptr<DisplayObject> child);
    /// Inserts at an index in [0, numChildren]; throws std::out_of_range otherwise.
    void addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index);
    /// Removes a child; throws std::invalid_argument when it is not one.
    void removeChild(DisplayObject& child);
    void removeChild(const std::shared_ptr<DisplayObject>& child) { removeChild(*child); }
    /// Removes and returns the child at an index; throws std::out_of_range.
    std::shared_ptr<DisplayObject> removeChildAt(std::size_t index);
    void removeChildren();
    /// O(1). Throws std::invalid_argument when the object is not a child of this container.
    std::size_t getChildIndex(const DisplayObject& child) const;
    /// Swaps two children; both must be children.
    void swapChildren(const DisplayObject& a, const DisplayObject& b);
    void swapChildrenAt(std::size_t i, std::size_t j);
    /// Moves a child to an index in [0, numChildren - 1].
    void setChildIndex(const DisplayObject& child, std::size_t index);
    std::size_t numChildren() const { return children_.size(); }
    /// Throws std::out_of_range.
    const std::shared_ptr<DisplayObject>& getChildAt(std::size_t index) const;
    /// The first child of that name, or null.
    DisplayObject* getChildByName(const std::string& name) const;
    bool contains(const DisplayObject& o) const;

    Rect bounds(const DisplayObject* target) const override;
    using DisplayObject::bounds;
    /// The union of what the shown children draw, kept until one of them (or anything below) changes.
    Extent drawnExtent() const override;
    /// How many times the extent was worked out (the cache shows here).
    std::size_t extentCount() const { return extentCount_; }
    DisplayObject* hitTest(Point local) override;
    void render(Renderer& renderer, const RenderState& parentState) override;

  protected:
    void notifyStage(bool added) override;

  private:
    void reindex(std::size_t from);
    // Containers come and go with what they show: the list's memory is recycled.
    std::vector<std::shared_ptr<DisplayObject>, RecyclingAllocator<std::shared_ptr<DisplayObject>>> children_;
    mutable Extent extent_;
    mutable std::size_t extentCount_ = 0;
};

}  // namespace eng
