/*
 * Sends touches through a TouchRouter into small display trees and checks who hears them and in
 * what order. A began picks the topmost object under the point and then bubbles through its
 * parents up to the stage, unless a listener stops it. That object holds the touch until the
 * ended, wherever the finger goes. Most tests log the listeners' calls and compare them with the
 * expected chain, while the stage's own log shows what got through unstopped. The last test maps
 * device pixels to stage points.
 */
#include <gtest/gtest.h>

#include "engine/display/SdlRenderer.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/ui/TouchBlocker.hpp"
#include "tests/engine/ui/UiFixtures.hpp"

using namespace eng;
using uifx::quad;

namespace {

class Routing : public ::testing::Test, protected uifx::Touches {
  protected:
    std::vector<std::string> log;

    // The name and the stop flag are captured by value, since the listener runs long after this
    // call returns. Listeners added this way share one log, so its order is the order of the
    // calls.
    void record(DisplayObject& o, const std::string& name, bool stop = false) {
        router.addListener(o, [this, name, stop](TouchEvent& e) {
            log.push_back(name);
            if (stop) e.stop();
        });
    }
};

}  // namespace

TEST_F(Routing, TopMostWinsAndBubblesToTheStage) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto below = quad(0, 0, 50, 50);
    auto top = quad(10, 10, 20, 20);
    outer->setPosition(5, 5);
    stage.addChild(below);
    stage.addChild(outer);
    outer->addChild(inner);
    inner->addChild(top);
    record(*below, "below");
    record(*top, "top");
    record(*inner, "inner");
    record(*outer, "outer");
    record(stage, "stage");

    // False because no listener stopped the touch. The quad's corner is at 5 + 10 = 15 on the
    // stage, as the positions of its parents add up.
    EXPECT_FALSE(began(20, 20));  // inside top (at 15..35)
    EXPECT_EQ(log, (std::vector<std::string>{"top", "inner", "outer", "stage"}));
    log.clear();
    ended(20, 20);
    began(2, 2);  // only the quad below
    // The log was cleared after the first began, so the first four entries are its ended, which
    // takes the same path, and the last two are the new began at (2, 2).
    EXPECT_EQ(log, (std::vector<std::string>{"top", "inner", "outer", "stage", "below", "stage"}));
}

TEST_F(Routing, TargetAndCurrentTargetDuringTheBubble) {
    auto box = std::make_shared<Sprite>();
    auto q = quad(0, 0, 10, 10);
    stage.addChild(box);
    box->addChild(q);
    std::vector<std::pair<DisplayObject*, DisplayObject*>> seen;
    for (DisplayObject* o : {static_cast<DisplayObject*>(q.get()), static_cast<DisplayObject*>(box.get()),
                             static_cast<DisplayObject*>(&stage)})
        router.addListener(*o, [&](TouchEvent& e) { seen.emplace_back(e.target(), e.currentTarget()); });
    began(5, 5);
    ASSERT_EQ(seen.size(), 3u);
    // The target stays the quad that was hit for the whole bubble, while the current target moves
    // up with each listener's object.
    for (const auto& s : seen) EXPECT_EQ(s.first, q.get());
    EXPECT_EQ(seen[0].second, q.get());
    EXPECT_EQ(seen[1].second, box.get());
    EXPECT_EQ(seen[2].second, &stage);
}

TEST_F(Routing, AStopKeepsEveryLaterListenerAway) {
    auto q = quad(0, 0, 10, 10);
    stage.addChild(q);
    // Listeners on one object run in the order they were added, so the stop here holds back the
    // second one on the same quad as well as the stage.
    record(*q, "first", true);
    record(*q, "second");
    EXPECT_TRUE(began(5, 5));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_TRUE(atStage.empty());
    // The ended goes to the quad that took the began, even beside it; the next touch beside it reaches the
    // stage.
    EXPECT_TRUE(ended(50, 50));
    // The ended freed the touch, so this began is hit-tested afresh and finds only the stage.
    EXPECT_FALSE(began(50, 50));
    EXPECT_EQ(atStage, std::vector<TouchPhase>{TouchPhase::Began});
}

TEST_F(Routing, ABeganKeepsItsTargetUntilTheEnded) {
    auto a = quad(0, 0, 20, 20);
    auto b = quad(40, 0, 20, 20);
    stage.addChild(a);
    stage.addChild(b);
    std::vector<std::pair<std::string, TouchPhase>> got;
    router.addListener(*a, [&](TouchEvent& e) { got.emplace_back("a", e.phase()); });
    router.addListener(*b, [&](TouchEvent& e) { got.emplace_back("b", e.phase()); });

    began(5, 5);
    EXPECT_EQ(router.capturedTarget(), a.get());
    // Quad b covers x 40 to 60, so a hit test here would find b; the captured a must hear it
    // instead.
    moved(50, 5);  // over b
    send(TouchPhase::Stationary, 50, 5);
    moved(100, 100);  // over nothing
    ended(50, 5);
    EXPECT_EQ(router.capturedTarget(), nullptr);
    hover(50, 5);  // free again: the hit object
    const std::vector<std::pair<std::string, TouchPhase>> want = {
        {"a", TouchPhase::Began}, {"a", TouchPhase::Moved}, {"a", TouchPhase::Stationary},
        {"a", TouchPhase::Moved}, {"a", TouchPhase::Ended}, {"b", TouchPhase::Hover}};
    EXPECT_EQ(got, want);
    // One for each call above: the stage ends the bubble of both quads.
    EXPECT_EQ(atStage.size(), 6u);  // nothing stopped them
}

