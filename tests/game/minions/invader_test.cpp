// The invader formation: its rows, its march of steps and drops, its shots from the lowest robot of a column,
// the retreat at the limit line, its end and the wave award.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/enemies/minions/SpaceRoboto.hpp"
#include "game/enemies/minions/SpaceTrespassers.hpp"
#include "game/factories/Factories.hpp"
#include "game/levels/Wave.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"
#include "tests/game/minions/MinionWorld.hpp"

namespace {

using game::SpaceRoboto;
using game::SpaceTrespassers;
using game::Thing;
using miniontest::MinionWorld;

constexpr int SECOND = 64;
/// 48 frames are exactly 0.75 s, which a step waits to exceed.
constexpr int STEP_FRAMES = 49;

std::shared_ptr<SpaceTrespassers> formationAt(double screenX, double screenY, int width = 6, int height = 4) {
    auto f = Thing::create<SpaceTrespassers>(width, height);
    f->setScreenPosition(screenX, screenY);
    return f;
}

std::size_t shotsFired() {
    return game::Factories::smallPlasmaShotFactory->objectPool()->numDraws();
}

void killAll(SpaceTrespassers& f, bool reward) {
    for (int c = 0; c < f.columns(); ++c)
        for (int r = 0; r < f.rows(); ++r)
            if (auto* robot = f.robot(c, r)) robot->die(reward);
}

TEST(Invaders, SixByFourRobotsInRowsOfTypesTwoTwoOneZero) {
    MinionWorld world;
    auto f = formationAt(20, 0);
    ASSERT_EQ(f->livingRobots(), 24);
    const int types[] = {2, 2, 1, 0};
    for (int c = 0; c < 6; ++c) {
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            const auto* robot = f->robot(c, r);
            ASSERT_TRUE(robot);
            EXPECT_EQ(robot->type(), types[r]);
            EXPECT_EQ(robot->pointsForKill(), 10 + 10 * types[r]);
            EXPECT_DOUBLE_EQ(robot->life(), 5);
            EXPECT_DOUBLE_EQ(robot->x() - f->x(), 20 * c);
            EXPECT_DOUBLE_EQ(robot->y() - f->y(), 20 * r);
            EXPECT_EQ(robot->group(), f->group());
        }
    }
    EXPECT_FALSE(f->isInGame());
    EXPECT_EQ(f->wave()->enemies, 24);
    EXPECT_TRUE(f->wave()->awardable);
}

TEST(Invaders, ItComesToViewAndMarchesInStepsAndDropsAtTheEdges) {
    MinionWorld world;
    auto f = formationAt(0, -300);
    EXPECT_DOUBLE_EQ(f->targetX(), 20);
    world.tickFor(SECOND / 4);
    EXPECT_DOUBLE_EQ(f->screenX(), 20) << "there after 0.2 s at 100 px/s";

    struct Step {
        double targetX;
        bool goingRight, downNext;
    };
    // The rightmost robot lies 100 px right of the origin: the origin may go to 160 - 10 - 100 = 50 at most,
    // and to 10 on the left.
    const std::vector<Step> steps = {
        {35, true, false}, {50, true, true},  {50, false, false}, {35, false, false}, {20, false, false},
        {10, false, true}, {10, true, false}, {25, true, false},  {40, true, false},  {50, true, true},
    };
    world.tickFor(STEP_FRAMES - SECOND / 4);
    double droppedTo = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_DOUBLE_EQ(f->targetX(), steps[i].targetX);
        EXPECT_EQ(f->goingRight(), steps[i].goingRight);
        EXPECT_EQ(f->moveDownNext(), steps[i].downNext);
        if (i == 2) {
            // The first drop stops the descent 15 px below where the origin then was, about -75.
            EXPECT_NEAR(f->targetY(), -60, 5);
            droppedTo = f->targetY();
        }
        if (i == 6) {
            EXPECT_DOUBLE_EQ(f->targetY(), droppedTo + 15);
        }
        world.tickFor(STEP_FRAMES - 1);
    }
    EXPECT_DOUBLE_EQ(f->targetY(), droppedTo + 30) << "15 px down at every drop";
    EXPECT_FALSE(f->running());
}

TEST(Invaders, NoDelayMakesOneStepAnUpdate) {
    MinionWorld world;
    auto f = formationAt(0, 0);
    f->moveDelay = 0;
    world.tick();
    EXPECT_DOUBLE_EQ(f->targetX(), 15);
    world.tick();
    EXPECT_DOUBLE_EQ(f->targetX(), 100 * MinionWorld::DT + 15);
}

TEST(Invaders, OnceASecondTheLowestLivingRobotOfAColumnFires) {
    MinionWorld world;
    auto f = formationAt(70, 20, 1, 4);
    world.tickFor(SECOND);
    EXPECT_EQ(shotsFired(), 0u) << "a second is not yet over one";
    world.tick();
    ASSERT_EQ(shotsFired(), 1u);
    auto shot = world.live<game::ProjectileSmallPlasmaShot>().back();
    EXPECT_NEAR(shot->x(), f->robot(0, 3)->x(), 1e-9);
    EXPECT_NEAR(shot->y(), f->robot(0, 3)->y(), 2);
    EXPECT_DOUBLE_EQ(shot->direction, 0) << "straight down";

    f->robot(0, 3)->die(true);
    world.tickFor(SECOND);
    ASSERT_EQ(shotsFired(), 2u);
    EXPECT_NEAR(world.live<game::ProjectileSmallPlasmaShot>().back()->y(), f->robot(0, 2)->y(), 2);

    killAll(*f, true);
    world.tickFor(SECOND);
    EXPECT_EQ(shotsFired(), 2u) << "an empty column forfeits its shot";
}

