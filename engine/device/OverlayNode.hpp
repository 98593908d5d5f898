#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Signal.hpp"
#include "engine/device/OverlayPhase.hpp"
#include "engine/display/Rect.hpp"

namespace eng {

class OverlayStage;
class Renderer;

/// Base of the native overlay's tree, in device px: a position, an alpha multiplied down, visibility, and
/// children drawn in order (the last on top). Nodes live in shared pointers; a parent owns its children.
class OverlayNode {
  public:
    OverlayNode() = default;
    OverlayNode(const OverlayNode&) = delete;
    OverlayNode& operator=(const OverlayNode&) = delete;
    virtual ~OverlayNode();

    /// Fires when the node (or an ancestor) joins a stage it was not on; the stage size is readable then.
    Signal<> addedToStage;
    /// Fires when the node (or an ancestor) leaves its stage.
    Signal<> removedFromStage;

    double x() const { return x_; }
    void setX(double v) { x_ = v; }
    double y() const { return y_; }
    void setY(double v) { y_ = v; }
    void setPosition(double px, double py) { x_ = px, y_ = py; }
    /// Clamped to [0, 1] when written; multiplied down the tree. A tween drives it through setAlpha.
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    /// A blocking node takes the pointer events that hit its area or the areas below it in the tree, so they
    /// do not reach the game.
    bool blocking() const { return blocking_; }
    void setBlocking(bool v) { blocking_ = v; }

    /// The node's own area from its position (0 x 0 for containers).
    virtual double width() const { return 0; }
    virtual double height() const { return 0; }

    /// Adds a child on top; a child of another parent (or of this one) is moved.
    void add(std::shared_ptr<OverlayNode> child);
    /// Adds a child at an index (0 is the bottom); throws std::out_of_range past numChildren().
    void addAt(std::shared_ptr<OverlayNode> child, std::size_t index);
    /// Removes a child; false when it is not a child of this node.
    bool remove(const OverlayNode& child);
    void removeChildren();
    /// Takes this node off its parent, if any.
    void removeFromParent();
    std::size_t numChildren() const { return children_.size(); }
    const std::shared_ptr<OverlayNode>& childAt(std::size_t index) const { return children_.at(index); }
    /// The index of a child, or nothing.
    std::optional<std::size_t> childIndex(const OverlayNode& child) const;

    /// The parent, valid while this node is attached; null at the root.
    OverlayNode* parent() const { return parent_; }
    /// The stage this node is on, or null.
    OverlayStage* stage() const;
    /// The position of the node's origin on the stage (device px).
    double globalX() const;
    double globalY() const;

  protected:
    /// Draws the node's own content with its top-left at (gx, gy) in device px.
    virtual void drawSelf(Renderer& renderer, double gx, double gy, double alpha);
    /// A rectangle in local px that clips the children, or nothing.
    virtual std::optional<Rect> childClip() const { return std::nullopt; }
    /// Whether the node takes pointer events over its area on its own (an enabled button).
    virtual bool takesPointer() const { return false; }
    /// Called by the stage, for every node on it, after each pointer event, with the node that took it (or
    /// null).
    virtual void pointerNotice(OverlayPhase phase, const OverlayNode* target) { (void)phase, (void)target; }
    /// The root's stage, or null (the stage overrides it).
    virtual OverlayStage* asStage() { return nullptr; }
    virtual const OverlayStage* asStage() const { return nullptr; }

  private:
    friend class OverlayStage;

    // The device-px clip rectangles in force while a tree is drawn (innermost last).
    using Clips = std::vector<Rect>;

    void render(Renderer& renderer, double ox, double oy, double parentAlpha, Clips& clips);
    // The top-most node that takes a pointer at (lx, ly) in this node's local px, or null.
    OverlayNode* findTarget(double lx, double ly, bool blockedAbove);
    // Collects this node and its subtree, parents first, for dispatches that may change the tree.
    static void collect(const std::shared_ptr<OverlayNode>& node,
                        std::vector<std::shared_ptr<OverlayNode>>& out);
    void attach(std::shared_ptr<OverlayNode> child, std::size_t index);
    void detachAt(std::size_t index);

    double x_ = 0;
    double y_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    bool blocking_ = false;
    OverlayNode* parent_ = nullptr;
    std::vector<std::shared_ptr<OverlayNode>> children_;
};

}  // namespace eng
