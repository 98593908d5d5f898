#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "tests/game/pilotrun/PilotRun.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/support/PilotBeach.hpp"

namespace {

struct BeachFlight {
    const char* seed;
    /// Hearts the run starts with: the level's 3, or more where the pilot needs them. Seed 2 loses four and
    /// wins one back: to the second burst's catapult, whose fire the snake rings soak up (seed 1 loses that
    /// one too), to a later catapult and to two of the crab's strikes while its thrown claw sweeps under it.
    const char* lives;
};

class BeachPilot : public pilottest::PilotRun, public ::testing::WithParamInterface<BeachFlight> {};

// The whole beach played by the pilot: it shoots the runners, fires at the tsunami stones when nothing else
// is left (the tsunami frees the hidden pizzas and washes the waiting whales in), charges the altars, and
// beats the crab; the results follow and the Factory is unlocked in the store. Nothing cleared the field on
// the way.
TEST_P(BeachPilot, PlaysTheBeachThroughTheCrabToTheResults) {
    testsupport::Pilot pilot(testsupport::PilotBeach::settings());
    const auto end = fly(pilotBrain(pilot), {"--level", "3", "--seed", GetParam().seed, "--lives",
                                             GetParam().lives, "--frames", "40000"});
    EXPECT_GE(flight.resultsFrame, 0) << end.substr(0, 4000);
    EXPECT_LT(flight.gameOverFrame, 0);
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")"));
    EXPECT_TRUE(has(end, R"("burst":15,"burstsLeft":0,)"));
    EXPECT_EQ(live(end, "DaddyCrab"), 0);
    EXPECT_TRUE(has(end, R"("challenges":[[)")) << "both challenges were offered";
    EXPECT_EQ(number(end, R"("everyoneShouldDie":)"), 0);
    EXPECT_TRUE(std::regex_search(end, std::regex(R"("4":"[0-9a-f]{8}01")"))) << "the Factory unlocked";
    EXPECT_GT(pilot.log().flashTouches, 0) << "it returned the villain's serves";
    EXPECT_NE(std::find(flight.heard.begin(), flight.heard.end(), "sfx_spirit_attack_cancel"),
              flight.heard.end())
        << "it cancelled spirit attacks";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BeachPilot,
                         ::testing::Values(BeachFlight{.seed = "1", .lives = "3"},
                                           BeachFlight{.seed = "2", .lives = "4"},
                                           BeachFlight{.seed = "4", .lives = "3"}),
                         [](const auto& info) {
                             return testsupport::paramName(std::string("seed ") + info.param.seed);
                         });

}  // namespace
