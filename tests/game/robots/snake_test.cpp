// The robot snake: a tail grown ring by ring, its rush and path, and the death passed down the tail.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/RobotoSnakeRingGunner.hpp"
#include "game/enemies/minions/RobotoSnakeRingHead.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "tests/game/robots/RobotWorld.hpp"

namespace {

using game::RobotoSnakeRingGunner;
using game::RobotoSnakeRingHead;
using game::Thing;
using robottest::RobotWorld;

/// A frame time that divides the growth and death delays exactly.
constexpr double FRAME = 1.0 / 80;

/// The rings of the head's tail, in order, held so that they can be read after their removal.
std::vector<std::shared_ptr<game::RobotoSnakeRing>> tailOf(game::RobotoSnakeRing& head) {
    // The walk starts at the head's own next ring, so the head is not in the result and a head
    // without a tail gives an empty vector. Locking each ring's weak reference makes the vector a
    // co-owner, so killed() can still be asked of a ring the world has let go.
    std::vector<std::shared_ptr<game::RobotoSnakeRing>> rings;
    for (auto* r = head.nextRing(); r; r = r->nextRing())
        rings.push_back(std::static_pointer_cast<game::RobotoSnakeRing>(r->ref().lock()));
    return rings;
}

TEST(RobotoSnakeRing, AHeadGrowsItsTailARingEveryFiftiethSecondTheLastCarryingALaserThatNeverStops) {
    RobotWorld world;
    auto head =
        Thing::create<RobotoSnakeRingHead>(RobotoSnakeRingHead::Settings{.x = 80, .y = -20, .tailSize = 10});
    EXPECT_EQ(head->life(), 12);
    EXPECT_EQ(head->pointsForKill(), 100);
    EXPECT_TRUE(head->addedToWarning()) << "the edge warnings track it";
    std::vector<std::size_t> counts;
    // Each count is taken before the 0.05 s that follows it: the first is 0, and the eleventh, 0.5
    // s in, is 10. The twelfth, again 10, shows that growth stops at tailSize.
    for (int step = 0; step < 12; ++step) {
        counts.push_back(world.live<RobotoSnakeRingGunner>().size());
        world.tickFor(4, FRAME);  // 0.05 s
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
    const auto rings = tailOf(*head);
    ASSERT_EQ(rings.size(), 10u);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        auto* gunner = dynamic_cast<RobotoSnakeRingGunner*>(rings[i].get());
        ASSERT_NE(gunner, nullptr);
        auto* mounted = gunner->slotGun->attachedPiece();
        ASSERT_NE(mounted, nullptr) << i;
        auto* laser = dynamic_cast<game::LaseRobotoStopped*>(mounted);
        // Index 9 is the last of the ten rings. The comparison checks both sides: the laser must
        // be there, and must be missing from the nine rings ahead of it.
        EXPECT_EQ(laser != nullptr, i == 9) << i;
        if (laser) {
            EXPECT_EQ(laser->settings().durationFire, std::numeric_limits<double>::max());
        }
        EXPECT_EQ(mounted->shadow(), nullptr);
        EXPECT_EQ(gunner->life(), 3);
        EXPECT_EQ(gunner->pointsForKill(), 50);
        EXPECT_EQ(gunner->group(), 9);
        // Each ring runs behind the one ahead on the same path.
        const double ahead = i == 0 ? head->currentTime() : rings[i - 1]->currentTime();
        EXPECT_LT(rings[i]->currentTime(), ahead) << i;
    }
}

TEST(RobotoSnakeRing, RushesInAtEightTimesItsPaceAlongItsWavyPath) {
    RobotWorld world;
    world.camera = {0, -100};
    auto head = Thing::create<RobotoSnakeRingHead>(RobotoSnakeRingHead::Settings{.x = 80, .y = 0});
    world.runFor(1);
    // Function time: the integral of 1 + 7 e^-t over one second.
    EXPECT_NEAR(head->currentTime(), 1 + 7 * (1 - std::exp(-1.0)), 0.05);
    // The path checks use the head's own clock instead of the computed 5.42, so the error of the
    // frame steps drops out and 1e-9 can be asked for. At t = 5.42 the head is near x 72.4, y
    // 54.2.
    const double t = head->currentTime();
    EXPECT_NEAR(head->screenY(), 10 * t, 1e-9) << "10 px per unit along the heading (down)";
    EXPECT_NEAR(head->screenX(), 80 + 10 * std::sin(t), 1e-9) << "swaying sideways";
    // The sine keeps this height between 8 and 12, so the cap of 50 is not reached here.
    EXPECT_NEAR(head->shadow()->objectDistFromGround(), std::min(50.0, 10 + 2 * std::sin(1.5 * t)), 1e-9);
}

TEST(RobotoSnakeRing, TailsOfNoneAndOneAndAHeadKilledBeforeItsFirstRing) {
    RobotWorld world;
    auto lone = Thing::create<RobotoSnakeRingHead>(
        RobotoSnakeRingHead::Settings{.x = 40, .y = 60, .startDir = 270, .tailSize = 0});
    auto one = Thing::create<RobotoSnakeRingHead>(
        RobotoSnakeRingHead::Settings{.x = 80, .y = 60, .startDir = 270, .tailSize = 1});
    auto early = Thing::create<RobotoSnakeRingHead>(
        RobotoSnakeRingHead::Settings{.x = 120, .y = 60, .startDir = 270, .tailSize = 5});
    world.tick();
    // Killed after a single frame, before a ring has grown. The death must also end the growth,
    // which the ring count after a full second confirms.
    early->die(false);
    world.runFor(1);
    EXPECT_TRUE(tailOf(*lone).empty());
    EXPECT_TRUE(lone->slots().empty());
    ASSERT_EQ(tailOf(*one).size(), 1u);
    // In a tail of one the first ring is also the last, so it carries the laser.
    EXPECT_NE(dynamic_cast<game::LaseRobotoStopped*>(
                  dynamic_cast<RobotoSnakeRingGunner*>(tailOf(*one)[0].get())->slotGun->attachedPiece()),
              nullptr);
    EXPECT_EQ(world.live<RobotoSnakeRingGunner>().size(), 1u) << "the early-killed head grew nothing";
}

TEST(RobotoSnakeRing, KillingTheHeadPaysAHundredAndTheRingsDieOneEveryFifthOfASecondWithoutPoints) {
    RobotWorld world;
    auto head =
        Thing::create<RobotoSnakeRingHead>(RobotoSnakeRingHead::Settings{.x = 80, .y = -20, .tailSize = 10});
    // Ten rings need 0.5 s, so the tail is complete before the head dies.
    world.runFor(1);
    ASSERT_EQ(world.live<RobotoSnakeRingGunner>().size(), 10u);
    head->die(true);
    EXPECT_EQ(world.points(), (std::vector<std::int32_t>{100}));
    std::vector<std::size_t> alive;
    for (int step = 0; step < 12; ++step) {
        // Counting in the middle of each 0.2 s step, at 0.1, 0.3, 0.5 s and so on, keeps the
        // samples away from the moments when a ring dies. The first therefore still sees 10 and
        // the eleventh, at 2.1 s, sees 0.
        world.tickFor(8, FRAME);
        alive.push_back(world.live<RobotoSnakeRingGunner>().size());
        world.tickFor(8, FRAME);  // 0.2 s a step
    }
    EXPECT_EQ(alive, (std::vector<std::size_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(world.points(), (std::vector<std::int32_t>{100})) << "only the head scored";
}

TEST(RobotoSnakeRing, ARingRemovedPassesNoDeathOnAndTheRingsAheadThenGoOffScreenNeverHavingBeenInView) {
    RobotWorld world;
    auto head = Thing::create<RobotoSnakeRingHead>(
        RobotoSnakeRingHead::Settings{.x = -400, .y = 100, .startDir = 270, .tailSize = 3});
    world.runFor(0.5);
    const auto rings = tailOf(*head);
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_FALSE(rings[0]->outOfScreenDestroyEnabled()) << "never in view";
    rings[1]->kill();
    world.tickFor(3);
    EXPECT_TRUE(rings[0]->killed()) << "removable off screen once the ring behind it is gone";
    EXPECT_TRUE(head->killed()) << "and so on forwards";
    // A full second is five times the 0.2 s between passed deaths, so a death handed to the last
    // ring would have shown by now.
    world.runFor(1);
    EXPECT_FALSE(rings[2]->killed()) << "no death passed backwards";
    EXPECT_TRUE(world.scores.empty());
}

TEST(RobotoSnakeRing, AFullKillPaysEachRingItsGunAndTheLaserHead) {
    RobotWorld world;
    auto head =
        Thing::create<RobotoSnakeRingHead>(RobotoSnakeRingHead::Settings{.x = 80, .y = -20, .tailSize = 3});
    world.runFor(0.5);
    const auto rings = tailOf(*head);
    ASSERT_EQ(rings.size(), 3u);
    for (auto it = rings.rbegin(); it != rings.rend(); ++it) (*it)->die(true);
    head->die(true);
    world.runFor(1);
    // The head's 100, three rings at 50, the guns of the first two rings at 20 and the last ring's
    // laser at 200 make 490.
    EXPECT_EQ(world.totalPoints(), 100 + 3 * 50 + 2 * 20 + 200);
}

}  // namespace
