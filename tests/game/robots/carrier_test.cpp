// Carriers: their grids, glide and hover on the screen, riders that shots cannot reach through them, the
// flight of an emptied carrier, the stone carrier's crossing and exit, the laser carrier's switching.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/minions/LaseRobotoControlled.hpp"
#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/RobotoConveyer1x1.hpp"
#include "game/enemies/minions/RobotoConveyer1x2.hpp"
#include "game/enemies/minions/RobotoConveyer3x1.hpp"
#include "game/enemies/minions/RobotoConveyerLaser.hpp"
#include "game/enemies/minions/RobotoConveyerTsunamiStone.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/enemies/pieces/behaviours/BehaviourCycle.hpp"
#include "game/enemies/pieces/effects/VulnerableEffect.hpp"
#include "game/powers/PowerLaserBeam.hpp"
#include "tests/game/robots/RobotWorld.hpp"

namespace {

using game::Piece;
using game::RobotoConveyer;
using Glide = game::RobotoConveyer::Glide;
using game::Thing;
using robottest::RobotWorld;

// The tests place carriers in a simulated RobotWorld, advance it by ticks or by seconds, and then
// read position, flight state and score. The world is built before the first carrier in each test,
// although Thing::create is not handed it. Three stages recur: riders are attached, the carrier
// moves along its glide or cycle, and the loss of its riders or a call to die brings on its exit.
// Expected positions follow from start, target and tween time, so changing one of those numbers
// means working out the others again.
constexpr double DT = RobotWorld::DT;

// The wheel, the immediate beam and the blink are switched off, and the other settings keep their
// defaults. Callers that want to end a rider later keep the returned pointer as well as attaching
// it.
std::shared_ptr<Piece> rider() {
    return Thing::create<game::LaseRobotoStopped>(game::LaseRobotoStopped::Settings{
        .hasWheel = false, .immediateLaser = false, .blinksWhenLaserIsFired = false});
}

// Life and points follow the number of lines and not of slots: the 1x2 has two slots but the same
// 2 life and 100 points as the 1x1, while the 3x1 has three times both.
TEST(RobotoConveyer, GridsLifeAndPointsOfTheThreeGlidingKinds) {
    RobotWorld world;
    // The offsets must hold lines times columns entries, because the loop below indexes them
    // without checking the size.
    struct Case {
        std::shared_ptr<RobotoConveyer> carrier;
        int lines, columns;
        double life;
        std::int32_t points;
        std::vector<std::pair<double, double>> offsets;  // [line][column] in order
    };
    const Case cases[] = {
        {Thing::create<game::RobotoConveyer1x1>(Glide{.x = 80, .y = -40, .toX = 80, .toY = 60}),
         1,
         1,
         2,
         100,
         {{0, 0}}},
        {Thing::create<game::RobotoConveyer1x2>(Glide{.x = 80, .y = -40, .toX = 80, .toY = 60}),
         1,
         2,
         2,
         100,
         {{-11.5, 0}, {11.5, 0}}},
        {Thing::create<game::RobotoConveyer3x1>(Glide{.x = 80, .y = -40, .toX = 80, .toY = 60}),
         3,
         1,
         6,
         300,
         {{0, 23}, {0, 0}, {0, -23}}},
    };
    for (const auto& c : cases) {
        auto& k = *c.carrier;
        EXPECT_EQ(k.lines(), c.lines);
        EXPECT_EQ(k.columns(), c.columns);
        EXPECT_EQ(k.life(), c.life);
        EXPECT_EQ(k.maxLife(), c.life);
        EXPECT_EQ(k.pointsForKill(), c.points);
        EXPECT_EQ(k.group(), 8);
        EXPECT_FALSE(k.isActive()) << "out of the physics space from the start";
        std::size_t i = 0;
        for (int l = 0; l < c.lines; ++l)
            for (int col = 0; col < c.columns; ++col, ++i) {
                EXPECT_EQ(k.slot(l, col).offsetX(), c.offsets[i].first) << l << "," << col;
                EXPECT_EQ(k.slot(l, col).offsetY(), c.offsets[i].second) << l << "," << col;
            }
    }
}

// Separates two positions: screenX and screenY follow the home point, while drawnScreenX and
// drawnScreenY include the hover around it. After 1 of 2 s the home point is at (20 + 100) / 2 =
// 60 and (-40 + 80) / 2 = 20.
TEST(RobotoConveyer, GlidesToItsPointInItsTimeThenHoversAboutItOnTheScreen) {
    RobotWorld world;
    // Far from the origin, so world and screen coordinates differ by 1000 and a mix-up of the two
    // would show.
    world.camera = {0, -1000};
    auto carrier = Thing::create<game::RobotoConveyer1x1>(
        Glide{.x = 20, .y = -40, .toX = 100, .toY = 80, .tweenTime = 2});
    carrier->attachPiece(0, 0, rider());
    world.runFor(1);
    EXPECT_NEAR(carrier->screenX(), 60, 1e-9) << "the home point, halfway";
    EXPECT_NEAR(carrier->screenY(), 20, 1e-9);
    world.runFor(1);
    EXPECT_NEAR(carrier->screenX(), 100, 1e-9);
    EXPECT_NEAR(carrier->screenY(), 80, 1e-9);
    // The limits start the wrong way round, beyond any position on the screen, so the first tick
    // sets both.
    double low = 1e9, high = -1e9, side = 0;
    // Samples each tick for 7 s, which has to be long enough for the hover to reach both its
    // highest and its lowest point.
    for (int i = 0; i < static_cast<int>(7 / DT); ++i) {
        world.tick();
        low = std::min(low, carrier->drawnScreenY());
        high = std::max(high, carrier->drawnScreenY());
        side = std::max(side, std::abs(carrier->drawnScreenX() - 100));
        // Moves the view 100 px in all. A hover tied to the world would leave the 70 to 90 band by
        // far.
        if (i >= 100 && i < 200) world.camera.y += 1;  // the camera carries it along
    }
    // The hover reaches 10 px to either side of the target y of 80. The tolerance is there because
    // a sample can fall just beside the turning point.
    EXPECT_NEAR(low, 70, 0.05);
    EXPECT_NEAR(high, 90, 0.05);
    EXPECT_LE(side, 1);
    auto* r = carrier->slot(0, 0).attachedPiece();
    ASSERT_NE(r, nullptr);
    // Exact equality holds because the one slot of a 1x1 has offset 0.
    EXPECT_EQ(r->x(), carrier->x()) << "the rider rides in its slot";
    EXPECT_EQ(r->group(), carrier->group());
    EXPECT_EQ(r->shadow(), nullptr) << "a rider's shadow goes";
}

// The 1 s glide is over before any rider goes, so the flight starts from the hover. The next test
// covers a loss during the glide.
TEST(RobotoConveyer, TheLastRiderGoneItFlashesGreenAndFleesUpAcceleratingThenATouchKillsIt) {
    RobotWorld world;
    auto carrier = Thing::create<game::RobotoConveyer3x1>(
        Glide{.x = 80, .y = -40, .toX = 80, .toY = 100, .tweenTime = 1});
    std::vector<std::shared_ptr<Piece>> riders = {rider(), rider(), rider()};
    carrier->attachPiece(0, 0, riders[0]).attachPiece(1, 0, riders[1]).attachPiece(2, 0, riders[2]);
    EXPECT_EQ(carrier->nPieces(), 3);
    world.runFor(1.5);
    EXPECT_NEAR(riders[0]->y() - carrier->y(), 23, 1e-9) << "line 0 lowest";
    EXPECT_NEAR(riders[2]->y() - carrier->y(), -23, 1e-9);
    riders[0]->die(true);
    riders[1]->kill();  // removed without a death counts as gone too
    // One rider is left, so half a second must change nothing: the flight waits for an empty grid.
    world.runFor(0.5);
    EXPECT_FALSE(carrier->runAway());
    EXPECT_FALSE(carrier->isActive());
    riders[2]->die(true);
    // The carrier finds its grid empty during an update, so a tick has to pass before the flight
    // can be seen.
    world.tick();
    ASSERT_TRUE(carrier->runAway());
    EXPECT_TRUE(carrier->isActive()) << "hittable now";
    ASSERT_NE(carrier->getEffect(), nullptr);
    EXPECT_EQ(carrier->getEffect()->flashColor(), game::VulnerableEffect::FLASH_COLOR);
    EXPECT_EQ(carrier->behaviour(), nullptr);
    // Measured after the first tick of flight, which is why the speed and distance below are given
    // some tolerance.
    const double y0 = carrier->screenY();
    world.runFor(2);
    // v = -10 t, so about 20 px up in 2 s.
    EXPECT_NEAR(carrier->runAwaySpeed(), -20, 0.2);
    // The distance is the speed summed over time: 10 * 2 * 2 / 2 = 20 px. Screen y shrinks
    // upwards, hence the start minus the end.
    EXPECT_NEAR(y0 - carrier->screenY(), 20, 0.5);

    // Drops what the riders' ends may have scored, so the list compared below holds just the
    // carrier's own points.
    world.scores.clear();
    // Takes the carrier's position at this moment, because it is still in flight and an earlier
    // position would be out of date.
    auto& finger = world.fingerAt(carrier->x(), carrier->y());
    world.tick();
    EXPECT_TRUE(carrier->killed());
    EXPECT_EQ(world.points(), (std::vector<std::int32_t>{300}));
    EXPECT_EQ(finger.numLives(), 3) << "the touch costs the finger nothing";
}

// The flight's speed builds up from the loss of the rider, but it moves the carrier only after the
// glide is over. The rider goes at 0.5 s and the glide ends at 2 s, which gives 1.5 s * 10 = 15
// px/s by then.
TEST(RobotoConveyer, AGlideGoesOnWhenTheLastRiderGoesOnTheWayIn) {
    RobotWorld world;
    auto carrier = Thing::create<game::RobotoConveyer1x1>(
        Glide{.x = 80, .y = -40, .toX = 80, .toY = 100, .tweenTime = 2});
    auto r = rider();
    carrier->attachPiece(0, 0, r);
    world.runFor(0.5);
    // Dies with false here, where the test above used true: either way the slot counts as empty.
    r->die(false);
    world.runFor(1.5);
    EXPECT_TRUE(carrier->runAway());
    // Had the flight already moved it during those 1.5 s, it would be 10 * 1.5 * 1.5 / 2 = 11.25
    // px higher, well outside the tolerance.
    EXPECT_NEAR(carrier->screenY(), 100, 0.5) << "the glide still reached its point";
    EXPECT_NEAR(carrier->runAwaySpeed(), -15, 0.2) << "the flight's speed grew meanwhile";
    world.runFor(1);
    // The speed averages 20 px/s over this second, so 100 - 20 = 80.
    EXPECT_NEAR(carrier->screenY(), 80, 0.5) << "then the flight takes over: 15 to 25 px/s up";
}

// The carrier is built with its own stone and path, so nothing is attached here. Its legs take 2 s
// each, and the two checks fall at the ends of the first and the second.
TEST(RobotoConveyerTsunamiStone, CrossesBetweenItsPointsAndDiesWithItsStoneInView) {
    RobotWorld world;
    auto carrier = Thing::create<game::RobotoConveyerTsunamiStone>();
    ASSERT_NE(carrier->stone(), nullptr);
    EXPECT_GT(carrier->stone()->group(), carrier->group()) << "the stone is drawn above it";
    world.runFor(2);
    EXPECT_NEAR(carrier->screenX(), 152, 1e-9) << "first to the right-hand point";
    EXPECT_EQ(carrier->screenY(), 40);
    world.runFor(2);
    EXPECT_NEAR(carrier->screenX(), 8, 1e-9);
    EXPECT_FALSE(carrier->runAway());
    EXPECT_FALSE(carrier->isActive()) << "never hittable itself";
    EXPECT_NEAR(carrier->stone()->x(), carrier->x(), 1e-9) << "the stone rides along";

    world.tick();
    // At about screen x 8 it is inside the view, so the death takes effect within the call. The
    // stone's slot is checked after a further tick.
    carrier->die(false);
    EXPECT_TRUE(carrier->killed()) << "within the view it dies";
    world.tick();
    EXPECT_EQ(carrier->stone(), nullptr) << "with its stone";
    EXPECT_TRUE(world.scores.empty());
}

// Both cases start at the same screen x and differ in world x, -20 against 280, and it is the
// world position that decides the side.
TEST(RobotoConveyerTsunamiStone, ToldToDieOutOfViewItSlidesOffTheNearerSideAndIsRemovedThere) {
    struct Case {
        double cameraX;
        bool leftward;
    };
    // Entering at screen x -20: outside the view grown by 10. World x 300 - 20 lies right of the middle, so
    // that one crosses the screen on its way out.
    for (const auto& c : {Case{0, true}, Case{300, false}}) {
        RobotWorld world;
        // Set before the carrier enters, so that its screen x of -20 becomes world x 280 in the
        // second case.
        world.camera = {c.cameraX, 0};
        auto carrier = Thing::create<game::RobotoConveyerTsunamiStone>();
        int dead = 0;
        // Counts real deaths, so that a plain removal can be told apart from dying.
        carrier->signalDead().add([&] { ++dead; });
        world.tick();
        carrier->die(true);
        EXPECT_FALSE(carrier->killed());
        EXPECT_EQ(carrier->behaviour(), nullptr) << "the crossing is over";
        const double x0 = carrier->screenX();
        world.tickFor(4);
        EXPECT_EQ(carrier->screenX() < x0, c.leftward) << c.cameraX;
        // Checked for the leftward case alone: the other carrier is heading into the view, where a
        // further call could kill it.
        if (c.leftward) {
            carrier->die(true);  // later calls only try to die: still out of view
            EXPECT_FALSE(carrier->killed());
        }
        // Long enough for both, including the rightward one that has the whole screen to cross.
        world.runFor(1);
        EXPECT_TRUE(carrier->killed()) << "removed once out of view";
        EXPECT_EQ(dead, 0) << "without dying";
        EXPECT_TRUE(world.scores.empty());
    }
}

// Leg n ends at cycle point n and lasts 1 s, so shooting points 1 and 2 cover roughly seconds 1 to
// 3. The checks fall at about 0, 1.2, 1.6, 2.6, 3.6 and 4.6 s, the last one being back in leg 0.
TEST(RobotoConveyerLaser, SwitchesItsRiderAtTheStartOfLegsTowardsShootingPoints) {
    RobotWorld world;
    auto carrier = Thing::create<game::RobotoConveyerLaser>(
        game::RobotoConveyerLaser::Settings{.screenX = 180,
                                            .screenY = 120,
                                            .chargeTime = 0.5,
                                            .cycle = {{140, 120}, {140, 40}, {20, 40}, {20, 120}},
                                            .tweenTime = 1,
                                            .shootingPoints = {1, 2}});
    auto* laser = carrier->rider();
    ASSERT_NE(laser, nullptr);
    // Reads the state afresh at each call. The cast to a reference throws if the beam is of
    // another type, so a wrong beam fails the test instead of giving a false state.
    auto beam = [&] {
        return dynamic_cast<game::PowerLaserBeam&>(laser->laserBeam().getThing()).currentState();
    };
    world.tick();
    EXPECT_EQ(beam(), game::PowerLaserBeam::STATE_OFF) << "leg 0 is no shooting leg";
    world.runFor(1.2);  // leg 1 (up the right side) charges 0.5 s
    EXPECT_EQ(beam(), game::PowerLaserBeam::STATE_CHARGING);
    world.runFor(0.4);  // then fires
    EXPECT_EQ(beam(), game::PowerLaserBeam::STATE_FIRING);
    world.runFor(1);  // leg 2 (along the top) keeps firing
    EXPECT_EQ(beam(), game::PowerLaserBeam::STATE_FIRING);
    EXPECT_TRUE(laser->isFiring());
    world.runFor(1);  // leg 3: off
    EXPECT_EQ(beam(), game::PowerLaserBeam::STATE_OFF);
    world.runFor(1);  // leg 0 again: still off
    EXPECT_EQ(beam(), game::PowerLaserBeam::STATE_OFF);

    // The rider dies while its beam is off, in the middle of a leg. The cycle is dropped at the
    // next update and not at the end of the leg.
    laser->die(true);
    world.tick();
    EXPECT_TRUE(carrier->runAway()) << "an emptied laser carrier flees like any other";
    EXPECT_EQ(carrier->behaviour(), nullptr);
}

}  // namespace
