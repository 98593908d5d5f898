#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/pilotrun/PilotRun.hpp"

namespace {

using pilottest::PilotRun;

// The empty level with the blue hold weapon and two turrets at the top, each firing bursts of seven shots at
// the finger: it must fire from below them and move away from their shots.
const std::vector<std::string> kTurretRun = {"--level", "1",        "--level-class", "Empty",
                                             "--hold",  "HoldBlue", "--frames",      "900"};
const char* const kTwoTurrets = "0.5 spawn Turret 40 60\n0.5 spawn Turret 120 60\n";

TEST_F(PilotRun, ThePilotDestroysTwoTurretsWithoutAHitWhereAPlayerSittingBelowOneIsHit) {
    // Straight shots, and leaves that fan out to both sides (it must fire from beside a turret, not under
    // it).
    for (const char* weapon : {"HoldBlue", "HoldGreen:2"}) {
        SCOPED_TRACE(weapon);
        auto options = kTurretRun;
        options[5] = weapon;
        testsupport::Pilot pilot;
        const auto piloted = fly(pilotBrain(pilot), options, kTwoTurrets);
        EXPECT_EQ(live(piloted, "Turret"), 0) << piloted;
        EXPECT_EQ(score(piloted), 400) << "both turrets' points: " << piloted;
        EXPECT_EQ(flight.startLives, 3);
        EXPECT_EQ(flight.lives, 3) << "hit at frame " << flight.firstLifeLost;
        EXPECT_GT(pilot.log().framesIn, 600) << "it holds fire rather than waiting";
    }
    // Sitting below the left turret destroys it, but its shots find the finger; the other one goes on.
    const auto sat = fly(sitter(40, 200), kTurretRun, kTwoTurrets);
    EXPECT_EQ(live(sat, "Turret"), 1) << sat;
    EXPECT_LT(flight.lives, 3) << sat;
}

TEST_F(PilotRun, ThePilotPlaysTheSameRunForTheSameSeed) {
    testsupport::Pilot first, second;
    const auto a = fly(pilotBrain(first), kTurretRun, kTwoTurrets);
    const auto b = fly(pilotBrain(second), kTurretRun, kTwoTurrets);
    EXPECT_EQ(a, b);
    EXPECT_EQ(first.log().downs, second.log().downs);
    EXPECT_EQ(first.log().framesIn, second.log().framesIn);
}

TEST_F(PilotRun, ThePilotChargesTheAltarButtonItMeetsAndTakesItsItem) {
    testsupport::Pilot pilot;
    const auto end = fly(
        pilotBrain(pilot),
        {"--level", "1", "--level-class", "Empty", "--hold", "HoldBlue", "--frames", "300", "--seed", "2"},
        "0.2 spawn AltarBaseRandomItem 80 120\n");
    EXPECT_EQ(live(end, "AltarItemButton"), 0) << "charged and gone: " << end;
    EXPECT_GT(pilot.log().framesOnButtons, 60) << "it rested on the button for its second";
    EXPECT_FALSE(has(end, R"("hold":{"class":"HoldBlue","weaponLevel":1,"level":1},"tap":null)"))
        << "the altar's item changed the weapons: " << end;
}

// Seeded Survival: pizza robots, laser robots and their beams, snake rings and altars come from the top; a
// finger out of the world cannot stop them (each one that gets through costs a life), a finger down at random
// meets their shots.
TEST_F(PilotRun, InSurvivalThePilotScoresAndOutlivesAnIdleOrARandomPlayer) {
    const std::vector<std::string> survival = {"--level", "-1", "--seed", "3", "--frames", "2400"};
    testsupport::Pilot pilot;
    const auto piloted = fly(pilotBrain(pilot), survival);
    const auto pilotFlight = flight;
    const auto idled = fly(idle(), survival);
    const auto idleFlight = flight;
    const auto randomed = fly(randomToucher(5), survival);
    const auto randomFlight = flight;

    EXPECT_GT(score(piloted), score(randomed)) << piloted;
    EXPECT_EQ(score(idled), 0);
    EXPECT_GE(pilotFlight.lives, 2) << "hit at frame " << pilotFlight.firstLifeLost;
    EXPECT_LT(randomFlight.lives, pilotFlight.lives);
    EXPECT_LT(idleFlight.lives, pilotFlight.lives);
    // Whoever loses the first life, the pilot does so later (or never).
    for (long lost : {idleFlight.firstLifeLost, randomFlight.firstLifeLost}) {
        EXPECT_GE(lost, 0);
        EXPECT_TRUE(pilotFlight.firstLifeLost < 0 || pilotFlight.firstLifeLost > lost);
    }
}

}  // namespace