TEST_F(Routing, ACapturedTargetTakenOffTheStageLosesTheTouch) {
    auto a = quad(0, 0, 20, 20);
    stage.addChild(a);
    int atA = 0;
    router.addListener(*a, [&](TouchEvent&) { ++atA; });
    began(5, 5);
    a->removeFromParent();
    // The point is where the quad stood, but the quad is gone, so the ended goes to the stage
    // alone and atA stays at the began's 1.
    ended(5, 5);
    EXPECT_EQ(atA, 1);
    EXPECT_EQ(atStage, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(Routing, HiddenAndUntouchableObjectsAreSkipped) {
    struct Case {
        const char* what;
        bool visible, touchable, parentTouchable;
        const char* want;  // who hears a touch at the overlap first
    };
    const Case cases[] = {
        {"plain", true, true, true, "top"},
        {"hidden", false, true, true, "below"},
        {"untouchable", true, false, true, "below"},
        {"parent untouchable", true, true, false, "below"},
    };
    for (const Case& c : cases) {
        // Each case gets its own stage and router, so no objects or captured touch carry over from
        // the one before.
        uifx::Touches t;
        auto below = quad(0, 0, 30, 30);
        auto holder = std::make_shared<Sprite>();
        auto top = quad(0, 0, 30, 30);
        t.stage.addChild(below);
        t.stage.addChild(holder);
        holder->addChild(top);
        top->setVisible(c.visible);
        top->setTouchable(c.touchable);
        // An untouchable parent takes its children out of the hit test too, even when the child
        // itself is touchable.
        holder->setTouchable(c.parentTouchable);
        std::string first;
        t.router.addListener(*below, [&](TouchEvent&) {
            if (first.empty()) first = "below";
        });
        t.router.addListener(*top, [&](TouchEvent&) {
            if (first.empty()) first = "top";
        });
        t.began(10, 10);
        EXPECT_EQ(first, c.want) << c.what;
    }
}

TEST_F(Routing, TouchesBesideEveryObjectReachTheStage) {
    stage.addChild(quad(0, 0, 10, 10));
    // The point lies outside the 160 x 240 stage; a touch that hits no object still has the stage
    // as its target.
    began(-20, 300);  // in a letterbox bar
    ended(-20, 300);
    EXPECT_EQ(atStage, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(Routing, ListenersDieWithTheirObjects) {
    auto token = std::make_shared<int>(0);
    auto q = quad(0, 0, 10, 10);
    stage.addChild(q);
    // The listener holds a copy of the token, so the token's use count shows whether the router
    // still keeps the listener.
    router.addListener(*q, [token](TouchEvent&) { ++*token; });
    EXPECT_EQ(router.numListeners(*q), 1u);
    began(5, 5);
    EXPECT_EQ(*token, 1);
    stage.removeChild(*q);
    q.reset();
    // The quad held this touch and no longer exists, so the router must cope with a captured
    // target that has died.
    ended(5, 5);
    EXPECT_EQ(token.use_count(), 1);  // the side table let go of the listener

    // A new object at a reused address starts without listeners.
    auto fresh = quad(0, 0, 10, 10);
    stage.addChild(fresh);
    EXPECT_EQ(router.numListeners(*fresh), 0u);
}

TEST_F(Routing, ListenersMayRemoveThemselvesAndTheTarget) {
    auto q = quad(0, 0, 10, 10);
    stage.addChild(q);
    TouchRouter::Id self = 0;
    int calls = 0;
    // The id is captured by reference because it is only known once addListener returns; by the
    // time a touch arrives it has been set.
    self = router.addListener(*q, [&](TouchEvent&) {
        ++calls;
        router.removeListener(self);
        q->removeFromParent();
        q.reset();  // the router keeps the chain alive for this dispatch
    });
    int second = 0;
    const TouchRouter::Id other = router.addListener(*q, [&](TouchEvent&) { ++second; });
    began(5, 5);
    EXPECT_EQ(calls, 1);
    // The second listener still runs, and the stage still hears the touch: removing the first
    // listener and the quad in the middle of a dispatch does not cut the chain short.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(atStage.size(), 1u);
    EXPECT_FALSE(router.removeListener(self));
    EXPECT_FALSE(router.removeListener(other));  // went with its object
}

TEST_F(Routing, ATouchBlockerSwallowsWhatFallsOnIt) {
    auto world = quad(0, 0, 160, 240);
    int atWorld = 0;
    router.addListener(*world, [&](TouchEvent&) { ++atWorld; });
    stage.addChild(world);
    auto popup = std::make_shared<TouchBlocker>(160, 240);
    // Added after the world, so it lies on top, and it covers the whole stage.
    stage.addChild(popup);
    tap(80, 120);
    EXPECT_EQ(atWorld, 0);
    EXPECT_TRUE(atStage.empty());
    popup->removeFromParent();
    tap(80, 120);
    // The began and the ended of the second tap; the first tap added nothing.
    EXPECT_EQ(atWorld, 2);
}

TEST(RoutingInput, DevicePixelsMapThroughTheLetterbox) {
    // The smaller of 400 / 160 = 2.5 and 480 / 240 = 2 sets the scale. The stage is then 320 px
    // wide, which leaves 80 px to share between the two bars.
    auto renderer =
        SdlRenderer::createHeadless({160, 240}, 400, 480);  // scale 2, bars of 40 px at both sides
    EXPECT_EQ(TouchRouter::stagePoint(*renderer, 40, 0), (Point{0, 0}));
    EXPECT_EQ(TouchRouter::stagePoint(*renderer, 200, 240), (Point{80, 120}));
    // Points in a bar or past the edge are not clamped: (10 - 40) / 2 = -15 and 481 / 2 = 240.5.
    EXPECT_EQ(TouchRouter::stagePoint(*renderer, 10, 481), (Point{-15, 240.5}));
}
