// The test pilot plays the factory chapter from its first room to the results screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/pilotrun/PilotRun.hpp"

namespace {

using pilottest::PilotRun;
using testsupport::PilotSenses;

/// The middle of the first prize button of a won challenge.
constexpr double kPrizeX = 80, kPrizeY = 121;

/// The pilot with eyes for the factory's doors: a shut door is a target like an enemy (it takes the shots
/// and is the room's key); an open one or a wreck stays a prop to keep off. When play has stood still for
/// half a second without an end screen, a won challenge offers its prizes: it takes the first ("+ POWER").
testsupport::PilotHost::Brain doorBreaker(testsupport::Pilot& pilot) {
    using testsupport::PilotTouch;
    return [&pilot, still = 0L, pressed = false](const PilotSenses& senses) mutable {
        PilotSenses seen = senses;
        for (auto& s : seen.seen)
            if (s.className == "AdornFactoryDoor" && s.solid) s.kind = PilotSenses::Sight::Kind::Enemy;
        auto touches = pilot.decide(seen);
        still = senses.playing || senses.results || senses.gameOver ? 0 : still + 1;
        if (pressed) {
            touches.push_back({PilotTouch::Verb::Up, kPrizeX, kPrizeY});
            pressed = false;
        } else if (still >= 32 && still % 32 == 0) {
            touches.push_back({PilotTouch::Verb::Down, kPrizeX, kPrizeY});
            pressed = true;
        }
        return touches;
    };
}

// Every room to the saw command centre, and the boss beaten. The catapults' spirit attacks that it does not
// cancel in time cost the pilot lives: it plays with six.
TEST_F(PilotRun, ThePilotClimbsTheFactoryToTheResultsAndUnlocksTheVolcano) {
    testsupport::Pilot pilot({.cancelSpiritAttacks = true});
    const auto end =
        fly(doorBreaker(pilot), {"--level", "4", "--seed", "1", "--lives", "6", "--frames", "30000"});
    EXPECT_GE(flight.resultsFrame, 0) << end;
    EXPECT_LT(flight.gameOverFrame, 0) << end;
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")")) << end;
    EXPECT_TRUE(has(end, R"("5":"0000000001")")) << "the Volcano unlocked: " << end;
    EXPECT_TRUE(has(end, R"("burst":16,"burstsLeft":0,)")) << "every room played: " << end;
    EXPECT_TRUE(has(end, R"("boss":{"class":"DaddySawCommandCenter","life":0,"lifeRatio":0})")) << end;
    EXPECT_TRUE(has(end, R"("HudVfxBossName","ZAV BRINGS TODAY","The Nailbiter"])")) << end;
}

}  // namespace
