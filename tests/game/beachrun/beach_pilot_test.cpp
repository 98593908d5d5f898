#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/game/pilotrun/PilotRun.hpp"

namespace {

using pilottest::PilotRun;

// The whole beach played by the pilot: it shoots the runners, fires at the tsunami stones when nothing else
// is left (the tsunami frees the hidden pizzas and washes the waiting whales in), charges the altars, and
// beats the crab; the results follow and the Factory is unlocked in the store. Nothing cleared the field on
// the way.
TEST_F(PilotRun, ThePilotPlaysTheBeachThroughTheCrabToTheResults) {
    testsupport::Pilot pilot({.lastResort = {"TsunamiStone"}});
    const auto end =
        fly(pilotBrain(pilot), {"--level", "3", "--seed", "1", "--lives", "10", "--frames", "56000"});
    EXPECT_GE(flight.resultsFrame, 0) << end.substr(0, 4000);
    EXPECT_LT(flight.gameOverFrame, 0);
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")"));
    EXPECT_TRUE(has(end, R"("burst":15,"burstsLeft":0,)"));
    EXPECT_EQ(live(end, "DaddyCrab"), 0);
    EXPECT_TRUE(has(end, R"("challenges":[[)")) << "both challenges were offered";
    EXPECT_EQ(number(end, R"("everyoneShouldDie":)"), 0);
    EXPECT_TRUE(std::regex_search(end, std::regex(R"("4":"[0-9a-f]{8}01")"))) << "the Factory unlocked";
}

}  // namespace
