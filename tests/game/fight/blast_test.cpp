// The enemies' blasts: when and how far they hurt, what they play and shake, and where they stay.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/powers/Power1SquareExplosion.hpp"
#include "game/powers/Power9SquareExplosion.hpp"
#include "game/powers/PowerProjectile.hpp"
#include "game/powers/PowerPunch.hpp"
#include "tests/game/fight/FightWorld.hpp"

namespace {

using fighttest::FightWorld;
using game::Thing;

// Every time in these tests is a number of ticks multiplied by this step, so each expected time
// has a few steps of slack above its bound.
constexpr double DT = FightWorld::DT;
constexpr const char* BLAST_SOUND = "sfx_power_damaging_explosion";

/// Runs up to `seconds`, the placed avatar entering the world at `enterAt`; the time it is first hurt, or -1.
double firstHurt(FightWorld& world, double enterAt, double seconds) {
    auto& finger = *world.avatar;
    for (int i = 1; i * DT <= seconds; ++i) {
        // The time before tick i is (i - 1) * DT, so with enterAt 0 the avatar goes in ahead of
        // the very first tick and meets the blast from its start.
        if (!finger.isActive() && (i - 1) * DT >= enterAt && finger.invincibilityTime <= 0)
            finger.enterScreen();
        world.tick();
        if (finger.life() < 3) return i * DT;
    }
    return -1;
}

TEST(OneSquareExplosion, ItHurtsOnlyInsideItsWindow) {
    struct Row {
        double enterAt;
        double hurtFrom, hurtTo;  // -1: never
    };
    // The avatar waiting from the start is hurt just after 0.2 s, so the window opens there.
    // Entering at 0.4 s it is hurt almost at once, and at 0.7 s the window has already closed.
    const std::vector<Row> table = {{0, 0.2, 0.25}, {0.4, 0.4, 0.45}, {0.7, -1, -1}};
    for (const auto& row : table) {
        SCOPED_TRACE("the avatar enters at " + std::to_string(row.enterAt));
        FightWorld world;
        world.placeFinger(80, 120);
        auto blast = Thing::create<game::Power1SquareExplosion>(80, 120);
        const double t = firstHurt(world, row.enterAt, 1.2);
        if (row.hurtFrom < 0) {
            EXPECT_EQ(t, -1);
        } else {
            EXPECT_GT(t, row.hurtFrom);
            EXPECT_LT(t, row.hurtTo);
        }
        world.tickFor(70);
        EXPECT_TRUE(blast->killed()) << "gone after its second";
    }
}

TEST(NineSquareExplosion, TheCentreHurtsFirstTheRingFromSixTenthsOfASecond) {
    struct Row {
        double distance;
        double hurtFrom, hurtTo;  // -1: never
    };
    // The blast is at x 60, so the avatar stands at 60, 90 and 120: on the centre square, on the
    // ring's right column and beyond the ring.
    const std::vector<Row> table = {{0, 0.2, 0.26}, {30, 0.6, 0.66}, {60, -1, -1}};
    for (const auto& row : table) {
        SCOPED_TRACE("the avatar " + std::to_string(row.distance) + " px away");
        FightWorld world;
        world.hear({BLAST_SOUND, "sui_std_error"});
        world.placeFinger(60 + row.distance, 120);
        // The result can be dropped because the world keeps the blast alive.
        Thing::create<game::Power9SquareExplosion>(60, 120);
        const double t = firstHurt(world, 0, 1.5);
        if (row.hurtFrom < 0) {
            EXPECT_EQ(t, -1);
        } else {
            EXPECT_GT(t, row.hurtFrom);
            EXPECT_LT(t, row.hurtTo);
        }
        world.tickFor(48);  // past the ring, whenever the avatar was hurt
        // Ten squares go off but the ground shakes once. The assertion stops the test here if the
        // list is empty, as the next line reads its first entry.
        ASSERT_EQ(world.shakes.size(), 1u);
        EXPECT_EQ(world.shakes[0], std::make_tuple(5.0, 1.0));
        const auto pans = world.pansOf(BLAST_SOUND);
        EXPECT_EQ(pans.size(), 10u);
        // Panned by each square's world x: the centre twice, then the ring's three columns.
        EXPECT_EQ(std::count(pans.begin(), pans.end(), 60 / 160.0 * 2 - 1), 4);
        // Column x 60 gives pan -0.25 and sounds four times: the centre's two and the ring squares
        // above and below. Column x 30 gives -0.625 three times, which leaves three for x 90.
        EXPECT_EQ(std::count(pans.begin(), pans.end(), 30 / 160.0 * 2 - 1), 3);
    }
    FightWorld world;
    auto blast = Thing::create<game::Power9SquareExplosion>(60, 120);
    const int gone = world.tickUntil([&] { return blast->killed(); });
    EXPECT_NEAR(gone * DT, 0.6, 2 * DT) << "the controller goes at 0.6 s";
    // Counted in the very frame the controller dies, since the squares die too after their own
    // second.
    EXPECT_EQ(world.state.all<game::Power1SquareExplosion>().size(), 10u) << "its squares live on";
}

TEST(Punch, ItHurtsWhileItsClockIsBelowFourThirdsOutToAbout213Pixels) {
    struct Row {
        double distance;
        double enterAt;
        bool hurts;
    };
    // At 220 px the avatar stays unhurt although the radius ends at 300, because the punch stops
    // hurting before it is fully grown. The last row enters at the punch's own centre, so only the
    // late time can spare it.
    const std::vector<Row> table = {
        {0, 0, true}, {100, 0, true}, {200, 0, true}, {220, 0, false}, {0, 1.2, false}};
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.distance) + " px away, entering at " + std::to_string(row.enterAt));
        FightWorld world;
        world.placeFinger(80, 120);
        Thing::create<game::PowerPunch>(80 - row.distance, 120);
        // firstHurt gives -1 or at least one step, never 0, so the sign alone tells whether it
        // hurt.
        EXPECT_EQ(firstHurt(world, row.enterAt, 2.2) > 0, row.hurts);
    }
}

