// The test pilot plays the whole Ruins chapter, from the sarcophagus to the rock machine.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/game/pilotrun/PilotRun.hpp"
#include "tests/support/PilotBrains.hpp"

namespace {

using pilottest::PilotRun;
using testsupport::PilotSenses;
using testsupport::PilotTouch;

// It charges the sarcophagus's button, breaks the walls, plays the twenty bursts (both challenges won, their
// prizes chosen, the altars' weapons taken) and beats the rock machine: the results screen follows, the
// Forest is unlocked and the score, within par, is stored as the chapter's best.
TEST_F(PilotRun, ThePilotPlaysTheRuinsFromTheSarcophagusToTheRockMachineAndBeatsIt) {
    testsupport::Pilot pilot;
    const auto end = fly(testsupport::PilotBrains::powerFirst(pilot),
                         {"--level", "1", "--seed", "1", "--frames", "24000"});
    EXPECT_GE(flight.resultsFrame, 0) << end;
    EXPECT_LT(flight.gameOverFrame, 0) << end;
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")")) << end;
    EXPECT_TRUE(has(end, R"("burst":20,"burstsLeft":0,)")) << end;
    EXPECT_EQ(live(end, "DaddyRockMachine"), 0) << end;
    EXPECT_TRUE(has(end, R"("HudVfxBossName","ZAV BRINGS TODAY","The Rock Machine"])")) << end;
    // Both challenges shown and judged at their bursts' ends.
    EXPECT_TRUE(has(end, R"("start","KillInBurstChallenge","DESTROY at least 15 pizza robotos!",0,15,0])"))
        << end;
    EXPECT_TRUE(has(end, R"("start","PressButtonChallenge","PRESS at least 8 BUTTONS as fast as you can!")"))
        << end;
    EXPECT_TRUE(has(end, R"("PIZZA DESTROYER",)")) << "a wave's message: " << end;
    EXPECT_TRUE(has(end, R"(,"tooSlow":false})")) << end;
    // The Forest unlocked; the chapter's best is the run's score, stored as hexadecimal.
    EXPECT_TRUE(has(end, R"("2":"0000000001")")) << end;
    std::smatch best;
    ASSERT_TRUE(std::regex_search(end, best, std::regex(R"re("levels":\{[^}]*"1":"([0-9a-f]{8})00")re")))
        << end;
    EXPECT_EQ(std::stol(best[1].str(), nullptr, 16), static_cast<long>(score(end))) << end;
    EXPECT_GT(score(end), 0);
    EXPECT_EQ(flight.startLives, 3);
}

// The pilot, but once the villain throws his gift (its hum starts) the finger waits on the gift's circle
// about the screen point (80, 140) until it hurts: the one enemy shot a player must touch.
testsupport::PilotHost::Brain catchesTheGift(testsupport::Pilot& pilot) {
    return [&pilot, gift = 0](const PilotSenses& s) mutable -> std::vector<PilotTouch> {
        for (const auto& sound : s.heard)
            if (sound == "sfx_power_laser_std_charging" && gift == 0) gift = 1;
        if (gift == 0) return pilot.decide(s);
        // The pilot's touch ends in one gap, the new one begins in the next and stays.
        if (++gift == 2) return {{PilotTouch::Verb::Up, 80, 180}};
        if (gift == 3) return {{PilotTouch::Verb::Down, 80, 180}};
        return {};
    };
}

// It charges the first wish, the wish altars as they cross and the villain's altar when he comes; his scene
// ends by starting the Ruins, unlocked, with no results screen between.
TEST_F(PilotRun, ThePilotGrantsTheProloguesWishesUntilTheVillainsSceneStartsTheRuins) {
    testsupport::Pilot pilot;
    const auto end = fly(catchesTheGift(pilot), {"--level", "0", "--seed", "1", "--frames", "6000"});
    EXPECT_TRUE(has(end, R"("entry":{"id":1,"name":"Ruins")")) << end;
    EXPECT_LT(flight.resultsFrame, 0) << "the prologue shows no results";
    EXPECT_TRUE(has(end, R"("1":"0000000001")")) << end;
}

}  // namespace
