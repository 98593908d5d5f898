// The test pilot plays the factory chapter from its first room to the results screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/pilotrun/PilotRun.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/support/PilotBrains.hpp"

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
        auto touches = pilot.decide(testsupport::PilotBrains::shutDoorsAsEnemies(senses));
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

struct FactoryFlight {
    const char* seed;
    /// Hearts the run starts with. Every heart the pilot still loses is a spirit attack's rocket it did not
    /// cancel in time: the catapults of the room with the two generators, whose pizza rows take the shots
    /// fired up at them, and those the saw boss sends into its top corners behind its arch. Seed 1 lets four
    /// through and starts with five; seeds 11 and 16 let two and one through and play with the level's three.
    const char* lives;
};

class FactoryPilot : public PilotRun, public ::testing::WithParamInterface<FactoryFlight> {};

// Every room to the saw command centre, and the boss beaten.
TEST_P(FactoryPilot, ClimbsTheFactoryToTheResultsAndUnlocksTheVolcano) {
    testsupport::Pilot pilot({.cancelSpiritAttacks = true});
    const auto end = fly(doorBreaker(pilot), {"--level", "4", "--seed", GetParam().seed, "--lives",
                                              GetParam().lives, "--frames", "40000"});
    EXPECT_GE(flight.resultsFrame, 0) << end;
    EXPECT_LT(flight.gameOverFrame, 0) << end;
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")")) << end;
    EXPECT_TRUE(has(end, R"("5":"0000000001")")) << "the Volcano unlocked: " << end;
    EXPECT_TRUE(has(end, R"("burst":16,"burstsLeft":0,)")) << "every room played: " << end;
    EXPECT_TRUE(has(end, R"("boss":{"class":"DaddySawCommandCenter","life":0,"lifeRatio":0})")) << end;
    EXPECT_TRUE(has(end, R"("HudVfxBossName","ZAV BRINGS TODAY","The Nailbiter"])")) << end;
    EXPECT_GT(pilot.log().framesOnMarked, 0) << "it fired at marked catapults";
    EXPECT_GT(std::count(flight.heard.begin(), flight.heard.end(), "sfx_spirit_attack_cancel"), 0)
        << "and cancelled some of their attacks";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FactoryPilot,
                         ::testing::Values(FactoryFlight{.seed = "1", .lives = "5"},
                                           FactoryFlight{.seed = "11", .lives = "3"},
                                           FactoryFlight{.seed = "16", .lives = "3"}),
                         [](const auto& info) {
                             return testsupport::paramName(std::string("seed ") + info.param.seed);
                         });

}  // namespace
