// Pizza robots: how each kind walks, which gun it carries, how it notices the loss and flees, what it pays
// and whether it warns; hits that go to the gun, touches on armed and disarmed robots, swimming.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "game/Shadow.hpp"
#include "game/enemies/minions/BasePizza.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaGunless.hpp"
#include "game/enemies/minions/RobotoPizzaPointless.hpp"
#include "game/enemies/minions/RobotoPizzaPointlessGun.hpp"
#include "game/enemies/minions/RobotoPizzaRunner.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/enemies/pieces/effects/VulnerableEffect.hpp"
#include "game/factories/Factories.hpp"
#include "tests/game/minions/MinionWorld.hpp"

namespace {

using game::BasePizza;
using game::Thing;
using Settings = game::RobotoPizza::Settings;
using miniontest::MinionWorld;

// Drives pizza robots through a small simulated world, frame by frame, and compares position,
// mood, gun, flight speed and points with worked-out values. A table covers what the kinds share:
// walk, lose the gun, notice it 0.8 s later, flee, die. Separate tests then take the runner's
// special rules, hits, touches and water. Time passes only through the world's ticks, so each
// expectation depends on how many ran before it, and the tolerances are given in frames of
// movement.
constexpr double DT = MinionWorld::DT;
constexpr int SECOND = 64;
/// The walk of one frame, which the last step of a walk may overshoot by.
constexpr double STEP = 35 * DT;
/// 0.8 s of noticing: 51.2 frames, so the 52nd.
constexpr int NOTICE_FRAMES = 52;

int pointsPaid(const MinionWorld& world) {
    int sum = 0;
    for (const auto& s : world.scores) sum += std::get<0>(s);
    return sum;
}

// An empty string stands for no gun, which lets a table row name that case like any gun class.
std::string noseClass(const BasePizza& pizza) {
    const auto* piece = pizza.noseHole().attachedPiece();
    return piece ? piece->className() : "";
}

TEST(PizzaKinds, WalkGunNoticeFlightPointsAndWarnings) {
    using Make = std::function<std::shared_ptr<BasePizza>()>;
    struct Row {
        const char* what;
        Make make;
        bool survival;
        std::string nose;
        // At 35 px/s a walk of 60 px takes 1.7 s and is over within the 2 s. The runner does not
        // stop and is at 2 x 35 = 70; the pointless kinds drift at their given 10 px/s and reach
        // 20.
        double walkX, walkY;  // in the first 2 s, armed
        bool stands;          // shows the stopped clip after them
        bool notices;         // 0.8 s after losing its nose
        // The flight speeds up steadily from zero, so the value after one second equals the
        // acceleration: 10 px/s for most fleeing kinds, 60 for the runner. The sign gives the
        // direction, negative being up or left.
        double fleeX, fleeY;  // flight speed 1 s after noticing
        bool flashes;
        int points;
        bool warns;
    };
    const std::vector<Row> table = {
        {"walks 60 down, flees up", [] { return Thing::create<game::RobotoPizza>(); }, false,
         "RobotoPizzaGun", 0, 60, true, true, 0, -10, true, 100, true},
        {"in Survival the gun breaks", [] { return Thing::create<game::RobotoPizza>(); }, true,
         "RobotoPizzaExplodableGun", 0, 60, true, true, 0, -10, true, 100, true},
        {"walks 60 right, flees right",
         [] {
             return Thing::create<game::RobotoPizza>(
                 Settings{.distance = 0, .distanceSide = 60, .runUp = false});
         },
         false, "RobotoPizzaGun", 60, 0, true, true, 10, 0, true, 100, true},
        {"walks 60 left, flees left",
         [] {
             return Thing::create<game::RobotoPizza>(
                 Settings{.distance = 0, .distanceSide = -60, .runUp = false});
         },
         false, "RobotoPizzaGun", -60, 0, true, true, -10, 0, true, 100, true},
        {"walks both axes at once",
         [] { return Thing::create<game::RobotoPizza>(Settings{.distance = -20, .distanceSide = 40}); },
         false, "RobotoPizzaGun", 40, -20, true, true, 0, -10, true, 100, true},
        {"without its gun",
         [] { return Thing::create<game::RobotoPizza>(Settings{.distance = 60, .withGun = false}); }, false,
         "", 0, 60, true, false, 0, 0, false, 100, true},
        {"stopped: stands, flees sideways from the middle",
         [] { return Thing::create<game::RobotoPizzaStopped>(); }, false, "RobotoPizzaGun", 0, 0, true, true,
         -10, 0, true, 100, true},
        {"gunless: never notices", [] { return Thing::create<game::RobotoPizzaGunless>(); }, false, "", 0, 60,
         true, false, 0, 0, false, 100, true},
        {"runner: runs down and flees faster", [] { return Thing::create<game::RobotoPizzaRunner>(); }, false,
         "RobotoPizzaExplodableGun", 0, 70, false, true, 0, 60, true, 100, true},
        {"pointless: drifts, pays nothing, never warns",
         [] { return Thing::create<game::RobotoPizzaPointless>(10.0, 0.0); }, false, "", 20, 0, false, false,
         0, 0, false, 0, false},
        {"pointless gun: only looks alarmed",
         [] { return Thing::create<game::RobotoPizzaPointlessGun>(0.0, 10.0); }, false, "RobotoPizzaGun", 0,
         20, false, true, 0, 0, false, 0, false},
        {"pointless gun, breakable",
         [] { return Thing::create<game::RobotoPizzaPointlessGun>(0.0, 10.0, true); }, false,
         "RobotoPizzaExplodableGun", 0, 20, false, true, 0, 0, false, 0, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        MinionWorld world;
        // Set before the robot is made, because the class of its gun depends on it and is checked
        // before any frame runs.
        world.infinity = row.survival;
        world.placeFinger(80, 230);
        auto pizza = row.make();
        pizza->setPosition(80, 20);
        EXPECT_EQ(noseClass(*pizza), row.nose);
        EXPECT_EQ(!world.warned.empty(), row.warns);

        world.tickFor(2 * SECOND);
        EXPECT_NEAR(pizza->x() - 80, row.walkX, STEP);
        EXPECT_NEAR(pizza->y() - 20, row.walkY, STEP);
        EXPECT_EQ(pizza->currentView() == 2, row.stands);
        // The runner would lose its gun below y 100. Starting at 20 it has come to 90 here, so it
        // is still armed like the others.
        EXPECT_EQ(pizza->armed(), !row.nose.empty()) << "the gun stays above the line";

        // Starts the 0.8 s of noticing. Rows without a gun make the call too, and must stay happy
        // after it.
        pizza->noseHole().dieAttachedPiece(false);
        world.tickFor(NOTICE_FRAMES - 1);
        EXPECT_TRUE(pizza->happy()) << "not yet noticed";
        world.tick();
        EXPECT_EQ(pizza->happy(), !row.notices);
        if (row.notices) {
            EXPECT_EQ(pizza->currentView(), 1u);
        }
        const double x = pizza->x();
        world.tickFor(SECOND);
        // Allows one and a half frames of acceleration: about 0.23 for a speed of 10, but
        // practically nothing where no flight is expected.
        EXPECT_NEAR(pizza->desperationVelocityX(), row.fleeX, std::abs(row.fleeX) * 1.5 * DT + 1e-9);
        EXPECT_NEAR(pizza->desperationVelocityY(), row.fleeY, std::abs(row.fleeY) * 1.5 * DT + 1e-9);
        EXPECT_EQ(pizza->getEffect() != nullptr, row.flashes);
        if (row.stands && !row.notices) {
            EXPECT_DOUBLE_EQ(pizza->x(), x) << "stands on";
        }

        pizza->die(true);
        EXPECT_EQ(pointsPaid(world), row.points);
    }
}

TEST(PizzaKinds, AWaitingRunnerStandsUntilItHasBeenInView) {
    MinionWorld world;
    auto runner = Thing::create<game::RobotoPizzaRunner>(true);
    runner->setPosition(80, -60);
    world.tickFor(SECOND);
    EXPECT_DOUBLE_EQ(runner->y(), -60);
    runner->setY(-5);
    // One frame to be seen in view, then a full second of running at 35 px/s; the tolerance of two
    // steps covers the frame in which it starts.
    world.tick();
    world.tickFor(SECOND);
    EXPECT_NEAR(runner->y(), -5 + 35, 2 * STEP) << "running once it has appeared";
}

TEST(PizzaKinds, ARunnerLosesItsGunAtTheLineAndSpeedsAway) {
    MinionWorld world;
    auto runner = Thing::create<game::RobotoPizzaRunner>();
    runner->setPosition(80, 90);
    // From y 90 the line at 100 is 10 px away, about 19 frames. The gun must go within two steps
    // of it, so the runner may be at most some 1.1 px beyond.
    const int lost = world.tickUntil([&] { return !runner->armed(); }, 200);
    ASSERT_GT(lost, 0);
    EXPECT_GT(runner->screenY(), 100);
    EXPECT_LT(runner->screenY(), 100 + 2 * STEP);
    EXPECT_TRUE(world.scores.empty()) << "the gun breaks for nothing";
    world.tickFor(NOTICE_FRAMES + SECOND);
    EXPECT_FALSE(runner->happy());
    EXPECT_NEAR(runner->desperationVelocityY(), 60, 2 * 60 * DT);
}

TEST(PizzaHits, HitsGoToTheGunThenOneHitEndsTheRobot) {
    MinionWorld world;
    world.placeFinger(80, 230);
    auto pizza = Thing::create<game::RobotoPizza>();
    pizza->setPosition(80, 60);
    ASSERT_TRUE(pizza->noseHole().attachedPiece());
    const auto gun = pizza->noseHole().attachedPiece()->ref();  // swept once removed
    pizza->hit(1);
    world.tick();
    // The gun may already be gone after the frame, so alive() has to be asked before the reference
    // is followed.
    EXPECT_TRUE(!gun.alive() || gun->killed());
    EXPECT_DOUBLE_EQ(pizza->life(), 1);
    EXPECT_FALSE(pizza->armed());
    EXPECT_TRUE(world.scores.empty()) << "the gun pays nothing";
    pizza->hit(1);
    world.tick();
    EXPECT_TRUE(pizza->killed());
    EXPECT_EQ(pointsPaid(world), 100);
}

TEST(PizzaTouches, ArmedItHurtsTheAvatarDisarmedTheTouchDestroysIt) {
    {
        MinionWorld world;
        auto pizza = Thing::create<game::RobotoPizzaStopped>();
        pizza->setPosition(80, 120);
        world.fingerAt(80, 120);
        world.tickUntil([&] { return world.avatar->life() < 3; }, 200);
        EXPECT_EQ(world.avatar->life(), 2);
        EXPECT_FALSE(pizza->killed());
    }
    {
        MinionWorld world;
        auto pizza = Thing::create<game::RobotoPizzaStopped>();
        pizza->setPosition(80, 120);
        // Takes the gun without a hit. The touch follows two frames later, far short of the 52
        // that noticing takes, which is why the robot is still happy when it is destroyed.
        pizza->noseHole().dieAttachedPiece(false);
        world.tick();
        world.fingerAt(80, 120);
        world.tick();
        EXPECT_TRUE(pizza->killed());
        EXPECT_TRUE(pizza->happy()) << "before it noticed";
        EXPECT_EQ(pointsPaid(world), 100);
        EXPECT_EQ(world.avatar->life(), 3);
    }
}

TEST(PizzaWater, ASwimmerLiftsBobsInGroupSevenAndWalksOnWhenDry) {
    MinionWorld world;
    auto pizza = Thing::create<game::RobotoPizza>();
    pizza->setPosition(80, 60);
    // Half a second covers 17.5 of the 60 px, so the water catches the robot in the middle of its
    // walk and there is distance left to resume when it dries.
    world.tickFor(SECOND / 2);
    const double y = pizza->y();
    pizza->onWet();
    world.tickFor(SECOND / 4);
    EXPECT_TRUE(pizza->isWaving());
    EXPECT_EQ(pizza->group(), 7);
    EXPECT_NEAR(pizza->y(), y - 20, 3.01);
    // The robot is lifted 20 px and its shadow gets the same distance, so the shadow stays on the
    // ground below the swimmer.
    EXPECT_NEAR(pizza->shadow()->objectDistFromGround(), 20, 1e-9);
    world.tickFor(SECOND);
    EXPECT_NEAR(pizza->y(), y - 20, 3.01) << "bobbing in place, no walking";
    EXPECT_NEAR(pizza->x(), 80, 2.01);

    pizza->onDry();
    world.tickFor(SECOND / 4);
    EXPECT_FALSE(pizza->isSwimming());
    EXPECT_EQ(pizza->group(), 4);
    const double landed = pizza->y();
    world.tickFor(SECOND / 4);
    // A quarter of a second at 35 px/s is 8.75 px, measured from where it landed.
    EXPECT_NEAR(pizza->y() - landed, 35.0 / 4, STEP) << "walking again";
}

TEST(PizzaWater, ASwimmingRobotNeitherFleesNorLosesItsFlightSpeed) {
    MinionWorld world;
    auto pizza = Thing::create<game::RobotoPizzaStopped>();
    pizza->setPosition(40, 60);
    pizza->noseHole().dieAttachedPiece(false);
    // Half a second of flight after noticing gives a speed of about -5 px/s, leftwards from x 40.
    world.tickFor(NOTICE_FRAMES + SECOND / 2);
    const double speed = pizza->desperationVelocityX();
    ASSERT_LT(speed, 0);
    pizza->onWet();
    world.tickFor(SECOND);
    // Exactly equal: swimming pauses the flight without resetting it, so once dry the robot speeds
    // up from this value and not from zero.
    EXPECT_DOUBLE_EQ(pizza->desperationVelocityX(), speed);
    pizza->onDry();
    world.tickFor(SECOND / 4);
    EXPECT_LT(pizza->desperationVelocityX(), speed) << "flees on, faster";
}

}  // namespace
