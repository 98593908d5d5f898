// The laser robots' cycles, read as tables of times, states, angles and beams; the controlled robot's
// switching and the vase that cannot be hit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "game/GlobalSignals.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/LaseRobotoControlled.hpp"
#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/LaseRobotoWheel.hpp"
#include "game/enemies/minions/LaserVase.hpp"
#include "game/powers/PowerLaserBeam.hpp"
#include "game/powers/PowerLaserBeamEternalImmediate.hpp"
#include "game/vfxs/VFXLaserCharging.hpp"
#include "tests/game/robots/RobotWorld.hpp"

namespace {

using game::LaseRoboto;
using game::LaseRobotoControlled;
using game::LaseRobotoStopped;
using game::PowerLaserBeam;
using game::Thing;
using robottest::RobotWorld;

// Runs laser robots through their phases and compares phase, head angle, beam state and charging
// glow at chosen times. The head and the beam are separate things that have to keep in step, so
// most checks read both. Several tests are tables whose times count from the start, with the world
// advanced by the difference between rows. Requests differ between the robots: one kind applies a
// stop at its next update, the controlled kind within the call. The last test turns to a vase
// whose beam fires sideways and which goes on a global signal.
constexpr double DT = RobotWorld::DT;

// The cast to a reference throws if the beam is of another type, so a robot fitted with the wrong
// beam fails the test instead of reporting a state.
unsigned beamState(const game::LaserHeadPiece& robot) {
    return dynamic_cast<const PowerLaserBeam&>(robot.laserBeam()).currentState();
}

TEST(LaseRoboto, OneCycleWithTheDefaults) {
    RobotWorld world;
    auto robot = Thing::create<LaseRoboto>();
    robot->setPosition(80, 50);  // at its stop height: it turns at once
    // The angle is a range because phases change on ticks and the head may lag a little: below 15
    // while sweeping out, above 15 while turning back.
    struct Row {
        double t;
        LaseRoboto::Phase state;
        double rotationMin, rotationMax;
        unsigned beam;
    };
    // 2 s charging, 3 s sweeping 0 to 30, 1 s resting, 3 s turning back, then charging again.
    const Row rows[] = {
        {1.0, LaseRoboto::Phase::Charging, 0, 0, PowerLaserBeam::STATE_CHARGING},
        {3.5, LaseRoboto::Phase::Firing, 14, 15.5, PowerLaserBeam::STATE_FIRING},
        {5.5, LaseRoboto::Phase::After, 30, 30, PowerLaserBeam::STATE_OFF},
        {7.5, LaseRoboto::Phase::Positioning, 15, 16.5, PowerLaserBeam::STATE_OFF},
        {10.0, LaseRoboto::Phase::Charging, 0, 0, PowerLaserBeam::STATE_CHARGING},
        {12.5, LaseRoboto::Phase::Firing, 14, 15.5, PowerLaserBeam::STATE_FIRING},
    };
    double now = 0;
    for (const auto& row : rows) {
        world.runFor(row.t - now);
        now = row.t;
        EXPECT_EQ(robot->currentState(), row.state) << row.t;
        EXPECT_GE(robot->internalRotation(), row.rotationMin) << row.t;
        EXPECT_LE(robot->internalRotation(), row.rotationMax) << row.t;
        EXPECT_EQ(beamState(*robot), row.beam) << row.t;
        // The glow runs while charging and is paused in every other phase of the table.
        EXPECT_EQ(robot->vfxCharging()->isPaused(), row.state != LaseRoboto::Phase::Charging) << row.t;
    }
    // Firing starts at 2 s and again at 9 + 2 = 11 s, both before the last row at 12.5 s.
    EXPECT_EQ(world.flashes.size(), 2u) << "a screen flash at each start of firing";
    // The beam leaves 16 px below the head, turned with it.
    const auto& beam = robot->laserBeam().getThing();
    EXPECT_NEAR(beam.rotation(), robot->rotation(), 1e-9);
    // The angle is in degrees and is converted for the cosine. At 15 degrees the beam starts about
    // 15.5 px lower than the head instead of 16.
    EXPECT_NEAR(beam.y() - robot->y(), 16 * std::cos(robot->rotation() * std::numbers::pi / 180), 1e-9);
}

// The robot starts above the view, and moving the camera is what sets it walking. From -400 to
// -300 at 70 px/s takes about 1.4 s, so the 2 s run further down is ample.
TEST(LaseRoboto, WalksDownAt70ToItsStopHeightOnlyOnceItHasBeenInView) {
    RobotWorld world;
    auto robot = Thing::create<LaseRoboto>(LaseRoboto::Settings{.yToStopAndFire = -300});
    robot->setPosition(80, -400);
    world.runFor(1);
    EXPECT_EQ(robot->y(), -400) << "out of view it waits";
    EXPECT_EQ(robot->currentState(), LaseRoboto::Phase::Walking);
    world.camera = {0, -420};
    // Two ticks let the robot notice that it is in view, so the ten measured next are all full
    // walking steps.
    world.tickFor(2);
    const double y0 = robot->y();
    world.tickFor(10);
    EXPECT_NEAR(robot->y() - y0, 70 * 10 * DT, 1e-9);
    world.runFor(2);
    EXPECT_EQ(robot->y(), -300) << "set exactly to the stop height";
    EXPECT_NE(robot->currentState(), LaseRoboto::Phase::Walking);

    // A stop height above the robot: it stops on its first update in view.
    auto high = Thing::create<LaseRoboto>(LaseRoboto::Settings{.yToStopAndFire = -380});
    high->setPosition(40, -350);
    world.tickFor(2);
    // The robot is put at the stop height even though that moves it 30 px up, since y grows
    // downwards.
    EXPECT_EQ(high->y(), -380);
    EXPECT_EQ(high->currentState(), LaseRoboto::Phase::Positioning);
}

// With nothing to sweep, a cycle is 2 s of charging, one update of firing and 1 s of rest. Firing
// falls near 2 and 5 s, and the next would be near 8 s, after the 6.5 s run.
TEST(LaseRoboto, EqualAnglesFireForOneUpdateAndTheSpeedSetsBothTurns) {
    RobotWorld world;
    auto robot = Thing::create<LaseRoboto>(LaseRoboto::Settings{.stopAngle = 0});
    robot->setPosition(80, 50);
    robot->setRotationSpeed(40);
    // The speed is read back both from the settings and from the robot, since the one setter has
    // to reach both.
    EXPECT_EQ(robot->settings().laserRotationSpeed, 40);
    EXPECT_EQ(robot->rotationSpeed(), 40);
    int firingFrames = 0;
    for (int i = 0; i < static_cast<int>(6.5 / DT); ++i) {
        world.tick();
        if (beamState(*robot) == PowerLaserBeam::STATE_FIRING) ++firingFrames;
    }
    EXPECT_EQ(firingFrames, 2) << "once in each of the two cycles of 3 s";
}

TEST(LaseRobotoStopped, RestChargeFireAsATableOfFireDurations) {
    struct Case {
        double durationFire;
        LaseRobotoStopped::Phase stateAt3s;
    };
    const Case cases[] = {{1, LaseRobotoStopped::Phase::After},
                          {0, LaseRobotoStopped::Phase::Firing},
                          {-1, LaseRobotoStopped::Phase::Firing}};
    for (const auto& c : cases) {
        RobotWorld world;
        auto robot =
            Thing::create<LaseRobotoStopped>(LaseRobotoStopped::Settings{.hasWheel = false,
                                                                         .immediateLaser = false,
                                                                         .blinksWhenLaserIsFired = false,
                                                                         .durationFire = c.durationFire});
        robot->setPosition(80, 120);
        world.runFor(0.5);
        EXPECT_EQ(robot->currentState(), LaseRobotoStopped::Phase::After);
        world.runFor(0.75);
        EXPECT_EQ(robot->currentState(), LaseRobotoStopped::Phase::Charging);
        EXPECT_EQ(beamState(*robot), PowerLaserBeam::STATE_CHARGING);
        world.runFor(0.75);
        EXPECT_EQ(robot->currentState(), LaseRobotoStopped::Phase::Firing);
        EXPECT_EQ(beamState(*robot), PowerLaserBeam::STATE_FIRING);
        world.runFor(1);
        EXPECT_EQ(robot->currentState(), c.stateAt3s) << c.durationFire;
        world.runFor(10);
        // The robot that fires for 1 s goes on cycling, so its beam is not checked this late. The
        // others must still be firing after 13 s.
        if (c.durationFire <= 0) {
            EXPECT_EQ(beamState(*robot), PowerLaserBeam::STATE_FIRING) << "for good";
        }
        EXPECT_TRUE(world.flashes.empty()) << "this beam does not blink";
        EXPECT_EQ(robot->wheel(), nullptr);
    }
}

// Stopping is a request that the robot carries out in its next update, so the phase is read once
// right after the call and once more after a tick.
TEST(LaseRobotoStopped, StopEndsAChargeOrAFiringIntoRestAtItsNextUpdate) {
    struct Case {
        double stopAt;  // seconds in view: resting until 1, charging until 1.5, then firing
        LaseRobotoStopped::Phase before;
    };
    const Case cases[] = {{0.5, LaseRobotoStopped::Phase::After},
                          {1.25, LaseRobotoStopped::Phase::Charging},
                          {1.75, LaseRobotoStopped::Phase::Firing}};
    for (const auto& c : cases) {
        RobotWorld world;
        auto robot = Thing::create<LaseRobotoStopped>(LaseRobotoStopped::Settings{
            .hasWheel = false, .immediateLaser = false, .blinksWhenLaserIsFired = false});
        robot->setPosition(80, 120);
        world.runFor(c.stopAt);
        ASSERT_EQ(robot->currentState(), c.before) << c.stopAt;
        robot->stop();
        EXPECT_EQ(robot->currentState(), c.before) << "not applied inside stop";
        world.tick();
        EXPECT_EQ(robot->currentState(), LaseRobotoStopped::Phase::After) << c.stopAt;
        EXPECT_EQ(beamState(*robot), PowerLaserBeam::STATE_OFF) << c.stopAt;
        // Phase, beam, glow and scale must all return to rest together, whichever phase was cut
        // short.
        EXPECT_TRUE(robot->vfxCharging()->isPaused()) << "the glow stopped too: " << c.stopAt;
        EXPECT_EQ(robot->userScaleX(), 1) << c.stopAt;
        // The time in the phase tells the two outcomes apart: stopped at 0.5 s while resting it
        // still shows about 0.5 s, whereas a cut charge or firing starts its rest from 0.
        if (c.before == LaseRobotoStopped::Phase::After)
            EXPECT_GE(robot->timeInState(), c.stopAt - 0.05) << "at rest stop does nothing";
        else
            EXPECT_LT(robot->timeInState(), 0.1) << "resting anew: " << c.stopAt;
    }
}

// The default settings give a wheel and an immediate beam. Phase and beam are independent here: at
// 3 s the head is at rest while its beam still fires.
TEST(LaseRobotoStopped, TheImmediateBeamFiresForGoodWhileTheHeadRunsItsClips) {
    RobotWorld world;
    auto robot = Thing::create<LaseRobotoStopped>();
    robot->setPosition(80, 120);
    robot->setRotation(270);
    auto& beam = dynamic_cast<game::PowerLaserBeamEternalImmediate&>(robot->laserBeam().getThing());
    ASSERT_NE(robot->wheel(), nullptr);
    for (double t : {0.5, 1.25, 2.0, 3.0}) {
        // Works out the time left from the ticks already run, so rounding in one step does not add
        // up over the next.
        world.runFor(t - world.ticks * DT);
        EXPECT_TRUE(beam.isActive()) << t;
    }
    EXPECT_EQ(robot->currentState(), LaseRobotoStopped::Phase::After) << "its clips still cycle";
    EXPECT_NEAR(beam.x() - robot->x(), 11, 1e-9) << "11 px towards its rotation, 270 being right";
    EXPECT_EQ(robot->wheel()->rotation(), 0) << "the wheel stays upright";
    robot->die(false);
    world.tick();
    EXPECT_TRUE(beam.killed()) << "the beam goes with the robot";
}

// Removal does not pass through a death, so the beam and the glow have to be released on this path
// as well.
TEST(LaseRobotoStopped, RemovedWithoutDyingItTakesItsBeamAndItsGlow) {
    RobotWorld world;
    auto robot = Thing::create<LaseRobotoStopped>(LaseRobotoStopped::Settings{
        .hasWheel = false, .immediateLaser = false, .blinksWhenLaserIsFired = false});
    robot->setPosition(80, 120);
    // Fetched before the robot is removed, so that the glow can still be examined afterwards.
    const auto glow = robot->vfxCharging();
    ASSERT_NE(glow, nullptr);
    auto& beam = robot->laserBeam().getThing();
    world.runFor(0.5);
    ASSERT_TRUE(glow->isPaused()) << "resting: the glow waits, stopped";
    robot->destroy();  // as off screen: no death
    world.tick();
    EXPECT_TRUE(beam.killed());
    // A stopped glow told to go is no longer paused: it leaves once its particles are out.
    EXPECT_FALSE(glow->isPaused()) << "the glow would stay in the state for good";
    EXPECT_TRUE(glow->enableKill);
}

// Here firing and stopping take effect inside the call, so the checks follow without a tick. The
// end of the charge is still found during an update.
TEST(LaseRobotoControlled, FireChargesThenFiresAndStopEndsEitherOnlyWhenSwitchedOn) {
    RobotWorld world;
    auto robot = Thing::create<LaseRobotoControlled>(0.5, false, false);
    robot->setPosition(80, 120);
    world.tick();
    robot->stop();  // at rest: nothing
    EXPECT_FALSE(robot->isCharging() || robot->isFiring());
    robot->fire();
    EXPECT_TRUE(robot->isCharging());
    EXPECT_EQ(beamState(*robot), PowerLaserBeam::STATE_CHARGING);
    world.runFor(0.25);
    const double left = robot->chargeCount();
    // A second call must not start the charge again. If it did, 0.25 s would be left after the
    // next run and the robot would not yet be firing.
    robot->fire();  // during a charge: nothing
    EXPECT_EQ(robot->chargeCount(), left);
    world.runFor(0.25);
    EXPECT_TRUE(robot->isFiring());
    EXPECT_EQ(beamState(*robot), PowerLaserBeam::STATE_FIRING);
    EXPECT_EQ(robot->userScaleX(), 1.1);
    // This stop ends a firing, while the one at the top of the test found the robot at rest and
    // changed nothing.
    robot->stop();
    EXPECT_FALSE(robot->isFiring());
    EXPECT_EQ(beamState(*robot), PowerLaserBeam::STATE_OFF);

    // Even with nothing to charge, the change to firing is made by an update and not by the call,
    // hence the tick.
    auto instant = Thing::create<LaseRobotoControlled>(0, false, false);
    instant->fire();
    world.tick();
    EXPECT_TRUE(instant->isFiring()) << "a charge time of 0 fires at the next update";
}

// The beam starts 10 px to the side it points to: 270 is right, so +10, and 90 is left, so -10.
TEST(LaserVase, CannotBeHitBeamsSidewaysAndGoesWhenEveryoneShouldDie) {
    RobotWorld world;
    struct Case {
        double direction, dx;
    };
    for (const auto& c : {Case{270, 10}, Case{90, -10}}) {
        auto vase = Thing::create<game::LaserVase>(c.direction);
        vase->setPosition(80, 100);
        const auto& beam = vase->laser()->getThing();
        EXPECT_NEAR(beam.x() - vase->x(), c.dx, 1e-9) << c.direction;
        EXPECT_NEAR(beam.y(), 100, 1e-9);
        EXPECT_EQ(beam.rotation(), c.direction);
        EXPECT_EQ(beam.group(), 6);
        // The hit reports false and takes no life, although 100 is far above the vase's life of 1.
        // The tick gives a pending death the chance to show.
        EXPECT_FALSE(vase->hit(100, 1));
        world.tick();
        EXPECT_FALSE(vase->killed()) << "no hit harms it";
        EXPECT_EQ(vase->life(), 1);
    }
    // Neither vase was killed in the loop, so the signal is what has to remove them, and without
    // any score.
    world.signals.everyoneShouldDieSignal.dispatch();
    world.tick();
    EXPECT_TRUE(world.live<game::LaserVase>().empty());
    EXPECT_TRUE(world.live<game::PowerLaserBeamEternalImmediate>().empty()) << "their beams go with them";
    EXPECT_TRUE(world.scores.empty());
}

}  // namespace
