#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/pilotrun/PilotRun.hpp"
#include "tests/support/PilotSaucer.hpp"

namespace {

using pilottest::PilotRun;

// The whole fight: four catapults while the saucer waits, its assembly, the sparks and dives while the
// engines are shot off, the tunes heard and repeated on the buttons, the touches on the broken cockpit, and
// at no life the death show and the results screen.
TEST_F(PilotRun, ThePilotBeatsTheFlyingSaucerByRepeatingItsTunesAndTouchingItsCockpit) {
    testsupport::PilotSaucer pilot;
    const auto end = fly(
        [&pilot](const testsupport::PilotSenses& s) { return pilot.decide(s); },
        {"--level", "Saucer", "--seed", "1", "--frames", "12000", "--dump", "2000:" + path("fighting.json")});
    EXPECT_GE(flight.resultsFrame, 0) << end;
    EXPECT_LT(flight.gameOverFrame, 0) << end;
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")")) << end;
    EXPECT_EQ(live(end, "DaddyFlyingSaucer"), 0) << end;
    EXPECT_TRUE(has(end, R"(,"HudVfxChatBox","DAMMIIIIT!!!",)")) << end;
    EXPECT_TRUE(has(end, R"("HudVfxBossName","ZAV BRINGS TODAY","The Flying Saucer"])")) << end;
    EXPECT_GE(pilot.log().answers, 1);
    EXPECT_GE(pilot.log().longestTune, 3u) << "it heard the whole tune";
    EXPECT_GE(pilot.log().cockpitTouches, 70);
    EXPECT_EQ(flight.startLives, 3) << "the level's own lives";
    EXPECT_GE(flight.lives, 2) << "hit at frame " << flight.firstLifeLost;
    const auto fighting = read(path("fighting.json"));
    EXPECT_TRUE(has(fighting, R"("boss":{"class":"DaddyFlyingSaucer","life":70,"lifeRatio":1})")) << fighting;
    EXPECT_TRUE(has(end, R"("boss":null)")) << "gone with its burst: " << end;
}

}  // namespace
