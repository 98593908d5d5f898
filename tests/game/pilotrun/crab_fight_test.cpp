#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/pilotrun/PilotRun.hpp"

namespace {

using pilottest::PilotRun;

/// A player who has learnt the crab's game: the volleyball and the water do not hurt, the ball is touched
/// when it flashes on its way down and left alone (no fire) otherwise, and neither the claw, which soaks up
/// shots, nor the villain's invisible catcher is fired at.
testsupport::Pilot::Settings crabPlayer() {
    testsupport::Pilot::Settings s;
    s.harmlessClasses = {"VolleyBall", "Tsunami"};
    s.neverTarget = {"VolleyReceiverBody", "CrabClaw"};
    s.touchWhenFlashing = {"VolleyBall"};
    return s;
}

/// How many of the class were made in the run (0 when none was).
int made(const std::string& dump, const std::string& className) {
    const auto from = dump.find(R"("made":{)");
    const auto to = dump.find('}', from);
    const auto at = dump.find('"' + className + R"(":)", from);
    if (from == std::string::npos || at == std::string::npos || at > to) return 0;
    return std::stoi(dump.substr(at + className.size() + 3));
}

// The whole beach duel: the crab comes down and guards, throws its claw and runs across the screen charging
// spirit attacks, the pilot's fire fills the tsunami stone, the crab dives and the villain serves, the pilot
// returns the ball five times a rally; at no life the crab's one death show ends in the results screen.
TEST_F(PilotRun, ThePilotBeatsTheCrabFromStartToTheResultsScreen) {
    testsupport::Pilot pilot(crabPlayer());
    const auto end =
        fly(pilotBrain(pilot), {"--level", "BossCrabberstein", "--seed", "1", "--frames", "12000"});
    EXPECT_GE(flight.resultsFrame, 0) << end;
    EXPECT_LT(flight.gameOverFrame, 0) << end;
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")")) << end;
    EXPECT_EQ(live(end, "DaddyCrab"), 0) << end;
    EXPECT_EQ(live(end, "CrabCockpit"), 0) << end;
    EXPECT_EQ(made(end, "VFXBossDeath"), 1) << end;
    EXPECT_GT(made(end, "Tsunami"), 0) << end;
    EXPECT_GT(made(end, "VolleyBall"), 0) << end;
    for (const char* part :
         {"CrabBoomerang", "RobotoConveyerTsunamiStone", "VolleyReceiverBody", "SpiritAttack"})
        EXPECT_GT(made(end, part), 0) << part;
    EXPECT_TRUE(has(end, R"(,"vanish"])")) << "the claw thrown";
    EXPECT_TRUE(has(end, R"(,"reappear claw"])")) << "and back";
    EXPECT_TRUE(has(end, R"(,"sfx_volley_bump",0.5,)")) << "the ball's launches";
    EXPECT_TRUE(has(end, R"("HudVfxBossName","ZAV BRINGS TODAY","Crabberstein"])")) << end;
    EXPECT_TRUE(has(end, R"("score":{"level":0,)")) << "the crab pays nothing: " << end;
    EXPECT_EQ(flight.startLives, 3) << "the level's own lives";
    EXPECT_GE(flight.lives, 1) << "hit at frame " << flight.firstLifeLost;
    EXPECT_GT(pilot.log().flashTouches, 0) << "it returned the villain's serves";
}

}  // namespace
