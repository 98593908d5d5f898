#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/pilotrun/PilotRun.hpp"

namespace {

using pilottest::PilotRun;

// The Forest played by the pilot with ten hearts, from the opening climb through the chases, the trail, the
// clearing and the pizza lines to the trespasser challenge, which it wins: it takes a prize, so play goes on
// at full speed.
TEST_F(PilotRun, ThePilotPlaysTheForestToTheTrespassersAndTakesTheChallengesPrize) {
    testsupport::Pilot pilot;
    const auto end =
        fly(pilotBrain(pilot), {"--level", "2", "--seed", "1", "--lives", "10", "--frames", "14000"});
    EXPECT_LT(flight.gameOverFrame, 0) << end;
    EXPECT_TRUE(has(end, R"(,"won","KillInBurstChallenge","Don't let them invade from the space!",1,1,)"))
        << end;
    EXPECT_GE(number(end, R"("level":\{"burst":)"), 12) << "past the trespassers";
    EXPECT_EQ(pilot.log().choices, 1);
    EXPECT_TRUE(has(end, R"("slowDown":1,)")) << "the prize was taken";
    EXPECT_GE(flight.lives, 2);
}

}  // namespace
