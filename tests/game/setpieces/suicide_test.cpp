// The suicide robot: its walk with warnings at the powers of 0.75 of the way left, its mark at the end of
// the walk, and the blast it gives or spares.
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/minions/SuicideRoboto.hpp"
#include "game/powers/Power9SquareExplosion.hpp"
#include "tests/game/setpieces/SetPieceWorld.hpp"

namespace {

using game::SuicideRoboto;
using game::Thing;
using setpiecetest::SetPieceWorld;
constexpr double DT = fighttest::FightWorld::DT;

// The walk runs at 40 px/s. A warning falls due when the way left is 200 times a power of 0.75:
// 150 px left means 50 px walked, at 1.25 s, and 112.5 px left means 87.5 px walked, at 2.1875 s.
TEST(SuicideRoboto, Walks200PxIn5SecondsWarningFasterAndThenBlowsUpNineSquares) {
    SetPieceWorld world;
    auto robot = Thing::create<SuicideRoboto>();
    robot->setPosition(80, 20);
    std::vector<double> warnings;
    // Read before the first frame, so that the warning due at time 0 shows up as a change in frame
    // 1.
    double multiplier = robot->warningMultiplier();
    std::size_t beepsBefore = 0;
    std::vector<std::size_t> beepsAtWarning;
    // 400 frames are 6.25 s, which ends the loop even if the robot never blows up.
    while (!robot->killed() && world.ticks < 400) {
        world.tick();
        if (robot->warningMultiplier() != multiplier) {
            multiplier = robot->warningMultiplier();
            warnings.push_back(world.ticks * DT);
            const auto beeps = world.volumesOf(SuicideRoboto::BEEP).size();
            // Beeps are counted per warning, as the difference from the total at the warning
            // before.
            beepsAtWarning.push_back(beeps - beepsBefore);
            beepsBefore = beeps;
        }
    }
    const double expected[] = {0, 1.25, 2.1875, 2.890625, 3.41796875};
    ASSERT_GE(warnings.size(), std::size(expected));
    // The tolerance of 0.02 s is a little more than one frame of 1/64 s, as a change can be seen
    // only at the end of a frame.
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_NEAR(warnings[i], expected[i], 0.02) << i;
    EXPECT_EQ(beepsAtWarning[0], 0u) << "the first warning is silent";
    EXPECT_EQ(beepsAtWarning[1], 1u);
    const auto volumes = world.volumesOf(SuicideRoboto::BEEP);
    // 0.5 - 0.5625 gives -0.0625, so the first beep is asked for at a negative volume.
    EXPECT_DOUBLE_EQ(volumes[0], 0.5 - 0.75 * 0.75) << "below 0: the sound layer clamps it";
    for (std::size_t i = 1; i < volumes.size(); ++i) EXPECT_GT(volumes[i], volumes[i - 1]);
    EXPECT_LT(volumes.back(), 0.5);

    EXPECT_NEAR(world.ticks * DT, 5, 0.05);
    // One frame covers 0.625 px, so the stop may miss 20 + 200 by a part of that.
    EXPECT_NEAR(robot->y(), 220, 1);
    const auto blasts = world.live<game::Power9SquareExplosion>();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_NEAR(blasts[0]->y(), 220, 1);
    EXPECT_TRUE(world.scores.empty()) << "no points for its own blast";
    // The mark is checked one frame after the blast, when it has had a frame to follow its robot.
    world.tick();
    ASSERT_NE(robot->sign(), nullptr);
    EXPECT_TRUE(robot->sign()->killed()) << "the mark goes with it";
}

TEST(SuicideRoboto, ItsMarkFadesInAtTheEndOfTheWalkOverTheSecondHalf) {
    SetPieceWorld world;
    auto robot = Thing::create<SuicideRoboto>();
    robot->setPosition(80, 20);
    world.tickFor(160);  // 2.5 s: half the walk
    EXPECT_EQ(robot->sign(), nullptr);
    // At exactly half the way there is no mark yet; it needs the way left to fall below 100 px.
    world.tickFor(2);
    const auto sign = robot->sign();
    ASSERT_NE(sign, nullptr);
    EXPECT_DOUBLE_EQ(sign->x(), 80);
    EXPECT_DOUBLE_EQ(sign->y(), 220) << "where the walk ends, not at the robot";
    EXPECT_EQ(sign->group(), SuicideRoboto::SIGN_GROUP);
    robot->setX(100);
    world.tickFor(100);
    EXPECT_DOUBLE_EQ(sign->x(), 100) << "it follows the robot sideways";
    EXPECT_DOUBLE_EQ(sign->y(), 220);
    // distance() is the way left. After 262 frames 163.75 px are walked and 36.25 are left, so
    // alpha is 0.5 - 0.18125, about 0.319; it would reach 0.5 at the end of the walk.
    EXPECT_NEAR(sign->view()->alpha(), 0.5 - robot->distance() / 200, 1e-9);
    EXPECT_GT(sign->view()->alpha(), 0.3);
}

TEST(SuicideRoboto, ShotFirstItPays150AndSparesTheBlast) {
    SetPieceWorld world;
    auto robot = Thing::create<SuicideRoboto>();
    robot->setPosition(80, 20);
    // 200 frames are 125 px, past the half, so the mark exists and its removal can be checked
    // below.
    world.tickFor(200);
    robot->hit(3);
    world.tick();
    EXPECT_TRUE(robot->killed());
    ASSERT_EQ(world.scores.size(), 1u);
    EXPECT_EQ(std::get<0>(world.scores[0]), 150);
    // Two more frames give a late blast the time to appear.
    world.tickFor(2);
    EXPECT_TRUE(world.live<game::Power9SquareExplosion>().empty());
    EXPECT_TRUE(robot->sign()->killed());
}

TEST(SuicideRoboto, AWalkOfZeroOrLessBlowsUpInTheFirstFrame) {
    for (const double walk : {0.0, -10.0}) {
        SetPieceWorld world;
        auto robot = Thing::create<SuicideRoboto>(walk);
        robot->setPosition(80, 100);
        world.tick();
        EXPECT_TRUE(robot->killed()) << walk;
        EXPECT_EQ(world.live<game::Power9SquareExplosion>().size(), 1u);
        // The blast comes before any step, so even a negative walk doesn't move the robot up.
        EXPECT_DOUBLE_EQ(robot->y(), 100);
    }
}

}  // namespace
