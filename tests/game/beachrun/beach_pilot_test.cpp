#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "tests/game/pilotrun/PilotRun.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/support/PilotBeach.hpp"

namespace {

/// Seeds of the run, each with the level's own three hearts (seeds 1 to 10 beat the chapter with them; the
/// heart most often lost is to the second burst's catapult, whose fire the snake rings soak up).
class BeachPilot : public pilottest::PilotRun, public ::testing::WithParamInterface<const char*> {};

// The whole beach played by the pilot: it shoots the runners, fires at the tsunami stones when nothing else
// is left (the tsunami frees the hidden pizzas and washes the waiting whales in), cancels the catapults'
// spirit attacks, charges the altars, and beats the crab; the results follow and the Factory is unlocked in
// the store. Nothing cleared the field on the way.
TEST_P(BeachPilot, PlaysTheBeachThroughTheCrabToTheResults) {
    testsupport::Pilot pilot(testsupport::PilotBeach::settings());
    const auto end = fly(pilotBrain(pilot), {"--level", "3", "--seed", GetParam(), "--frames", "40000"});
    EXPECT_EQ(flight.startLives, 3) << "the level's own lives";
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

INSTANTIATE_TEST_SUITE_P(Seeds, BeachPilot, ::testing::Values("1", "2", "4"), [](const auto& info) {
    return testsupport::paramName(std::string("seed ") + info.param);
});

}  // namespace
