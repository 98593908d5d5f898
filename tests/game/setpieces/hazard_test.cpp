// Fireball spots and their fireballs: the launch rhythm and the glow, the lobbed flight and its landing,
// and a touch that hurts at once while shots pass.
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/hazards/FireBallSpot.hpp"
#include "game/enemies/hazards/Fireball.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "tests/game/setpieces/SetPieceWorld.hpp"

namespace {

using game::Fireball;
using game::FireBallSpot;
using game::Thing;
using setpiecetest::SetPieceWorld;
// Turns tick counts into seconds. The tests below reckon 64 ticks to the second.
constexpr double DT = fighttest::FightWorld::DT;

// Both spots are handed back so that a test can watch the glow of one or kill the other.
struct LinkedSpots {
    std::shared_ptr<FireBallSpot> a, b;
};

// Each spot is the other's only destiny, 100 px away, so every shared launch frame adds two
// fireballs.
LinkedSpots linked(double period = 4) {
    auto a = Thing::create<FireBallSpot>(30, 120, period);
    auto b = Thing::create<FireBallSpot>(130, 120, period);
    a->addFireBallDestiny(b);
    b->addFireBallDestiny(a);
    return {a, b};
}

TEST(FireBallSpot, LaunchesInItsFirstFrameAndEvery4SecondsGlowingTheLastSecond) {
    SetPieceWorld world;
    auto spots = linked();
    std::vector<long> launches;
    std::vector<long> glowStarts;
    bool glowing = false;
    std::size_t balls = 0;
    for (int i = 0; i < 64 * 9; ++i) {
        world.tick();
        const auto now = world.live<Fireball>().size();
        // A launch shows as a rise in the number of live balls. This works because a flight takes
        // 2 s and the period is 4 s, so the old balls are gone before the next ones appear.
        if (now > balls) launches.push_back(world.ticks);
        balls = now;
        // Only the change from dark to glowing is recorded, so a glow lasting many ticks counts
        // once.
        if (spots.a->glowing() && !glowing) glowStarts.push_back(world.ticks);
        glowing = spots.a->glowing();
    }
    // Both spots launch together: one frame, two balls.
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_EQ(launches[0], 1);
    // The first launch falls in tick 1, not tick 0, hence the 1 taken off before converting to
    // seconds.
    EXPECT_NEAR((launches[1] - 1) * DT, 4, DT);
    EXPECT_NEAR((launches[2] - 1) * DT, 8, DT);
    ASSERT_GE(glowStarts.size(), 2u);
    EXPECT_EQ(glowStarts[0], 1) << "the first launch is due at once";
    EXPECT_NEAR(glowStarts[1] * DT, 3, DT) << "a second before the next launch";
    EXPECT_EQ(spots.a->numDestinies(), 1u);
}

TEST(FireBallSpot, ASpotWithoutDestiniesOrAKilledOneLaunchesNothing) {
    SetPieceWorld world;
    auto lonely = Thing::create<FireBallSpot>(80, 120);
    auto spots = linked();
    // Killing one spot silences both: the killed one no longer launches, and the other has lost
    // its only destiny.
    spots.b->kill();
    world.tickFor(64 * 5);
    EXPECT_TRUE(world.live<Fireball>().empty());
}

TEST(FireBallSpot, APeriodOfZeroOrLessLaunchesOncePerUpdate) {
    for (const double period : {0.0, -1.0}) {
        SetPieceWorld world;
        auto spots = linked(period);
        world.tickFor(3);
        // Two spots launching in each of three updates make 2 x 3 = 6 balls, all still in flight.
        EXPECT_EQ(world.live<Fireball>().size(), 6u) << period;
    }
}

TEST(Fireball, FliesTheHundredPxBetweenTwoSpotsIn2SecondsSlowAtBothEndsAndLands) {
    SetPieceWorld world;
    // The period of 100 s keeps a second launch out of the test, and only this spot is given a
    // destiny, so exactly one ball flies.
    auto from = Thing::create<FireBallSpot>(30, 120, 100);
    auto to = Thing::create<FireBallSpot>(130, 120, 100);
    from->addFireBallDestiny(to);
    world.tick();
    const auto balls = world.live<Fireball>();
    ASSERT_EQ(balls.size(), 1u);
    const auto ball = balls[0];
    EXPECT_DOUBLE_EQ(ball->flightTime(), 2);
    EXPECT_FALSE(ball->shownView()->visible()) << "hidden at first";
    world.tickFor(16);  // a quarter second: still slow
    const double early = ball->x() - 30;
    EXPECT_GT(early, 0);
    // At an even speed the ball would cover 0.25 / 2 = 0.125 of the way, 12.5 px. The bound is
    // half of that, 6.25 px.
    EXPECT_LT(early, 100 * 0.125 / 2) << "slow at the start";
    EXPECT_TRUE(ball->shownView()->visible());
    world.tickFor(48);  // halfway
    EXPECT_NEAR(ball->x(), 80, 1.5);
    EXPECT_NEAR(ball->drawnScale(), 1.25, 0.01) << "largest halfway";
    const int more = world.tickUntil([&] { return ball->killed(); }, 200);
    // It lands at 99 % of its 2 s flight, which the slow end stretches.
    EXPECT_GT((64 + 1 + more) * DT, 1.7);
    EXPECT_LE((64 + 1 + more) * DT, 2);
    EXPECT_TRUE(world.scores.empty());
}

TEST(Fireball, ItHitsTheFingerAtOnceAndLetsShotsThrough) {
    SetPieceWorld world;
    auto from = Thing::create<FireBallSpot>(30, 120, 100);
    auto to = Thing::create<FireBallSpot>(130, 120, 100);
    from->addFireBallDestiny(to);
    world.tick();
    auto ball = world.live<Fireball>().at(0);
    auto ally = setpiecetest::shotAt(30, 120, true);
    auto enemy = setpiecetest::shotAt(30, 120, false);
    world.tickFor(2);
    // The shots must come out whole as well: neither the finger's nor the enemy's is spent on the
    // ball.
    EXPECT_DOUBLE_EQ(ally->life(), 10);
    EXPECT_DOUBLE_EQ(enemy->life(), 10);
    EXPECT_FALSE(ball->killed());
    EXPECT_DOUBLE_EQ(ball->life(), 1) << "shots pass through it";

    world.fingerAt(ball->x(), ball->y());
    world.tick();
    EXPECT_LT(world.avatar->life(), 3) << "hit at once, while still small";
}

}  // namespace
