/*
 * Keeps an ordered list of children together with the links back from them: each child stores its
 * parent and its own position. Every edit of the list therefore ends by repairing the positions it
 * shifted, which lets lookups go from a child straight to its slot. Adding and removing then
 * report a changed extent and, as the last step, tell the moved child whether it entered or left
 * the stage, so listeners meet a consistent tree. Drawing and hit tests walk the same list in
 * opposite directions, and the extent is kept between walks.
 */
#include "engine/display/Sprite.hpp"

#include <algorithm>
#include <stdexcept>

namespace eng {

namespace {

// Whether a child may draw anything: hidden, fully transparent and flattened ones draw nothing (a zero
// scale turns every quad below into a line).
bool drawsAnything(const DisplayObject& c) {
    return c.visible() && c.alpha() > 0 && c.scaleX() != 0 && c.scaleY() != 0;
}

}  // namespace

// Other owners may keep a child alive longer than this container, and its plain parent pointer
// would then dangle.
Sprite::~Sprite() {
    for (auto& c : children_) c->parent_ = nullptr;
}

void Sprite::addChild(std::shared_ptr<DisplayObject> child) {
    // A child already here is only moved, so its last valid index is one less than for a newcomer.
    const std::size_t n = child && child->parent_ == this ? children_.size() - 1 : children_.size();
    addChildAt(std::move(child), n);
}

void Sprite::addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
    if (!child) throw std::invalid_argument("Sprite::addChildAt: null child");
    if (child.get() == this)
        throw std::invalid_argument("Sprite::addChildAt: a container cannot hold itself");
    // Walking up from this container finds a cycle before it is made; a cycle would turn every
    // walk along the parents into an endless loop.
    for (const DisplayObject* p = this; p; p = p->parent_)
        if (p == child.get())
            throw std::invalid_argument("Sprite::addChildAt: a container cannot hold its ancestor");
    // A move within one container keeps the count, so it goes by the tighter range of
    // setChildIndex and sends no stage notice.
    if (child->parent_ == this) {
        setChildIndex(*child, index);
        return;
    }
    // The last check comes before the old parent is touched: a call that throws leaves both
    // containers as they were.
    if (index > children_.size()) throw std::out_of_range("Sprite::addChildAt: index out of range");
    // Read before the child is detached, since the answer comes from its parents.
    const bool wasOnStage = child->stage() != nullptr;
    if (child->parent_) {
        Sprite* old = child->parent_;
        auto keep = child;
        const std::size_t i = child->childIndex_;
        old->children_.erase(old->children_.begin() + static_cast<std::ptrdiff_t>(i));
        old->reindex(i);
        child->parent_ = nullptr;
        old->extentChanged();
    }
    // The move below empties the pointer, so the object is reached through this reference from
    // there on.
    DisplayObject& c = *child;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    c.parent_ = this;
    reindex(index);
    extentChanged();
    const bool onStage = stage() != nullptr;
    // Only a real change is told: a child moved between two containers on the stage hears nothing.
    if (wasOnStage != onStage) c.notifyStage(onStage);
}

// The pointer that removeChildAt returns is dropped here, so the child is destroyed when this
// container was its last owner, and the caller's reference dies with it.
void Sprite::removeChild(DisplayObject& child) {
    if (child.parent_ != this) throw std::invalid_argument("Sprite::removeChild: not a child");
    removeChildAt(child.childIndex_);
}

std::shared_ptr<DisplayObject> Sprite::removeChildAt(std::size_t index) {
    if (index >= children_.size()) throw std::out_of_range("Sprite::removeChildAt: index out of range");
    // Asked before the listeners run. The copy of the pointer taken next keeps the child alive
    // through the erase and its notice.
    const bool onStage = stage() != nullptr;
    auto child = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    reindex(index);
    child->parent_ = nullptr;
    extentChanged();
    if (onStage) child->notifyStage(false);
    return child;
}

// Taking from the end shifts no siblings, so no position needs repair.
void Sprite::removeChildren() {
    while (!children_.empty()) removeChildAt(children_.size() - 1);
}

std::size_t Sprite::getChildIndex(const DisplayObject& child) const {
    if (child.parent_ != this)
        throw std::invalid_argument("Sprite::getChildIndex: not a child of this container");
    return child.childIndex_;
}

