/*
 * These tests pin down the display tree: how containers order and own their children, how alpha
 * and transforms pass from parent to child, which object a point hits, and when stage signals
 * fire. Each test builds a small tree by hand and checks it after each edit, so later expectations
 * depend on the edits before them. A child has one parent at a time, and its index is also its
 * drawing depth, with the last child on top. Points and alpha are combined along the parent chain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/display/Quad.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"

using namespace eng;

namespace {

// The caller keeps its own shared pointer, so a quad can still be inspected after a container has
// let it go.
std::shared_ptr<Quad> quad(const std::string& name, double w = 10, double h = 10) {
    auto q = std::make_shared<Quad>(w, h);
    q->setName(name);
    return q;
}

// Reads the children from index 0, the bottom, to the top, so one comparison checks order and
// count together.
std::vector<std::string> names(const Sprite& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.numChildren(); ++i) out.push_back(s.getChildAt(i)->name());
    return out;
}

}  // namespace

TEST(SpriteChildren, IndicesFollowEveryEdit) {
    Sprite s;
    auto a = quad("a"), b = quad("b"), c = quad("c"), d = quad("d");
    s.addChild(a);
    s.addChild(b);
    s.addChild(c);
    // Inserting at 1 shifts b and c up to 2 and 3.
    s.addChildAt(d, 1);
    EXPECT_EQ(names(s), (std::vector<std::string>{"a", "d", "b", "c"}));
    for (std::size_t i = 0; i < s.numChildren(); ++i) EXPECT_EQ(s.getChildIndex(*s.getChildAt(i)), i);

    // A swap trades slots 0 and 3 and leaves d and b where they are.
    s.swapChildren(*a, *c);
    EXPECT_EQ(names(s), (std::vector<std::string>{"c", "d", "b", "a"}));
    EXPECT_EQ(s.getChildIndex(*a), 3u);
    EXPECT_EQ(s.getChildIndex(*c), 0u);

    // Unlike a swap, this takes a out of slot 3 and puts it in at 0, so c, d and b each move up by
    // one.
    s.setChildIndex(*a, 0);
    EXPECT_EQ(names(s), (std::vector<std::string>{"a", "c", "d", "b"}));
    s.removeChild(*c);
    EXPECT_EQ(names(s), (std::vector<std::string>{"a", "d", "b"}));
    EXPECT_EQ(s.getChildIndex(*b), 2u);
    EXPECT_EQ(c->parent(), nullptr);

    // Re-adding a child moves it on top instead of duplicating it.
    s.addChild(a);
    EXPECT_EQ(names(s), (std::vector<std::string>{"d", "b", "a"}));
    for (std::size_t i = 0; i < s.numChildren(); ++i) EXPECT_EQ(s.getChildIndex(*s.getChildAt(i)), i);

    // Adding to another container moves it there.
    Sprite other;
    // b leaves s from slot 1, so a drops from index 2 to 1.
    other.addChild(b);
    EXPECT_EQ(names(s), (std::vector<std::string>{"d", "a"}));
    EXPECT_EQ(s.getChildIndex(*a), 1u);
    EXPECT_EQ(b->parent(), &other);

    a->removeFromParent();
    EXPECT_EQ(names(s), (std::vector<std::string>{"d"}));
    s.removeChildren();
    EXPECT_EQ(s.numChildren(), 0u);
}

TEST(SpriteChildren, FailedLookupsThrow) {
    Sprite s, other;
    auto a = quad("a"), stranger = quad("x");
    s.addChild(a);
    other.addChild(stranger);
    EXPECT_THROW(s.getChildIndex(*stranger), std::invalid_argument);
    EXPECT_THROW(s.swapChildren(*a, *stranger), std::invalid_argument);
    EXPECT_THROW(s.removeChild(*stranger), std::invalid_argument);
    // s holds one child, so 5 is past the end. The next check shows that the refused insert added
    // nothing at index 1.
    EXPECT_THROW(s.addChildAt(quad("y"), 5), std::out_of_range);
    EXPECT_THROW(s.getChildAt(1), std::out_of_range);
    auto inner = std::make_shared<Sprite>();
    s.addChild(inner);
    EXPECT_THROW(inner->addChild(s.getChildAt(1)), std::invalid_argument);  // itself
}

TEST(DisplayObjectAlpha, ClampedOnWriteAndMultipliedDown) {
    Quad q(1, 1);
    // NaN compares false with either bound, so it needs its own row: it must become 0 and not slip
    // through the clamp.
    for (auto [in, out] : {std::pair{1.5, 1.0}, {-0.2, 0.0}, {0.25, 0.25}, {std::nan(""), 0.0}}) {
        q.setAlpha(in);
        EXPECT_EQ(q.alpha(), out) << in;
    }
    // A "+= dt" fade stops at 1.
    q.setAlpha(0.9);
    q.setAlpha(q.alpha() + 0.5);
    EXPECT_EQ(q.alpha(), 1.0);

    Sprite parent;
    auto child = std::make_shared<Quad>(1, 1);
    parent.setAlpha(0.5);
    child->setAlpha(0.5);
    parent.addChild(child);
    RenderState root;
    // The state is handed down from the root: 1 * 0.5 for the parent, then * 0.5 for the child,
    // gives 0.25.
    const RenderState s = child->childState(parent.childState(root));
    EXPECT_DOUBLE_EQ(s.alpha, 0.25);
}

TEST(DisplayObjectTransform, PivotScaleRotationAndMirror) {
    Sprite outer;
    outer.setPosition(100, 50);
    outer.setRotation(std::numbers::pi / 2);  // clockwise: +x goes to +y
    auto inner = std::make_shared<Quad>(10, 20);
    inner->setPivotX(5);
    inner->setPivotY(10);
    inner->setScaleX(-2);  // mirrored
    outer.addChild(inner);
    // The pivot lands on the parent's origin.
    Point p = inner->localToGlobal({5, 10});
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 50, 1e-9);
    // Local +x is mirrored (-2) then turned clockwise: it points to -y globally.
    p = inner->localToGlobal({6, 10});
    // One unit right of the pivot is (1, 0). The scale makes it (-2, 0), the quarter turn (0, -2),
    // and the outer position moves that to (100, 48).
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 48, 1e-9);
    const Point back = inner->globalToLocal({100, 48});
    EXPECT_NEAR(back.x, 6, 1e-9);
    EXPECT_NEAR(back.y, 10, 1e-9);

    // Mirroring must not give a negative size: 10 * |-2| is 20 wide. Inside outer the quad spans
    // -10..10 on both axes, so the turned box starts at 100 - 10 = 90.
    const Rect b = inner->bounds(nullptr);
    EXPECT_NEAR(b.width, 20, 1e-9);
    EXPECT_NEAR(b.height, 20, 1e-9);
    EXPECT_NEAR(outer.bounds(nullptr).x, 90, 1e-9);

    // The height setter scales.
    Quad q(10, 20);
    // The native height is 20, so a height of 5 is stored as the scale 5 / 20 = 0.25.
    q.setHeight(5);
    EXPECT_DOUBLE_EQ(q.scaleY(), 0.25);
    EXPECT_DOUBLE_EQ(q.height(), 5);
}

TEST(DisplayObjectHitTest, TopMostVisibleTouchable) {
    Stage stage{{160, 240}};
    auto layer = std::make_shared<Sprite>();
    layer->setPosition(10, 10);
    stage.addChild(layer);
    auto below = quad("below", 50, 50), above = quad("above", 20, 20);
    above->setPosition(10, 10);
    layer->addChild(below);
    layer->addChild(above);

    // On the stage, below covers 10..60 and above covers 20..40, both shifted by the layer's 10.
    // The point (25, 25) lies in both and the later child wins; (15, 15) lies only in below.
    EXPECT_EQ(stage.hitTest({25, 25}), above.get());
    EXPECT_EQ(stage.hitTest({15, 15}), below.get());
    above->setVisible(false);
    EXPECT_EQ(stage.hitTest({25, 25}), below.get());
    above->setVisible(true);
    above->setTouchable(false);
    EXPECT_EQ(stage.hitTest({25, 25}), below.get());
    layer->setTouchable(false);  // a container shields its children
    // With the layer out of play the stage itself takes the hit; outside its 160 x 240 area there
    // is no target.
    EXPECT_EQ(stage.hitTest({25, 25}), &stage);
    EXPECT_EQ(stage.hitTest({-1, 5}), nullptr);
    layer->setTouchable(true);
    layer->setScale(2);  // scaled: below covers 10..110
    // At scale 1 below would end at 60, so this hit shows that the point is converted through the
    // layer's scale.
    EXPECT_EQ(stage.hitTest({105, 105}), below.get());
}

TEST(DisplayObjectStage, AddedAndRemovedSignalsReachDescendants) {
    Stage stage{{160, 240}};
    auto branch = std::make_shared<Sprite>();
    auto leaf = quad("leaf");
    // The leaf joins the branch while the branch is off stage, so its signals have to travel down
    // when the branch arrives or leaves.
    branch->addChild(leaf);
    int added = 0, removed = 0;
    leaf->addedToStage().add([&] { ++added; });
    leaf->removedFromStage().add([&] { ++removed; });
    EXPECT_EQ(leaf->stage(), nullptr);
    stage.addChild(branch);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(leaf->stage(), &stage);
    stage.addChild(branch);  // re-filing on the same stage is no new arrival
    EXPECT_EQ(added, 1);
    branch->removeFromParent();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(leaf->stage(), nullptr);
}
