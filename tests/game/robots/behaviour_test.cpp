// Behaviours that move a thing on the screen by tweens, and pieces that follow a function of time.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/PieceFunctionFollower.hpp"
#include "game/enemies/pieces/behaviours/BehaviourAppearScreen.hpp"
#include "game/enemies/pieces/behaviours/BehaviourCycle.hpp"
#include "tests/game/robots/RobotWorld.hpp"

namespace {

using game::BehaviourCycle;
using game::Piece;
using game::Thing;
using game::Vector2D;
using robottest::RobotWorld;

constexpr double DT = RobotWorld::DT;

class Behaviours : public ::testing::Test {
  protected:
    Behaviours() {
        // With the camera off the origin, a behaviour that mixed up world and screen coordinates
        // would miss the expected points.
        world.camera = {30, -500};  // screen points, not world ones
        piece = Thing::create<Piece>();
        piece->setScreenPosition(10, 10);
    }
    Vector2D screen() const { return {piece->screenX(), piece->screenY()}; }

    // Declared before the piece, so the world stands before Thing::create() runs and outlives the
    // fixture's pointer to the piece.
    RobotWorld world;
    std::shared_ptr<Piece> piece;
};

TEST_F(Behaviours, AnEndlessCycleOverOnePointGoesThereOnceThenRunsLegsFromItToItself) {
    // The first leg runs from x = 10 to 100, so a linear tween stands at 10 + 90 / 2 = 55 after
    // half of its 0.5 s.
    auto cycle = BehaviourCycle::make(true, {{100, 50}}, 0.5, "linear");
    cycle->startBehaviour(*piece);
    world.runFor(0.25);
    EXPECT_NEAR(piece->screenX(), 55, 1e-9) << "halfway along the first leg, on the screen";
    world.runFor(0.25);
    EXPECT_EQ(screen(), Vector2D(100, 50));
    for (int leg = 0; leg < 4; ++leg) {
        world.runFor(0.5);
        EXPECT_EQ(screen(), Vector2D(100, 50));
        // With a single point the index wraps back to 0 after each leg, and the list keeps its one
        // entry.
        EXPECT_EQ(cycle->indexSettingOffTo(), 0);
    }
    EXPECT_TRUE(cycle->running());
    EXPECT_EQ(cycle->destinations()->size(), 1u);
}

TEST_F(Behaviours, AOneWayCycleVisitsItsPointsInOrderAndStopsAtTheLast) {
    const std::vector<Vector2D> points = {{20, 80}, {140, 80}, {80, 200}};
    // No easing is named here, so the positions are checked only at the end of each leg, where the
    // piece must stand on the point.
    auto cycle = BehaviourCycle::make(false, points, 0.5);
    cycle->startBehaviour(*piece);
    for (const auto& p : points) {
        world.runFor(0.5);
        EXPECT_NEAR(piece->screenX(), p.x, 1e-9);
        EXPECT_NEAR(piece->screenY(), p.y, 1e-9);
        // The index stays 0 where an endless cycle's would count up; a one-way cycle uses its list
        // up instead and ends with no list.
        EXPECT_EQ(cycle->indexSettingOffTo(), 0);
    }
    world.runFor(1);
    EXPECT_EQ(screen(), points.back()) << "it stays at the last point";
    EXPECT_FALSE(cycle->destinations().has_value()) << "the list is used up";
    EXPECT_FALSE(cycle->running());
}

TEST_F(Behaviours, TheIndexOfAnEndlessCycleCountsRoundItsPoints) {
    auto cycle = BehaviourCycle::make(true, {{0, 0}, {50, 0}, {50, 50}}, 0.25);
    cycle->startBehaviour(*piece);
    std::vector<int> seen;
    for (int leg = 0; leg < 5; ++leg) {
        // Read before the leg runs, so it names the point the piece is about to head for; the
        // fourth leg wraps from 2 back to 0.
        seen.push_back(cycle->indexSettingOffTo());
        world.runFor(0.25);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(Behaviours, FinishingMidLegLeavesTheThingWhereItIs) {
    auto cycle = BehaviourCycle::make(true, {{110, 10}, {10, 10}}, 1, "linear");
    cycle->startBehaviour(*piece);
    world.runFor(0.5);
    const Vector2D there = screen();
    EXPECT_NEAR(there.x, 60, 1e-9);
    // Drops the points and stops the running leg. The piece stands at 10 + 100 / 2 = 60 by then,
    // and the 2 s that follow would be time for two more legs.
    cycle->finishBehaviour();
    world.runFor(2);
    EXPECT_EQ(screen(), there);
    EXPECT_FALSE(cycle->destinations().has_value());
}

TEST_F(Behaviours, ADroppedEndlessCycleKeepsMovingItsThingUntilTheThingIsRemoved) {
    // Watches the cycle without owning it, so the checks below can tell when the last owner has
    // gone.
    std::weak_ptr<BehaviourCycle> weak;
    {
        // The test's only owning pointer ends with this block; from there on the running legs
        // alone keep the cycle alive.
        auto cycle = BehaviourCycle::make(true, {{110, 10}, {10, 10}}, 0.5, "linear");
        cycle->startBehaviour(*piece);
        weak = cycle;
    }
    world.runFor(0.5);
    EXPECT_NEAR(piece->screenX(), 110, 1e-9);
    world.runFor(0.5);
    EXPECT_NEAR(piece->screenX(), 10, 1e-9) << "the legs go on";
    ASSERT_FALSE(weak.expired());
    // The fixture still holds the piece, so the cycle must end because the piece was killed and
    // removed, not because its memory was freed.
    piece->kill();
    world.runFor(1);
    EXPECT_TRUE(weak.expired()) << "the legs end with the thing";
}

TEST_F(Behaviours, AppearScreenGlidesLinearlyToItsPointAndIsDoneAtTheStart) {
    // After 1 s of 2, x is 10 + 80 / 2 = 50 and y is 10 + 120 / 2 = 70. Being done at the start
    // means that finishing has nothing left to stop.
    game::BehaviourAppearScreen appear(90, 130, 2);
    EXPECT_TRUE(appear.isOnlyStart());
    appear.startBehaviour(*piece);
    world.runFor(1);
    EXPECT_NEAR(piece->screenX(), 50, 1e-9);
    EXPECT_NEAR(piece->screenY(), 70, 1e-9);
    appear.finishBehaviour();  // does not stop the glide
    world.runFor(1.5);
    EXPECT_EQ(screen(), Vector2D(90, 130));
}

/// A follower whose function stands still after its start.
class StillFollower final : public game::PieceFunctionFollower {
  public:
    StillFollower(Key key, double x, double y) : PieceFunctionFollower(key, {.x = x, .y = y}) {}

  protected:
    void initThing() override {
        PieceFunctionFollower::initThing();
        // Set after the base's initThing(), so nothing done there can undo it.
        rotationFollowsMovement = true;
    }
    // The same offset for every time makes each step zero, the case in which movement gives no
    // direction.
    void followedFunction(double, double, Vector2D& result) override { result = {}; }
};

/// The base function turned by the direction.
class Turning final : public game::PieceFunctionFollower {
  public:
    // Leaves followedFunction() alone, so it is the base's own function that gets turned by dir,
    // in degrees.
    Turning(Key key, double x, double y, double dir, double t)
        : PieceFunctionFollower(key, {.x = x, .y = y, .startDir = dir, .startTime = t}) {}

  protected:
    void initThing() override {
        PieceFunctionFollower::initThing();
        rotationFollowsMovement = true;
    }
};

TEST(PieceFunctionFollower, TheBaseFallTurnedByTheDirectionFromTheStartingPointOnTheScreen) {
    RobotWorld world;
    world.camera = {0, -300};
    struct Case {
        double dir, startTime, dx, dy;
    };
    // After one frame: 10 px/s along the heading for the start time plus that frame.
    const double d = 10 * (2 + DT);
    // Heading 0 is down and the angle grows clockwise on the screen: 90 is left, 180 up, 270
    // right. A start time of 2 makes the first frame jump by 20 px plus that frame's share.
    const Case cases[] = {
        {0, 2, 0, d},  // down the screen
        {90, 2, -d, 0},
        {180, 0, 0, -10 * DT},
        {270, 0, 10 * DT, 0},
    };
    for (const auto& c : cases) {
        auto f = Thing::create<Turning>(80, 100, c.dir, c.startTime);
        // The start time has no effect on the position until the first tick.
        EXPECT_NEAR(f->screenX(), 80, 1e-9);
        EXPECT_EQ(f->rotation(), c.dir) << "facing its heading before it moves";
        world.tick();
        EXPECT_NEAR(f->screenX() - 80, c.dx, 1e-9) << c.dir;
        EXPECT_NEAR(f->screenY() - 100, c.dy, 1e-9) << c.dir;
        EXPECT_NEAR(f->currentTime(), c.startTime + DT, 1e-12);
        f->kill();
    }
}

TEST(PieceFunctionFollower, RotationFollowsTheStepAndAZeroStepGivesNinety) {
    RobotWorld world;
    auto still = Thing::create<StillFollower>(50, 50);
    world.tick();
    EXPECT_EQ(still->rotation(), 90);
    // The rotation is the heading plus 180, wrapped at 360: 270 + 180 = 450 gives 90. A zero step
    // thus gives the same 90 as a step to the right.
    const struct { double dir, rotation; } cases[] = {{0, 180}, {90, 270}, {270, 90}, {180, 0}};
    for (const auto& c : cases) {
        auto f = Thing::create<Turning>(80, 100, c.dir, 0);
        world.tick();
        EXPECT_NEAR(f->rotation(), c.rotation, 1e-9) << c.dir;
        f->kill();
    }
}

}  // namespace
