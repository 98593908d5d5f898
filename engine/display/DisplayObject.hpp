#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Signal.hpp"
#include "engine/display/BlendMode.hpp"
#include "engine/display/Matrix.hpp"
#include "engine/display/Point.hpp"
#include "engine/display/Rect.hpp"
#include "engine/display/RenderState.hpp"

namespace eng {

class Sprite;
class Stage;
class Renderer;

/// Base of everything in the display tree. Positions are logical px, rotation radians clockwise.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject() = default;

    double x() const { return x_; }
    void setX(double v) {
        if (v != x_) x_ = v, moved();
    }
    double y() const { return y_; }
    void setY(double v) {
        if (v != y_) y_ = v, moved();
    }
    void setPosition(double px, double py) {
        if (px != x_ || py != y_) x_ = px, y_ = py, moved();
    }
    double pivotX() const { return pivotX_; }
    void setPivotX(double v) {
        if (v != pivotX_) pivotX_ = v, moved();
    }
    double pivotY() const { return pivotY_; }
    void setPivotY(double v) {
        if (v != pivotY_) pivotY_ = v, moved();
    }
    /// Negative scales mirror.
    double scaleX() const { return scaleX_; }
    void setScaleX(double v) {
        if (v != scaleX_) scaleX_ = v, moved();
    }
    double scaleY() const { return scaleY_; }
    void setScaleY(double v) {
        if (v != scaleY_) scaleY_ = v, moved();
    }
    void setScale(double v) {
        if (v != scaleX_ || v != scaleY_) scaleX_ = scaleY_ = v, moved();
    }
    /// Radians, clockwise.
    double rotation() const { return rotation_; }
    void setRotation(double radians) {
        if (radians != rotation_) rotation_ = radians, moved();
    }
    /// Clamped to [0, 1] when written; multiplied down the tree.
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    /// 0xRRGGBB multiplied into the pixels of this object and its children; white is none.
    std::uint32_t tint() const { return tint_; }
    void setTint(std::uint32_t rgb) { tint_ = rgb & 0xFFFFFF; }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) { blendMode_ = m; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    /// Whether hitTest may find this object (and, for containers, its children).
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }

    /// The container holding this object, or null.
    Sprite* parent() const { return parent_; }
    /// The stage this object is on, or null.
    Stage* stage() const;
    /// The top of this object's tree.
    DisplayObject* root();
    /// Removes this object from its parent (nothing when it has none).
    void removeFromParent();

    /// Local space to the parent's space (kept until the position, pivot, scale or rotation changes).
    const Matrix& transformationMatrix() const {
        if (!matrixKept_) keepMatrix();
        return matrix_;
    }
    /// Local space to the space of `target` (null: the root's space, i.e. stage coordinates).
    Matrix transformationMatrixTo(const DisplayObject* target) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    /// Axis-aligned bounds in the space of `target` (null: stage coordinates).
    virtual Rect bounds(const DisplayObject* target) const;
    /// Bounds in the parent's space.
    Rect bounds() const;
    double width() const { return bounds().width; }
    /// Scales horizontally to reach the width (nothing when the width is 0).
    void setWidth(double w);
    double height() const { return bounds().height; }
    void setHeight(double h);

    /// The top-most visible touchable object under a point in local space, or null. The pointer is valid this
    /// frame.
    virtual DisplayObject* hitTest(Point local);

    /// A box in local space around every pixel an object draws.
    struct Extent {
        Rect box{};
        /// False: it draws nothing.
        bool any = false;
        /// False: it may draw anywhere (an object that cannot tell).
        bool bounded = true;
    };
    /// What this object draws, in its own space. Containers keep theirs until something below changes.
    virtual Extent drawnExtent() const { return {.bounded = false}; }

    /// Draws this object with the state inherited from above (the renderer calls it through the tree).
    virtual void render(Renderer& renderer, const RenderState& parentState) = 0;
    /// The state this object draws with, given its parent's.
    RenderState childState(const RenderState& parentState) const;

    /// Fires when the object (or an ancestor) joins a stage.
    Signal<>& addedToStage() { return addedToStage_; }
    /// Fires when the object (or an ancestor) leaves a stage.
    Signal<>& removedFromStage() { return removedFromStage_; }

  protected:
    /// The object's own content box in local space (containers use their children instead).
    virtual Rect localBounds() const { return {}; }
    /// Dispatches the stage signals to this object and, for containers, below it.
    virtual void notifyStage(bool added);
    /// Tells the containers above that what this object draws changed in its own space (its size, its
    /// picture, what lies below it).
    void extentChanged();
    /// The box in the parent's space around what this object draws.
    Extent extentInParent() const;
    /// Whether everything this object draws, carried to stage space, lies wholly outside what the renderer
    /// may draw now.
    bool whollyOutside(const Renderer& renderer, const Matrix& toStage) const;

  private:
    friend class Sprite;

    // The transform changed: the parent's extent follows.
    void moved();
    void keepMatrix() const;

    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    std::uint32_t tint_ = 0xFFFFFF;
    BlendMode blendMode_ = BlendMode::Auto;
    std::string name_;
    Sprite* parent_ = nullptr;
    std::size_t childIndex_ = 0;  // kept by the parent, so index look-ups are O(1)
    mutable Matrix matrix_;
    mutable bool matrixKept_ = false;
    // A container's extent is kept (in Sprite); when it is not, neither is any container's above it.
    mutable bool extentKept_ = false;
    Signal<> addedToStage_;
    Signal<> removedFromStage_;
};

/// The axis-aligned box around a rectangle carried through a transform.
Rect transformBox(const Rect& r, const Matrix& m);

/// Multiplies two 0xRRGGBB colours channel by channel.
std::uint32_t multiplyRgb(std::uint32_t a, std::uint32_t b);

}  // namespace eng