TEST(Invaders, AtTheLimitLineTheyGatherAtTheCentreAndDropOut) {
    MinionWorld world;
    // Eight rows: the lowest robot lies 140 px below the origin, past the line at the first drop.
    auto f = formationAt(20, 0, 6, 8);
    // Steps at frames 49, 97 and 145: right, right to the limit, the drop.
    world.tickFor(3 * STEP_FRAMES - 3);
    EXPECT_FALSE(f->running());
    world.tick();
    EXPECT_TRUE(f->running());
    EXPECT_DOUBLE_EQ(f->totalWidth(), 100);
    EXPECT_DOUBLE_EQ(f->screenX(), 50 - 200 * MinionWorld::DT) << "toward the centre at 200 px/s at once";
    const int gathered = world.tickUntil([&] { return f->quitting(); }, 20);
    EXPECT_EQ(gathered, 6) << "20 px at 200 px/s: 7 frames with the first";
    EXPECT_LE(f->screenX(), 30);
    const double y = f->y();
    world.tickFor(SECOND);
    EXPECT_NEAR(f->y() - y, 100, 1e-9);
    EXPECT_LE(f->screenX(), 30) << "no more sideways";

    ASSERT_GT(world.tickUntil([&] { return f->killed(); }, 10 * SECOND), 0) << "removed below the view";
    EXPECT_EQ(f->livingRobots(), 0);
    EXPECT_TRUE(world.scores.empty()) << "the robots go without points";
    EXPECT_EQ(f->wave()->timesPaid(), 0);
}

// The line is crossed when the lowest robot, one drop further and half a slot lower, would pass 150 px: a
// lowest robot at 125 px drops once more (to 147.5), one at 130 px runs (152.5).
TEST(Invaders, TheLimitLineLiesWhereTheLowestRobotsNextDropWouldPassIt) {
    struct Case {
        int rows;
        double lastLowest;  // where the lowest robot stood at the last drop
        double lastTarget;  // the origin's target after it
    };
    for (const auto& c : {Case{5, 125, 60}, Case{6, 115, 30}}) {
        SCOPED_TRACE(c.rows);
        MinionWorld world;
        auto f = formationAt(20, 0, 6, c.rows);
        double target = 0, lowestAtDrop = 0;
        for (int i = 0; i < 40 * STEP_FRAMES && !f->running(); ++i) {
            const double lowest = f->robot(0, c.rows - 1)->screenY();
            world.tick();
            if (f->targetY() != target) target = f->targetY(), lowestAtDrop = lowest;
        }
        ASSERT_TRUE(f->running());
        EXPECT_DOUBLE_EQ(target, c.lastTarget);
        EXPECT_DOUBLE_EQ(lowestAtDrop, c.lastLowest);
        EXPECT_GT(f->robot(0, c.rows - 1)->screenY() + 22.5, 150) << "past the line at the run";
    }
}

TEST(Invaders, AllKilledPaysTheAwardAndTheFormationEndsAtItsNextSidewaysStep) {
    for (bool everyone : {true, false}) {
        SCOPED_TRACE(everyone);
        MinionWorld world;
        auto f = formationAt(20, 0);
        int ended = 0;
        f->signalScore().add([&] { ++ended; });
        world.tick();
        if (!everyone) f->robot(5, 0)->kill();  // one leaves without points
        killAll(*f, true);
        EXPECT_EQ(f->wave()->timesPaid(), everyone ? 1 : 0);
        EXPECT_FALSE(f->killed());
        world.tickFor(STEP_FRAMES);
        EXPECT_TRUE(f->killed());
        EXPECT_EQ(ended, 1) << "a rewarded end";
        int points = 0;
        for (const auto& s : world.scores) points += std::get<0>(s);
        EXPECT_EQ(points, everyone ? 6 * (30 + 30 + 20 + 10) : 6 * 90 - 30);
    }
}

TEST(Invaders, WithoutItsLeftColumnItMarchesOffTheViewAndTheWaveDoesNotPay) {
    MinionWorld world;
    auto f = formationAt(20, 0);
    world.tickFor(4);
    for (int r = 0; r < 4; ++r) f->robot(0, r)->die(true);
    // The left limit is now 10 - 20: the origin leaves the view on the way there.
    ASSERT_GT(world.tickUntil([&] { return f->killed(); }, 10 * SECOND), 0);
    EXPECT_LT(f->screenX(), 0);
    EXPECT_FALSE(f->running());
    world.tick();
    EXPECT_EQ(f->livingRobots(), 0) << "the survivors go with it";
    EXPECT_EQ(f->wave()->timesPaid(), 0);
}

TEST(Invaders, AFormationBelowTheViewEndsWithoutReward) {
    MinionWorld world;
    auto f = formationAt(20, 0);
    int ended = 0;
    f->signalScore().add([&] { ++ended; });
    killAll(*f, true);
    f->setOutOfScreenDestroyEnabled(false);
    f->setOutOfScreenDestructionEnabledWhenEnterScreen(false);
    f->setScreenY(400);
    world.tickFor(STEP_FRAMES);
    EXPECT_TRUE(f->killed());
    EXPECT_EQ(ended, 0);
}

}  // namespace
