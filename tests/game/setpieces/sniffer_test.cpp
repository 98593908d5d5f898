// Sniffers: homing on the avatar at up to 80 px/s while it is in the world, drifting to a halt while it is
// lifted, pushing each other apart, and blowing up on touch.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/minions/RobotoSniffer.hpp"
#include "game/powers/Power1SquareExplosion.hpp"
#include "tests/game/setpieces/SetPieceWorld.hpp"

namespace {

using game::RobotoSniffer;
using game::Thing;
using setpiecetest::SetPieceWorld;

// The starting speed of 100 px/s is above the homing limit of 80, so the test covers a sniffer
// that has to be slowed as well as steered when it switches on.
TEST(RobotoSniffer, HomesOnTheFingerAtMost80AndDriftsToAHaltWhileItIsLifted) {
    SetPieceWorld world;
    world.fingerAt(80, 200);
    auto sniffer = Thing::create<RobotoSniffer>(0, 100);
    sniffer->setPosition(80, 20);
    // A delay under 0.3 s is at most 19 frames at 64 a second, so the 40 frames allowed below
    // leave ample room.
    EXPECT_LT(sniffer->activationDelay(), 0.3);
    world.tickUntil([&] { return sniffer->isOn(); }, 40);
    ASSERT_TRUE(sniffer->isOn()) << "it switches on within its activation delay";
    EXPECT_LE(sniffer->currentSpeed().length(), 80 + 1e-9) << "from the first frame of homing";
    // Toward the finger, which stands straight below it.
    const double y0 = sniffer->y();
    // 32 frames are 0.5 s, which is 40 px at 80 px/s; asking for 30 leaves some slack.
    world.tickFor(32);
    EXPECT_GT(sniffer->y(), y0 + 30);
    EXPECT_NEAR(sniffer->currentSpeed().length(), 80, 1e-9);

    world.avatar->leaveScreen();
    world.tick();
    EXPECT_FALSE(sniffer->isOn());
    // Read after the first frame without the finger, so the ratio below holds nothing but decay.
    // Each frame keeps 63/64 of the speed, and 45 frames keep (63/64)^45, about 0.49.
    const double v0 = sniffer->currentSpeed().length();
    world.tickFor(45);  // about 0.7 s
    EXPECT_NEAR(sniffer->currentSpeed().length() / v0, 0.5, 0.03) << "the speed halves in about 0.7 s";
}

TEST(RobotoSniffer, WithTheFingerLiftedItFallsAtItsStartingSpeedDecaying) {
    SetPieceWorld world;
    auto sniffer = Thing::create<RobotoSniffer>();
    sniffer->setPosition(80, 100);
    world.tick();
    // One frame takes 1/64 of the default 100 px/s away, which leaves 98.4375.
    EXPECT_NEAR(sniffer->currentSpeed().y, 100 * (1 - fighttest::FightWorld::DT), 1e-9);
    EXPECT_DOUBLE_EQ(sniffer->currentSpeed().x, 0);
    EXPECT_FALSE(sniffer->isOn());
}

TEST(RobotoSniffer, TwoOverlappingSniffersPushEachOtherApartAlongTheirLine) {
    SetPieceWorld world;
    auto left = Thing::create<RobotoSniffer>(0, 0);
    auto right = Thing::create<RobotoSniffer>(0, 0);
    left->setPosition(76, 100);
    right->setPosition(84, 100);
    // Both start at rest and at the same height, 8 px apart, so a speed along x can come from
    // nothing but the push. The contact has to be counted on both sides before the push is judged.
    world.tickFor(2);
    ASSERT_EQ(left->numTouching(), 1u);
    ASSERT_EQ(right->numTouching(), 1u);
    world.tick();
    // 100 px/s^2 each, away from the other, then the lifted finger's decay.
    EXPECT_LT(left->currentSpeed().x, 0);
    EXPECT_GT(right->currentSpeed().x, 0);
    EXPECT_NEAR(left->currentSpeed().x, -right->currentSpeed().x, 1e-9);
    EXPECT_NEAR(left->currentSpeed().y, 0, 1e-9);
    world.tickFor(64);
    EXPECT_GT(right->x() - left->x(), 8 + 5) << "they drift apart";
    // The survivor must drop its contact by itself, since nothing here tells it that the other is
    // gone.
    left->kill();
    world.tickFor(2);
    EXPECT_EQ(right->numTouching(), 0u) << "a removed sniffer no longer counts";
}

TEST(RobotoSniffer, ExplodesInAOneSquareBlastOnTouchWithoutPointsAndPaysTenWhenShot) {
    {
        // Each half has its own world, so the scores and blasts of one can't be counted in the
        // other. Here the finger is the cause of death; in the second half there is no finger and
        // the shot is.
        SetPieceWorld world;
        world.fingerAt(80, 120);
        auto sniffer = Thing::create<RobotoSniffer>(0, 0);
        sniffer->setPosition(80, 120);
        world.tickFor(2);
        EXPECT_TRUE(sniffer->killed());
        const auto blasts = world.live<game::Power1SquareExplosion>();
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_DOUBLE_EQ(blasts[0]->x(), 80);
        // The blast takes over the sniffer's group.
        EXPECT_EQ(blasts[0]->group(), RobotoSniffer::GROUP);
        EXPECT_TRUE(world.scores.empty());
    }
    {
        SetPieceWorld world;
        auto sniffer = Thing::create<RobotoSniffer>(0, 0);
        sniffer->setPosition(80, 120);
        setpiecetest::shotAt(80, 120, true);
        world.tickFor(2);
        EXPECT_TRUE(sniffer->killed());
        ASSERT_EQ(world.scores.size(), 1u);
        EXPECT_EQ(std::get<0>(world.scores[0]), 10);
        EXPECT_TRUE(world.live<game::Power1SquareExplosion>().empty());
    }
}

}  // namespace
