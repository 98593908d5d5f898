// The test pilot plays the Volcano on its burning ground: from the opening climb over the rings, the mole
// lanes, the scrolling climb, the drift and the lava wave to the hand, and beats it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/pilotrun/PilotRun.hpp"

namespace {

using pilottest::PilotRun;

// The pilot keeps to the tiles on its own (the senses say the ground burns). It still loses hearts to the
// fireballs, the hand's plasma and punches, and the red moles: it plays with ten.
TEST_F(PilotRun, ThePilotClimbsTheVolcanoOnItsTilesAndBeatsTheHand) {
    testsupport::Pilot pilot;
    const auto end =
        fly(pilotBrain(pilot), {"--level", "5", "--seed", "1", "--lives", "10", "--frames", "50000"});
    EXPECT_GE(flight.resultsFrame, 0) << end.substr(0, 3000);
    EXPECT_LT(flight.gameOverFrame, 0);
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")")) << end.substr(0, 3000);
    EXPECT_TRUE(has(end, R"("burst":26,"burstsLeft":0,)")) << "every burst played";
    EXPECT_TRUE(has(end, R"("HudVfxBossName","ZAV BRINGS TODAY","The Hand"])"));
    EXPECT_TRUE(has(end, R"("6":"0000000001")")) << "the final level unlocked";
    // It kept to the tiles by its own moves: lifts off tiles that left, hops over the lava.
    EXPECT_GT(pilot.log().tileLifts, 0);
    EXPECT_GT(pilot.log().tileHops, 0);
    EXPECT_GT(flight.lives, 0);
}

}  // namespace
