/*
 * Works out where a display object lies, what it covers and what state it draws with. The matrix
 * and the extents are kept between uses, so a change must go through moved() or extentChanged(),
 * which mark them stale here and up the parent chain. Conversions between objects multiply
 * matrices up to the root and, for a target, back down through an inverse. Culling and sizing
 * build on the same matrices.
 */
#include "engine/display/DisplayObject.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/Renderer.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"

namespace eng {

namespace {

// transformBox for extents, where a box only needs to hold what is drawn: not turned, two corners give it.
Rect extentThrough(const Rect& r, const Matrix& m) {
    if (m.b != 0 || m.c != 0) return transformBox(r, m);
    const double x0 = m.a * r.x + m.tx, x1 = m.a * r.right() + m.tx;
    const double y0 = m.d * r.y + m.ty, y1 = m.d * r.bottom() + m.ty;
    // A negative scale swaps the edges: x from 0 to 10 at scale -2 gives -20 to 0, so the smaller
    // one is the left.
    const double l = std::min(x0, x1), t = std::min(y0, y1);
    return {l, t, std::max(x0, x1) - l, std::max(y0, y1) - t};
}

}  // namespace

// Takes the upright box around the four moved corners; for a turned rectangle that box is larger
// than the shape itself.
Rect transformBox(const Rect& r, const Matrix& m) {
    const Point c[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.bottom()}),
                        m.apply({r.x, r.bottom()})};
    double l = c[0].x, t = c[0].y, rr = c[0].x, b = c[0].y;
    for (const Point& p : c) {
        l = std::min(l, p.x), t = std::min(t, p.y), rr = std::max(rr, p.x), b = std::max(b, p.y);
    }
    return {l, t, rr - l, b - t};
}

std::uint32_t multiplyRgb(std::uint32_t a, std::uint32_t b) {
    if (a == 0xFFFFFF) return b;
    if (b == 0xFFFFFF) return a;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        // Adding 127 rounds to the nearest value: 128 * 129 / 255 is 64.75 and gives 65, where
        // plain division would give 64.
        out |= ((ca * cb + 127) / 255) << shift;
    }
    return out;
}

void DisplayObject::setAlpha(double v) {
    const bool wasShown = alpha_ > 0;
    // NaN is caught first because std::clamp would let it through: its comparisons with NaN are
    // false.
    alpha_ = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
    // A fully transparent object draws nothing, so its container's extent leaves it out.
    if (wasShown != (alpha_ > 0)) moved();
}

void DisplayObject::setVisible(bool v) {
    if (v != visible_) visible_ = v, moved();
}

// For a change in what the object itself covers: its own extent goes stale as well as those above
// it.
void DisplayObject::extentChanged() {
    extentKept_ = false;
    // Stops at the first container that keeps no extent: none above it keeps one either.
    for (DisplayObject* p = parent_; p && p->extentKept_; p = p->parent_) p->extentKept_ = false;
}

// The object's own extent stays kept, as it is in local coordinates and a move does not alter it.
void DisplayObject::moved() {
    matrixKept_ = false;
    for (DisplayObject* p = parent_; p && p->extentKept_; p = p->parent_) p->extentKept_ = false;
}

// False is the cautious answer, given when the drawable area or the extent is unknown. An object
// with nothing to draw counts as outside.
bool DisplayObject::whollyOutside(const Renderer& renderer, const Matrix& toStage) const {
    const std::optional<Rect> area = renderer.drawableArea();
    if (!area) return false;
    const Extent e = drawnExtent();
    if (!e.bounded) return false;
    if (!e.any) return true;
    const Rect b = extentThrough(e.box, toStage);
    // A pixel of slack, so rounding never hides what pokes a pixel in. NaN compares false: drawn.
    constexpr double kSlack = 1;
    return b.right() + kSlack <= area->x || b.bottom() + kSlack <= area->y || b.x - kSlack >= area->right() ||
           b.y - kSlack >= area->bottom();
}

DisplayObject::Extent DisplayObject::extentInParent() const {
    Extent e = drawnExtent();
    if (e.any && e.bounded) e.box = extentThrough(e.box, transformationMatrix());
    return e;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // Null while the topmost ancestor is not a Stage, that is, while the object is not attached to
    // one.
    return const_cast<Stage*>(dynamic_cast<const Stage*>(o));
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(*this);
}

void DisplayObject::keepMatrix() const {
    Matrix m;
    if (rotation_ == 0) {
        m = {scaleX_, 0, 0, scaleY_, x_, y_};
    } else {
        const double cs = std::cos(rotation_), sn = std::sin(rotation_);
        m = {cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_};
    }
    // Shifts the matrix so that the pivot lands on (x_, y_): with x 100, scale 2 and pivot 10, tx
    // is 80, and local 10 maps to 2 * 10 + 80 = 100.
    if (pivotX_ != 0 || pivotY_ != 0) {
        m.tx = x_ - m.a * pivotX_ - m.c * pivotY_;
        m.ty = y_ - m.b * pivotX_ - m.d * pivotY_;
    }
    matrix_ = m;
    matrixKept_ = true;
}

namespace {
// Each step appends the parent's matrix after the child's; the reverse order would apply the outer
// transform first.
Matrix toRoot(const DisplayObject* o) {
    Matrix m;
    for (; o; o = o->parent()) m = m.concat(o->transformationMatrix());
    return m;
}
}  // namespace

// A null target means the root's outer coordinates. Otherwise the way leads through the root, so
// both objects must share one for the result to mean anything.
Matrix DisplayObject::transformationMatrixTo(const DisplayObject* target) const {
    if (target == this) return {};
    if (target == parent_) return transformationMatrix();
    Matrix m = toRoot(this);
    if (target) m = m.concat(toRoot(target).inverted());
    return m;
}

Point DisplayObject::localToGlobal(Point local) const {
    return toRoot(this).apply(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return toRoot(this).inverted().apply(global);
}

Rect DisplayObject::bounds(const DisplayObject* target) const {
    return transformBox(localBounds(), transformationMatrixTo(target));
}

Rect DisplayObject::bounds() const {
    return bounds(parent_);
}

void DisplayObject::setWidth(double w) {
    // Scales by the ratio to the present width: 50 at scale 2, set to 100, gives scale 4. A width
    // of 0 has no ratio, so the scale stays as it is.
    const double now = width();
    if (now != 0) setScaleX(scaleX_ * (w / now));
}

void DisplayObject::setHeight(double h) {
    const double now = height();
    if (now != 0) setScaleY(scaleY_ * (h / now));
}

// The point must already be in this object's own coordinates.
DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    return localBounds().contains(local.x, local.y) ? this : nullptr;
}

// The parent's state must be complete before this runs: alphas multiply, so 0.5 inside 0.5 draws
// at 0.25, and Auto copies the blend mode already settled above.
RenderState DisplayObject::childState(const RenderState& parentState) const {
    RenderState s;
    s.matrix = transformationMatrix().concat(parentState.matrix);
    s.alpha = parentState.alpha * alpha_;
    s.tint = multiplyRgb(parentState.tint, tint_);
    s.blendMode = blendMode_ == BlendMode::Auto ? parentState.blendMode : blendMode_;
    return s;
}

void DisplayObject::notifyStage(bool added) {
    if (added)
        addedToStage_.dispatch();
    else
        removedFromStage_.dispatch();
}

}  // namespace eng
