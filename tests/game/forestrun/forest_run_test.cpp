// The test pilot plays the whole Forest: from the opening climb through every burst to the flying saucer,
// which the saucer player beats, and on to the results.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/game/pilotrun/PilotRun.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/support/PilotForest.hpp"

namespace {

struct ForestCase {
    const char* name;
    int seed;
    /// Hearts at the start: the chapter's own three.
    int lives;
};

class ForestRun : public pilottest::PilotRun, public ::testing::WithParamInterface<ForestCase> {};

// No `win` anywhere: every burst, the laser carriers' included, ends by play. The lasers' beams at rest are
// faded out: the pilot fires at the robots between their shots and keeps off a beam while it charges. A
// catapult's spirit attack strikes wherever the finger is: the pilot cancels each by firing at the marked
// catapult first, before any altar button, with a side stream of a fanning weapon.
TEST_P(ForestRun, ThePilotPlaysEveryBurstBeatsTheSaucerAndUnlocksTheBeach) {
    const auto& c = GetParam();
    testsupport::PilotForest player({.ignoreFadedOut = true, .cancelSpiritAttacks = true});
    const auto end = fly([&player](const testsupport::PilotSenses& s) { return player.decide(s); },
                         {"--level", "2", "--seed", std::to_string(c.seed), "--lives",
                          std::to_string(c.lives), "--frames", "30000"});
    EXPECT_EQ(flight.startLives, c.lives);
    EXPECT_LT(flight.gameOverFrame, 0) << "a heart lost first at frame " << flight.firstLifeLost;
    EXPECT_GE(flight.resultsFrame, 0) << end.substr(0, 3000);
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")"));
    EXPECT_TRUE(has(end, R"("burst":21,"burstsLeft":0,)")) << "every burst played";
    EXPECT_TRUE(player.atTheSaucer());
    EXPECT_GE(player.saucer().log().answers, 1) << "a tune repeated on the buttons";
    EXPECT_GE(player.saucer().log().cockpitTouches, 1);
    EXPECT_EQ(live(end, "DaddyFlyingSaucer"), 0);
    EXPECT_TRUE(has(end, R"("HudVfxBossName","ZAV BRINGS TODAY","The Flying Saucer"])"));
    EXPECT_TRUE(std::regex_search(end, std::regex(R"("3":"[0-9a-f]{8}01")"))) << "the Beach unlocked";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ForestRun,
                         ::testing::Values(ForestCase{"seed 1", 1, 3}, ForestCase{"seed 2", 2, 3},
                                           ForestCase{"seed 3", 3, 3}),
                         [](const auto& info) { return testsupport::paramName(info.param.name); });

}  // namespace
