/*
 * Checks how overlay nodes are linked, moved and told about their stage. A node has one parent at
 * a time, so adding it elsewhere takes it out of its old place. Joining or leaving a stage is
 * reported to the whole subtree, while a move within one stage is silent. Only the tree's
 * structure and events are tested; nothing is drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device/OverlayLayer.hpp"
#include "engine/device/OverlayRect.hpp"
#include "engine/device/OverlayStage.hpp"

using namespace eng;

namespace {

// Every call makes a new node, since the tests tell nodes apart by identity and not by looks.
std::shared_ptr<OverlayRect> rect() {
    return std::make_shared<OverlayRect>(1, 1, 0xFFFFFF);
}

}  // namespace

TEST(OverlayTree, ChildrenKeepTheirOrder) {
    OverlayLayer layer;
    auto a = rect(), b = rect(), c = rect();
    layer.add(a);
    layer.add(b);
    // Inserting at 0 shifts a and b up by one.
    layer.addAt(c, 0);
    EXPECT_EQ(layer.childIndex(*c), 0u);
    EXPECT_EQ(layer.childIndex(*a), 1u);
    EXPECT_EQ(layer.childIndex(*b), 2u);
    // Re-adding moves to the top; addAt may target the last index of the moved child.
    layer.add(c);
    EXPECT_EQ(layer.childAt(2), c);
    // With c taken out two children remain, so index 2 is the end and still valid.
    layer.addAt(c, 2);
    EXPECT_EQ(layer.childAt(2), c);
    EXPECT_EQ(layer.numChildren(), 3u);
    // Three children allow a new one at index 0 to 3; 4 would leave a gap.
    EXPECT_THROW(layer.addAt(rect(), 4), std::out_of_range);

    OverlayLayer other;
    other.add(a);
    EXPECT_EQ(a->parent(), &other);
    EXPECT_EQ(layer.numChildren(), 2u);
    EXPECT_FALSE(layer.remove(*a));
    EXPECT_TRUE(other.remove(*a));
    EXPECT_EQ(a->parent(), nullptr);
    // The result is empty for a node that is not a child, which differs from index 0.
    EXPECT_FALSE(layer.childIndex(*a));
}

TEST(OverlayTree, ANodeCannotHoldItsAncestor) {
    auto outer = std::make_shared<OverlayLayer>();
    auto inner = std::make_shared<OverlayLayer>();
    outer->add(inner);
    EXPECT_THROW(inner->add(outer), std::invalid_argument);
    EXPECT_THROW(inner->add(inner), std::invalid_argument);
    // The refused adds must leave the existing link as it was.
    EXPECT_EQ(inner->parent(), outer.get());
}

TEST(OverlayTree, StageEventsFireWhenASubtreeJoinsOrLeavesTheStage) {
    OverlayStage stage(320, 480);
    auto layer = std::make_shared<OverlayLayer>();
    auto window = std::make_shared<OverlayLayer>();
    auto box = rect();
    window->add(box);
    std::vector<std::string> log;
    double seenWidth = 0;
    box->addedToStage.add([&] {
        log.push_back("box+");
        // The handler reads the stage, so the stage must be set before the event fires.
        seenWidth = box->stage()->width();
    });
    box->removedFromStage.add([&] { log.push_back("box-"); });
    window->addedToStage.add([&] { log.push_back("window+"); });

    layer->add(window);  // not on a stage yet
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(box->stage(), nullptr);
    stage.add(layer);
    // Parents hear of the arrival before their children.
    EXPECT_EQ((std::vector<std::string>{"window+", "box+"}), log);
    EXPECT_EQ(seenWidth, 320);
    EXPECT_EQ(box->stage(), &stage);

    // Moving within the same stage is not a new arrival.
    log.clear();
    stage.add(window);
    EXPECT_TRUE(log.empty());
    window->removeFromParent();
    // Only box listens for removal, hence one entry.
    EXPECT_EQ((std::vector<std::string>{"box-"}), log);
    EXPECT_EQ(box->stage(), nullptr);
}

TEST(OverlayTree, ResizeTellsTheLayers) {
    OverlayStage stage(160, 240);
    int calls = 0;
    stage.resized.add([&] { ++calls; });
    stage.resize(160, 240);
    stage.resize(480, 800);
    // The first resize repeats the current size and must not fire.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stage.width(), 480);
    EXPECT_EQ(stage.height(), 800);
}
