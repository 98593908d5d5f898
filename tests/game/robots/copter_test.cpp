// Copters: legs of their trail at their speed with a rocking pause at each start, removal without reward
// when the trail is used up, trails shared by whoever holds them, and the gunner's gun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/enemies/minions/Robotocopter.hpp"
#include "game/enemies/minions/RobotocopterGunner.hpp"
#include "game/enemies/pieces/weapons/Gun.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/physics/EngineCategoryRegistry.hpp"
#include "tests/game/robots/RobotWorld.hpp"

namespace {

using game::Robotocopter;
using game::Thing;
using robottest::RobotWorld;

// Flies copters along trails of screen points and checks where they are, when they pause and how
// they leave. A copter takes its next point out of the trail when a leg starts, so the list
// empties while the last leg is still being flown. Several copters can draw from one shared list,
// which makes the order of their updates matter. Using up the trail removes a copter without a
// death, so these tests watch the scores and the death signal as well as the killed state.
constexpr double DT = RobotWorld::DT;

TEST(Robotocopter, FliesEachLegAfterAQuarterSecondOfRockingAndGoesWhenTheTrailIsUsedUp) {
    RobotWorld world;
    // Keeps world and screen coordinates apart, since the trail and the checks are both in screen
    // coordinates.
    world.camera = {0, -700};
    auto copter = Thing::create<Robotocopter>(Robotocopter::Trail{{100, 20}, {100, 120}});
    copter->setScreenPosition(0, 20);
    int dead = 0;
    copter->signalDead().add([&] { ++dead; });
    struct Row {
        double t, x, y;
        bool rocking;
    };
    // One step of flight, 0.25 s held rocking at the leg's start, then the rest at 100 px/s.
    const Row rows[] = {{0.125, 100 * DT, 20, true},
                        {0.75, 100 * (0.75 - 0.25), 20, false},
                        {1.4, 100, 20, true},
                        {2.0, 100, 20 + 100 * (2.0 - 1.5), false},
                        {2.4, 100, 110, false}};
    double now = 0;
    for (const auto& row : rows) {
        // The rows hold times from the start, so the world is run by the difference and the rows
        // must stay in rising order.
        world.runFor(row.t - now);
        now = row.t;
        // 1.6 px is 0.016 s of flight, which allows for a change of leg falling between two ticks.
        EXPECT_NEAR(copter->screenX(), row.x, 1.6) << row.t;
        EXPECT_NEAR(copter->screenY(), row.y, 1.6) << row.t;
        EXPECT_EQ(copter->hoverCountdown() > 0, row.rocking) << row.t;
        // A rocking copter may be at any angle of its swing, so the angle is checked just while it
        // flies level.
        if (!row.rocking) {
            EXPECT_EQ(copter->internalRotation(), 0) << row.t;
        }
    }
    // At 2.4 s the second leg is still under way, but its point was taken out when the leg began.
    EXPECT_TRUE(copter->trail().empty());
    world.runFor(0.2);
    EXPECT_TRUE(copter->killed());
    EXPECT_TRUE(world.scores.empty()) << "gone without reward";
    EXPECT_EQ(dead, 0) << "and without dying, so a wave holding it pays nothing";
}

// A leg to the copter's own position still has its 0.25 s pause, so it is alive just after 0.2 s
// and gone by 0.4 s.
TEST(Robotocopter, AnEmptyTrailVanishesAtOnceAndOneLegOfNoLengthEndsAfterItsHover) {
    RobotWorld world;
    auto empty = Thing::create<Robotocopter>();
    auto still = Thing::create<Robotocopter>(Robotocopter::Trail{{50, 50}});
    still->setScreenPosition(50, 50);
    world.tick();
    EXPECT_TRUE(empty->killed());
    world.runFor(0.2);
    EXPECT_FALSE(still->killed());
    EXPECT_EQ(still->screenX(), 50);
    world.runFor(0.2);
    EXPECT_TRUE(still->killed());
    EXPECT_TRUE(world.scores.empty());
}

// The first copter takes (0, 0) and the second (10, 0), leaving two of four. A trail handed over
// by value is copied, so the caller's list keeps both its points while the copter's own is down to
// one.
TEST(Robotocopter, CoptersHandedTheSameListShareItAndOneOfTheirOwnKeepsIt) {
    RobotWorld world;
    auto shared =
        std::make_shared<Robotocopter::Trail>(Robotocopter::Trail{{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    auto a = Thing::create<Robotocopter>(shared);
    auto b = Thing::create<Robotocopter>(shared);
    const Robotocopter::Trail own = {{0, 0}, {10, 0}};
    auto c = Thing::create<Robotocopter>(own);
    world.tick();
    EXPECT_EQ(shared->size(), 2u) << "each took a point";
    EXPECT_EQ(a->trail().size(), 2u);
    EXPECT_EQ(c->trail().size(), 1u);
    EXPECT_EQ(own.size(), 2u);
    EXPECT_EQ(b->legTarget(), game::Vector2D(10, 0));
}

TEST(Robotocopter, WeakWorthFiftyFlyingOverPropsAndTheGunnerCarriesItsGun) {
    RobotWorld world;
    auto copter = Thing::create<Robotocopter>(Robotocopter::Trail{{80, 200}});
    EXPECT_EQ(copter->life(), 1);
    EXPECT_EQ(copter->pointsForKill(), 50);
    EXPECT_EQ(copter->group(), 8);
    const auto ad = game::EngineCategoryRegistry::instance().bit(game::CollisionGroups::ADORNMENT);
    const auto finger = game::EngineCategoryRegistry::instance().bit(game::CollisionGroups::FINGER);
    EXPECT_EQ(copter->collisionMask() & ad, 0u);
    EXPECT_NE(copter->collisionMask() & finger, 0u);

    // The rate is given as a range and not a value, so twenty gunners are tried. Each is killed at
    // once so that they do not gather in the world.
    for (int i = 0; i < 20; ++i) {
        auto gunner = Thing::create<game::RobotocopterGunner>(Robotocopter::Trail{{80, 200}});
        EXPECT_GE(gunner->shotsPerSecond(), 1);
        EXPECT_LT(gunner->shotsPerSecond(), 2);
        ASSERT_NE(gunner->gun(), nullptr);
        gunner->kill();
    }
    // The first leg is 100 px long and a second point follows, so the trail cannot run out during
    // the checks below.
    auto gunner = Thing::create<game::RobotocopterGunner>(Robotocopter::Trail{{80, 200}, {80, 220}});
    gunner->setScreenPosition(80, 100);
    auto* gun = dynamic_cast<game::Gun*>(gunner->gun());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->shootingMode(), game::Gun::SHOOT_CONSTANT);
    EXPECT_EQ(gun->shootsPerSecond, gunner->shotsPerSecond());
    double rocked = 0;
    for (int i = 0; i < 14; ++i) {  // rocking at the start of its first leg
        world.tick();
        rocked = std::max(rocked, std::abs(gunner->rotation()));
        EXPECT_LE(std::abs(gun->rotation()), gun->targetTolerance + 1e-9) << "held pointing down";
    }
    // Shows that the body really swung. With a still copter the check on the gun's angle would
    // pass without proving anything.
    EXPECT_GT(rocked, gun->targetTolerance / 2);
    world.runFor(0.3);
    EXPECT_EQ(gunner->gun()->x(), gunner->x()) << "the gun rides with it";
    // The gun scores its own 20 points, and the gunner must outlive it by half a second, still
    // within its first leg.
    gunner->gun()->die(true);
    world.runFor(0.5);
    EXPECT_EQ(world.points(), (std::vector<std::int32_t>{20}));
    EXPECT_FALSE(gunner->killed()) << "it flies on unarmed";
}

}  // namespace