void Sprite::swapChildren(const DisplayObject& a, const DisplayObject& b) {
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

// Neither swapping nor setChildIndex reports a changed extent: a union of boxes does not depend on
// their order.
void Sprite::swapChildrenAt(std::size_t i, std::size_t j) {
    if (i >= children_.size() || j >= children_.size())
        throw std::out_of_range("Sprite::swapChildrenAt: index");
    std::swap(children_[i], children_[j]);
    children_[i]->childIndex_ = i;
    children_[j]->childIndex_ = j;
}

// The index is the final position: in A B C D, moving A to 2 gives B C A D.
void Sprite::setChildIndex(const DisplayObject& child, std::size_t index) {
    const std::size_t from = getChildIndex(child);
    if (index >= children_.size()) throw std::out_of_range("Sprite::setChildIndex: index out of range");
    if (from == index) return;
    auto keep = children_[from];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(from));
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
    // Only the slots between the two positions shift: a move from 1 to 3 or from 3 to 1 repairs
    // from 1 on.
    reindex(std::min(from, index));
}

const std::shared_ptr<DisplayObject>& Sprite::getChildAt(std::size_t index) const {
    if (index >= children_.size()) throw std::out_of_range("Sprite::getChildAt: index out of range");
    return children_[index];
}

DisplayObject* Sprite::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

// An object counts as containing itself, because the walk starts at the object and not at its
// parent.
bool Sprite::contains(const DisplayObject& o) const {
    for (const DisplayObject* p = &o; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Sprite::reindex(std::size_t from) {
    for (std::size_t i = from; i < children_.size(); ++i) children_[i]->childIndex_ = i;
}

Rect Sprite::bounds(const DisplayObject* target) const {
    // Without children the box shrinks to this container's origin, seen from the target. Hidden
    // children do count below, unlike in drawnExtent.
    if (children_.empty()) {
        const Point p = transformationMatrixTo(target).apply({0, 0});
        return {p.x, p.y, 0, 0};
    }
    Rect r = children_.front()->bounds(target);
    for (std::size_t i = 1; i < children_.size(); ++i) r = r.united(children_[i]->bounds(target));
    return r;
}

DisplayObject* Sprite::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Backwards, so the child drawn on top answers first. The point is taken into each child's own
    // space, and the container never returns itself.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject& c = **it;
        if (!c.visible() || !c.touchable()) continue;
        if (DisplayObject* hit = c.hitTest(c.transformationMatrix().inverted().apply(local))) return hit;
    }
    return nullptr;
}

DisplayObject::Extent Sprite::drawnExtent() const {
    if (extentKept_) return extent_;
    Extent e;
    for (const auto& c : children_) {
        if (!drawsAnything(*c)) continue;  // render skips them
        const Extent in = c->extentInParent();
        // One unbounded child makes the whole container unbounded, so the rest need not be asked.
        if (!in.bounded) {
            e = {.bounded = false};
            break;
        }
        if (!in.any) continue;
        e.box = e.any ? e.box.united(in.box) : in.box;
        e.any = true;
    }
    // Kept even when nothing is drawn, so an empty result is not worked out again either.
    extent_ = e;
    extentKept_ = true;
    ++extentCount_;
    return e;
}

void Sprite::render(Renderer& renderer, const RenderState& parentState) {
    const RenderState state = childState(parentState);
    if (state.alpha <= 0) return;
    // The root draws whatever it holds; a container wholly off what may be drawn is skipped whole.
    if (parent_ && whollyOutside(renderer, state.matrix)) return;
    for (const auto& c : children_)
        if (drawsAnything(*c)) c->render(renderer, state);
}

namespace {

using Children = std::vector<std::shared_ptr<DisplayObject>>;

// Emptied lists of earlier walks, one per nesting level, so a steady walk allocates nothing. Never freed: a
// sprite may still be walked while statics are torn down.
std::vector<Children>& spareLists() {
    static auto* lists = new std::vector<Children>();
    return *lists;
}

}  // namespace

void Sprite::notifyStage(bool added) {
    DisplayObject::notifyStage(added);
    if (children_.empty()) return;
    // Children may be removed by the listeners: walk a snapshot that keeps them alive.
    auto& spare = spareLists();
    // Each nesting level takes its own list out of the pool, so a walk started by a listener
    // cannot overwrite this one.
    Children snapshot;
    if (!spare.empty()) {
        snapshot = std::move(spare.back());
        spare.pop_back();
    }
    // Copying the pointers also leaves the walk untouched when a listener changes children_.
    snapshot.assign(children_.begin(), children_.end());
    for (const auto& c : snapshot)
        if (c->parent_ == this) c->notifyStage(added);
    // Emptied before it goes back, or the pool would keep removed children alive; the capacity
    // stays for the next walk.
    snapshot.clear();
    spareLists().push_back(std::move(snapshot));
}

}  // namespace eng
