// The test pilot plays the Volcano on its burning ground: from the opening climb over the rings, the mole
// lanes, the scrolling climb, the drift and the lava wave to the hand, and beats it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/pilotrun/PilotRun.hpp"

namespace {

using pilottest::PilotRun;

class VolcanoPilot : public PilotRun, public ::testing::WithParamInterface<const char*> {};

// The pilot keeps to the tiles on its own (the senses say the ground burns) and cancels the catapults' spirit
// attacks; with the level's own three hearts it beats the hand on seeds 2 to 5, 7, 8 and 10 (seeds 1, 6 and 9
// still end in a game over: the hand's plasma, a red mole, a catapult's strike).
TEST_P(VolcanoPilot, ThePilotClimbsTheVolcanoOnItsTilesAndBeatsTheHand) {
    testsupport::Pilot pilot({.cancelSpiritAttacks = true});
    const auto end = fly(pilotBrain(pilot), {"--level", "5", "--seed", GetParam(), "--frames", "50000"});
    EXPECT_EQ(flight.startLives, 3) << "the level's own lives";
    EXPECT_GE(flight.resultsFrame, 0) << end.substr(0, 3000);
    EXPECT_LT(flight.gameOverFrame, 0);
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")")) << end.substr(0, 3000);
    EXPECT_TRUE(has(end, R"("burst":26,"burstsLeft":0,)")) << "every burst played";
    EXPECT_TRUE(has(end, R"("HudVfxBossName","ZAV BRINGS TODAY","The Hand"])"));
    EXPECT_TRUE(has(end, R"("6":"0000000001")")) << "the final level unlocked";
    // It kept to the tiles by its own moves: lifts off tiles that left, hops over the lava, and stayed off
    // the screen while the fist hung over the arena.
    EXPECT_GT(pilot.log().tileLifts, 0);
    EXPECT_GT(pilot.log().tileHops, 0);
    EXPECT_GT(pilot.log().framesBraced, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, VolcanoPilot, ::testing::Values("4", "8"),
                         [](const auto& info) { return std::string("Seed") + info.param; });

}  // namespace