TEST(Punch, ItShakesTheGroundOnceAndGoesWhenItsClockEnds) {
    FightWorld world;
    world.hear({BLAST_SOUND, "sui_std_error"});
    int quakes = 0;
    // The listener has to be added before the punch is made: the quake, the shake and the sound
    // all come during its creation, ahead of any tick.
    world.signals.earthquakeLikeEvent.add([&] { ++quakes; });
    auto punch = Thing::create<game::PowerPunch>(120, 100);
    EXPECT_EQ(quakes, 1);
    ASSERT_EQ(world.shakes.size(), 1u);
    EXPECT_EQ(world.shakes[0], std::make_tuple(2.0, 3.0));
    EXPECT_EQ(world.pansOf(BLAST_SOUND), std::vector<double>{120 / 160.0 * 2 - 1});
    const int gone = world.tickUntil([&] { return punch->killed(); }, 300);
    EXPECT_NEAR(gone * DT, 2.1, 2 * DT);
    // The held pointer keeps the dead punch readable, so its final radius can still be checked.
    EXPECT_NEAR(punch->collisionRadius(), 300, 1e-9);
    EXPECT_EQ(quakes, 1);
}

TEST(Blasts, BlastsStayAtTheirWorldPointLockedShotsAtTheirScreenPoint) {
    FightWorld world;
    auto square = Thing::create<game::Power1SquareExplosion>(80, 120);
    auto punch = Thing::create<game::PowerPunch>(40, 60);
    auto shot = Thing::create<game::PowerProjectile>(100, 150);
    for (int i = 0; i < 10; ++i) {
        // The camera moves before the tick, so each frame already sees its new place. Ten moves of
        // 5 px leave it at -50, and a shot held at screen y 150 then has world y 150 - 50 = 100.
        world.camera.y -= 5;
        world.tick();
    }
    EXPECT_EQ(square->x(), 80);
    EXPECT_EQ(square->y(), 120);
    EXPECT_EQ(punch->x(), 40);
    EXPECT_EQ(punch->y(), 60);
    EXPECT_EQ(shot->screenX(), 100);
    EXPECT_EQ(shot->screenY(), 150);
    EXPECT_EQ(shot->y(), 100) << "carried 50 px up the world";
}

}  // namespace
