/*
 * Keeps a tree of positioned nodes and walks it for drawing and for pointer hits. Strong
 * references run down through children_ and a raw parent_ pointer runs up, and each change to the
 * tree must update both. Whether a node is on a stage is not stored but found by climbing to the
 * root, so attach and detachAt compare or read it around the change to decide which signals to
 * fire. Drawing goes from the bottom child to the top one, hit testing the other way.
 */
#include "engine/device/OverlayNode.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/device/OverlayStage.hpp"
#include "engine/display/Renderer.hpp"

namespace eng {

namespace {

// Rectangles that do not meet give a zero size, never a negative one: spans 0 to 10 and 20 to 30
// give a left of 20 and a width of max(0, 10 - 20) = 0.
Rect intersect(const Rect& a, const Rect& b) {
    const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    return {l, t, std::max(0.0, std::min(a.right(), b.right()) - l),
            std::max(0.0, std::min(a.bottom(), b.bottom()) - t)};
}

}  // namespace

OverlayNode::~OverlayNode() {
    // A child can outlive its parent through a shared pointer held elsewhere, so its raw back
    // pointer must not dangle.
    for (auto& child : children_) child->parent_ = nullptr;
}

void OverlayNode::setAlpha(double v) {
    alpha_ = std::clamp(v, 0.0, 1.0);
}

void OverlayNode::add(std::shared_ptr<OverlayNode> child) {
    if (!child) return;
    // attach takes the child out before inserting it, so a child already here has one slot fewer
    // to land in: re-adding one of 3 children puts it at index 2.
    const std::size_t n = child->parent_ == this ? children_.size() - 1 : children_.size();
    attach(std::move(child), n);
}

void OverlayNode::addAt(std::shared_ptr<OverlayNode> child, std::size_t index) {
    if (!child) return;
    const std::size_t n = child->parent_ == this ? children_.size() - 1 : children_.size();
    if (index > n) throw std::out_of_range("OverlayNode::addAt: index past the children");
    attach(std::move(child), index);
}

void OverlayNode::attach(std::shared_ptr<OverlayNode> child, std::size_t index) {
    // Climbing from this node covers both the node itself and its ancestors. A cycle would make
    // stage() loop forever. The check precedes every change, so a throw leaves the tree as it was.
    for (const OverlayNode* p = this; p; p = p->parent_)
        if (p == child.get()) throw std::invalid_argument("OverlayNode::add: a node cannot hold itself");
    // Must be read while the old parent link still stands, as stage() climbs through it.
    OverlayStage* before = child->stage();
    if (OverlayNode* old = child->parent_) {
        const auto it = std::find(old->children_.begin(), old->children_.end(), child);
        old->children_.erase(it);
        child->parent_ = nullptr;
    }
    child->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    OverlayStage* after = child->stage();
    // Reordering, or moving within one stage or between trees without a stage, fires nothing.
    if (before == after) return;
    // The subtree is copied into shared pointers after the links are final, so handlers can move
    // or drop nodes without upsetting the loops. On a change of stage, all removals fire before
    // the first addition.
    std::vector<std::shared_ptr<OverlayNode>> nodes;
    collect(child, nodes);
    if (before)
        for (auto& n : nodes) n->removedFromStage.dispatch();
    if (after)
        for (auto& n : nodes) n->addedToStage.dispatch();
}

void OverlayNode::detachAt(std::size_t index) {
    // This copy keeps the child alive through the erase and the signals when the parent held the
    // last reference.
    std::shared_ptr<OverlayNode> child = children_[index];
    OverlayStage* before = child->stage();
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    if (!before) return;
    std::vector<std::shared_ptr<OverlayNode>> nodes;
    collect(child, nodes);
    for (auto& n : nodes) n->removedFromStage.dispatch();
}

bool OverlayNode::remove(const OverlayNode& child) {
    const auto i = childIndex(child);
    if (!i) return false;
    detachAt(*i);
    return true;
}

void OverlayNode::removeChildren() {
    while (!children_.empty()) detachAt(children_.size() - 1);
}

void OverlayNode::removeFromParent() {
    // The node may be destroyed by the time this call returns, so nothing after it may touch a
    // member.
    if (parent_) parent_->remove(*this);
}

std::optional<std::size_t> OverlayNode::childIndex(const OverlayNode& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child) return i;
    return std::nullopt;
}

OverlayStage* OverlayNode::stage() const {
    const OverlayNode* n = this;
    while (n->parent_) n = n->parent_;
    // The cast selects the non-const asStage overload, which lets a const node hand out a mutable
    // stage.
    return const_cast<OverlayNode*>(n)->asStage();
}

double OverlayNode::globalX() const {
    double v = 0;
    for (const OverlayNode* n = this; n; n = n->parent_) v += n->x_;
    return v;
}

double OverlayNode::globalY() const {
    double v = 0;
    for (const OverlayNode* n = this; n; n = n->parent_) v += n->y_;
    return v;
}

void OverlayNode::drawSelf(Renderer&, double, double, double) {}

void OverlayNode::render(Renderer& renderer, double ox, double oy, double parentAlpha, Clips& clips) {
    const double a = parentAlpha * alpha_;
    // A hidden or fully transparent node prunes its whole subtree, whatever the children's own
    // alpha.
    if (!visible_ || a <= 0) return;
    const double gx = ox + x_, gy = oy + y_;
    drawSelf(renderer, gx, gy, a);
    if (children_.empty()) return;
    const std::optional<Rect> clip = childClip();
    if (clip) {
        Rect r{gx + clip->x, gy + clip->y, clip->width, clip->height};
        // The renderer gets one rectangle at a time, so a nested clip must already be narrowed by
        // the enclosing one.
        if (!clips.empty()) r = intersect(r, clips.back());
        // Nothing shows through an empty clip; some renderers would read it as no clip at all.
        if (r.empty()) return;
        clips.push_back(r);
        renderer.setClip(r);
    }
    for (const auto& child : children_) child->render(renderer, gx, gy, a, clips);
    if (clip) {
        // The enclosing clip is put back so that siblings drawn later are not cut by this node's
        // rectangle.
        clips.pop_back();
        if (clips.empty())
            renderer.clearClip();
        else
            renderer.setClip(clips.back());
    }
}

// The order decides who wins: the node itself if it takes the pointer, then its children from the
// top down, then the node again as a mere blocker. Blocking is inherited, so a plain text under a
// blocking container becomes a target over its own area, even though the container is 0 x 0.
OverlayNode* OverlayNode::findTarget(double lx, double ly, bool blockedAbove) {
    if (!visible_) return nullptr;
    const bool blocked = blockedAbove || blocking_;
    // Right and bottom edges are excluded, so two nodes side by side never both claim the shared
    // edge.
    const bool inside = lx >= 0 && ly >= 0 && lx < width() && ly < height();
    // A button's children are its face: the button itself takes the pointer over its area.
    if (inside && takesPointer()) return this;
    const std::optional<Rect> clip = childClip();
    if (!clip || clip->contains(lx, ly)) {
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            OverlayNode& c = **it;
            if (OverlayNode* t = c.findTarget(lx - c.x_, ly - c.y_, blocked)) return t;
        }
    }
    if (inside && blocked) return this;
    return nullptr;
}

void OverlayNode::collect(const std::shared_ptr<OverlayNode>& node,
                          std::vector<std::shared_ptr<OverlayNode>>& out) {
    out.push_back(node);
    for (const auto& c : node->children_) collect(c, out);
}

}  // namespace eng
