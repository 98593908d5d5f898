#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/pilotrun/PilotRun.hpp"

namespace {

using pilottest::PilotRun;

// The way from the Volcano's boss to the end of the game: the hand over its breaking arena, the zoom into
// black, Zav's speech, his dashes and fingers, his dying speech, and the credits. With the level's blue hold
// weapon the pilot needs some 65000 frames; the green one at full power takes it there in under 30000, which
// keeps the run short enough for the sanitizer build.
TEST_F(PilotRun, ThePilotBeatsTesporFromTheHandToTheCredits) {
    testsupport::Pilot pilot;
    const auto end = fly(pilotBrain(pilot),
                         {"--level", "Tespor", "--seed", "1", "--frames", "30000", "--hold", "HoldGreen:3"});
    EXPECT_TRUE(has(end, R"("screen":"AppCredits")")) << "the credits follow: " << end.substr(0, 3000);
    EXPECT_TRUE(has(end, R"("finished":true)")) << "the game is marked finished";
    EXPECT_LT(flight.resultsFrame, 0) << "no results screen";
    EXPECT_LT(flight.gameOverFrame, 0) << "the level's three lives are enough";
    EXPECT_EQ(flight.startLives, 3) << "the level's own lives";
}

}  // namespace
