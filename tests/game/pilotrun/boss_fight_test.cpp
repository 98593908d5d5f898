#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/pilotrun/PilotRun.hpp"

namespace {

using pilottest::PilotRun;

TEST_F(PilotRun, ThePilotWinsYavikByDestroyingItsTwoTurrets) {
    testsupport::Pilot pilot;
    const auto end = fly(pilotBrain(pilot), {"--level", "Yavik", "--seed", "1", "--frames", "1500"});
    EXPECT_GE(flight.resultsFrame, 0) << end;
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")")) << end;
    EXPECT_EQ(live(end, "Turret"), 0) << end;
    EXPECT_EQ(flight.startLives, 3) << "the level's own lives";
    EXPECT_EQ(flight.lives, 3) << "hit at frame " << flight.firstLifeLost;
}

// The whole fight: the cart drives down shielded firing fans of shots, its wheels break under fire, pizza
// robots come while it stands exposed, its laser gun sweeps beams after each repair, and at no life its death
// show ends in the results screen. The level's own three lives are enough.
TEST_F(PilotRun, ThePilotBeatsTheRockMachineFromStartToTheResultsScreen) {
    testsupport::Pilot pilot;
    const auto end =
        fly(pilotBrain(pilot), {"--level", "BossRockMachine", "--seed", "1", "--frames", "7000"});
    EXPECT_GE(flight.resultsFrame, 0) << end;
    EXPECT_LT(flight.gameOverFrame, 0) << end;
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")")) << end;
    EXPECT_EQ(live(end, "DaddyRockMachine"), 0) << end;
    EXPECT_TRUE(has(end, R"(,"HudVfxChatBox","OUCH!!",)")) << end;
    EXPECT_EQ(flight.startLives, 3) << "the level's own lives";
    EXPECT_GE(flight.lives, 1) << "hit at frame " << flight.firstLifeLost;
    EXPECT_GT(pilot.log().escapes, 0) << "the shot fans and the beams made it lift the finger";
}

// With the tap weapon charged, it also taps at the cart while the boss bar shows, and still wins.
TEST_F(PilotRun, WithTapChargesThePilotTapsAtTheRockMachineAndStillBeatsIt) {
    testsupport::Pilot pilot;
    const auto end = fly(pilotBrain(pilot), {"--level", "BossRockMachine", "--seed", "2", "--tap",
                                             "TapBlue:3", "--frames", "7000"});
    EXPECT_GE(flight.resultsFrame, 0) << end;
    EXPECT_EQ(pilot.log().taps, 3);
    EXPECT_TRUE(has(end, R"("tap":{"class":"TapBlue","charges":0})")) << "every charge fired: " << end;
    EXPECT_EQ(flight.startLives, 3) << "the level's own lives";
    EXPECT_GE(flight.lives, 1) << "hit at frame " << flight.firstLifeLost;
}

// The saw command centre: saws stream down two lines beside the cockpit, side enemies come at each fifth of
// its life, and the pilot breaks the door and the cockpit from below, lifting the finger as blades pass.
TEST_F(PilotRun, ThePilotBeatsTheSawCommandCentreFromStartToTheResultsScreen) {
    testsupport::Pilot pilot;
    const auto end =
        fly(pilotBrain(pilot), {"--level", "BossMADChinery", "--seed", "1", "--frames", "12000"});
    EXPECT_GE(flight.resultsFrame, 0) << end;
    EXPECT_LT(flight.gameOverFrame, 0) << end;
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")")) << end;
    EXPECT_TRUE(has(end, R"("boss":{"class":"DaddySawCommandCenter","life":0,"lifeRatio":0})")) << end;
    EXPECT_EQ(live(end, "DaddySawCommandCenter"), 1) << "the wreck stays behind the results";
    EXPECT_EQ(live(end, "LongSaw"), 0) << end;
    EXPECT_EQ(flight.startLives, 3) << "the level's own lives";
    EXPECT_GE(flight.lives, 1) << "hit at frame " << flight.firstLifeLost;
    EXPECT_GT(pilot.log().escapes, 0) << "the blades made it lift the finger";
    EXPECT_TRUE(has(end, R"(,"sfx_tree_hit",)")) << "the cockpit and the door sound their hits";
    EXPECT_TRUE(has(end, R"("HudVfxBossName","ZAV BRINGS TODAY","The Nailbiter"])")) << end;
}

}  // namespace
