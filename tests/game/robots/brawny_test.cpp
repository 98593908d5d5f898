// The brawny robot: its fall and landing, its cycle of closed, charging and firing with its arms, and the
// reward paid only once its death show is over.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "game/enemies/minions/BrawnyRoboto.hpp"
#include "game/enemies/minions/BrawnyRobotoArm.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/powers/PowerLaserBeam.hpp"
#include "tests/game/robots/RobotWorld.hpp"

namespace {

using game::BrawnyRoboto;
using game::PowerLaserBeam;
using game::Thing;
using robottest::RobotWorld;

// The cast is to a reference, so a weapon of another class throws std::bad_cast and fails the test
// instead of giving a meaningless state.
unsigned beamState(const BrawnyRoboto& robot) {
    return dynamic_cast<const PowerLaserBeam&>(robot.laserBeam().getThing()).currentState();
}

class Brawny : public ::testing::Test {
  protected:
    Brawny() {
        world.hear({"sfx_brawny_roboto_fall", "sfx_power_laser_big_firing", "sfx_power_laser_std_charging"});
    }
    RobotWorld world;
};

TEST_F(Brawny, FallsFromAboveOntoItsPointInAThirdOfASecondAndLandsWithAShakeItsDustAndItsMark) {
    auto robot = Thing::create<BrawnyRoboto>();
    EXPECT_EQ(robot->screenY(), -100);
    EXPECT_FALSE(robot->isActive()) << "shots pass through it while it falls";
    EXPECT_TRUE(robot->leftArm()->isActive()) << "but not through its arms";
    // The landing falls at 0.35 s, so the checks at 0.33 s and 0.38 s close in on it from both
    // sides; moving either time past it breaks the test.
    world.runFor(0.33);
    EXPECT_EQ(robot->currentState(), BrawnyRoboto::Phase::Falling);
    EXPECT_TRUE(world.shakes.empty());
    world.runFor(0.05);
    EXPECT_EQ(robot->currentState(), BrawnyRoboto::Phase::Waking);
    EXPECT_EQ(robot->screenX(), 80);
    EXPECT_EQ(robot->screenY(), 40);
    EXPECT_TRUE(robot->isActive());
    EXPECT_EQ(world.shakes, (std::vector<std::tuple<double, double>>{{10, 1.5}}));
    EXPECT_EQ(world.plays("sfx_brawny_roboto_fall"), 1);
    EXPECT_EQ(robot->shadow()->objectDistFromGround(), 2);
}

TEST_F(Brawny, AFallFromTheSideArrivesOnBothAxesTogetherAndOneMadeAtItsPointLandsAtOnce) {
    // The way is 80 across and 140 down, so the two speeds must differ for both axes to arrive
    // together.
    auto slanted = Thing::create<BrawnyRoboto>(
        BrawnyRoboto::Settings{.initialX = 0, .initialY = -100, .finalX = 80, .finalY = 40});
    // Starts on its final point, so there is no distance to fall and one frame is enough to land.
    auto there = Thing::create<BrawnyRoboto>(
        BrawnyRoboto::Settings{.initialX = 50, .initialY = 60, .finalX = 50, .finalY = 60});
    world.tick();
    EXPECT_EQ(there->currentState(), BrawnyRoboto::Phase::Waking) << "no division by a zero height";
    EXPECT_EQ(there->screenX(), 50);
    world.runFor(0.2);
    // Each axis as a fraction of its own way: x starts at 0 and covers 80, y starts at -100 and
    // covers 140. The robot is still in the air at this time.
    const double progressX = slanted->screenX() / 80, progressY = (slanted->screenY() + 100) / 140;
    EXPECT_NEAR(progressX, progressY, 0.01) << "on the straight line";
    world.runFor(0.3);
    EXPECT_EQ(slanted->currentState(), BrawnyRoboto::Phase::Waking);
    EXPECT_EQ(slanted->screenX(), 80);
}

TEST_F(Brawny, WakesThenClosedChargingFiringInTurnWithItsArmsOpeningAndClosing) {
    auto robot = Thing::create<BrawnyRoboto>();
    struct Row {
        double t;
        BrawnyRoboto::Phase state;
        unsigned beam;
        int arms;
        // A range, because the arms turn gradually. Equal bounds mean an arm at rest: 0 is closed
        // and -35 fully open.
        double leftArmMin, leftArmMax;
    };
    // Landed at 0.35 s; waking takes its clip (the first frame held 1.5 s); then 3 s, 2 s, 5 s.
    const Row rows[] = {
        {1.5, BrawnyRoboto::Phase::Waking, PowerLaserBeam::STATE_OFF, game::BrawnyRobotoArm::STATE_CLOSING, 0,
         0},
        {4.0, BrawnyRoboto::Phase::Closed, PowerLaserBeam::STATE_OFF, game::BrawnyRobotoArm::STATE_CLOSING, 0,
         0},
        {6.0, BrawnyRoboto::Phase::Charging, PowerLaserBeam::STATE_CHARGING,
         game::BrawnyRobotoArm::STATE_OPENING, -35, -1},
        {9.0, BrawnyRoboto::Phase::Firing, PowerLaserBeam::STATE_FIRING, game::BrawnyRobotoArm::STATE_OPENING,
         -35, -35},
        {14.0, BrawnyRoboto::Phase::Closed, PowerLaserBeam::STATE_OFF, game::BrawnyRobotoArm::STATE_CLOSING,
         -1, 0},
    };
    double now = 0;
    for (const auto& row : rows) {
        // The row times count from the robot's creation while runFor() takes a duration, so the
        // rows must stay in ascending order: from 1.5 to 4.0 it runs 2.5 s.
        world.runFor(row.t - now);
        now = row.t;
        EXPECT_EQ(robot->currentState(), row.state) << row.t;
        EXPECT_EQ(beamState(*robot), row.beam) << row.t;
        EXPECT_EQ(robot->leftArm()->currentState(), row.arms) << row.t;
        EXPECT_EQ(robot->rightArm()->currentState(), row.arms) << row.t;
        EXPECT_GE(robot->leftArm()->internalRotation(), row.leftArmMin) << row.t;
        EXPECT_LE(robot->leftArm()->internalRotation(), row.leftArmMax) << row.t;
        // The right arm mirrors the left, with the same angle and the opposite sign, also in the
        // middle of a turn.
        EXPECT_EQ(robot->rightArm()->internalRotation(), -robot->leftArm()->internalRotation()) << row.t;
    }
    EXPECT_EQ(world.plays("sfx_power_laser_big_firing"), 1) << "its own firing sound";
    EXPECT_EQ(world.flashes.size(), 1u);
    const auto& beam = robot->laserBeam().getThing();
    EXPECT_NEAR(beam.y() - robot->y(), 20, 1e-9) << "the beam leaves 20 px below its centre";
}

TEST_F(Brawny, KilledItPaysNothingDuringItsShowThenItsPointsAndEachGunsInSevenAdditions) {
    auto robot = Thing::create<BrawnyRoboto>();
    world.runFor(1);
    robot->die(true);
    EXPECT_FALSE(robot->isActive()) << "hits during the show find no body";
    EXPECT_TRUE(robot->laserBeam().getThing().killed()) << "the beam goes at once";
    // A second death must neither restart the show nor pay again; the times below count from the
    // first one.
    robot->die(true);  // ignored
    // The show ends between 1.45 s and 1.55 s after the death, and the robot stays in the world,
    // unpaid, until then.
    world.runFor(1.45);
    EXPECT_TRUE(world.scores.empty());
    EXPECT_FALSE(robot->killed());
    world.runFor(0.1);
    EXPECT_TRUE(robot->killed());
    // One addition for the robot and one for each of six guns at 20 points: 1120 - 6 * 20 leaves
    // 1000 for the robot itself.
    EXPECT_EQ(world.points().size(), 7u);
    EXPECT_EQ(world.totalPoints(), 1120);
    // The arms follow one frame after the robot is gone.
    world.tick();
    EXPECT_TRUE(world.live<game::BrawnyRobotoArm>().empty()) << "its arms go with it";
}

TEST_F(Brawny, AGunShotOffPaysTwentyAndAnArmShotOffTakesItsGunsWithIt) {
    auto robot = Thing::create<BrawnyRoboto>();
    world.runFor(0.5);
    // An owning pointer, so the arm can still be asked whether it was killed after the world has
    // dropped it.
    const auto arm = std::static_pointer_cast<game::BrawnyRobotoArm>(robot->leftArm()->ref().lock());
    ASSERT_EQ(arm->gunSlots().size(), 3u);
    arm->gunSlots()[0]->attachedPiece()->die(true);
    EXPECT_EQ(world.points(), (std::vector<std::int32_t>{20}));
    // The damage of 20 equals the arm's life, so this one hit is enough.
    EXPECT_TRUE(arm->hit(20, 1)) << "life 20";
    world.tick();
    EXPECT_TRUE(arm->killed());
    // The first 20 is the gun shot off before, and the arm's two remaining guns add the other two;
    // a gun already gone is not paid twice.
    EXPECT_EQ(world.points(), (std::vector<std::int32_t>{20, 20, 20})) << "no points for the arm itself";
    EXPECT_FALSE(robot->killed()) << "the robot fights on";
}

TEST_F(Brawny, WhenEveryoneShouldDieItRunsTheSameShowWithoutReward) {
    auto robot = Thing::create<BrawnyRoboto>();
    world.tick();
    // Sent one frame after creation, while the robot is still falling, so the show must also start
    // from that phase.
    world.signals.everyoneShouldDieSignal.dispatch();
    EXPECT_TRUE(robot->dying());
    // 2 s is longer than the show, so a reward paid at its end would have been recorded by now.
    world.runFor(2);
    EXPECT_TRUE(robot->killed());
    EXPECT_TRUE(world.scores.empty());
}

}  // namespace
