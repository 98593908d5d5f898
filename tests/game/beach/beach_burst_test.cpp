// The beach's bursts played: what each counts, where its carriers and road objects go, its wave and its two
// challenges, the limited altars and the boss approach.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/CameraDirector.hpp"
#include "game/FingerState.hpp"
#include "game/GameplayWorld.hpp"
#include "game/adornments/AdornRock.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/RobotoConveyer1x2.hpp"
#include "game/enemies/minions/RobotoConveyerTsunamiStone.hpp"
#include "game/enemies/minions/RobotoPizzaRunner.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/RobotoWhale.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/hideouts/HideoutHole.hpp"
#include "game/items/AltarBase.hpp"
#include "game/levels/challenge/Challenge.hpp"
#include "game/objects/TsunamiStone.hpp"
#include "tests/game/beach/BeachFixture.hpp"

namespace {

using beachtest::BeachBurst;
using game::Level3;

/// Live objects by class name, pending ones included.
std::map<std::string, int> liveByClass(const game::FingerState& state) {
    std::map<std::string, int> out;
    for (const auto* list : {&state.objects(), &state.pending()})
        for (const auto& obj : *list)
            if (!obj->killed()) ++out[obj->className()];
    return out;
}

struct Counted {
    const char* name;
    std::function<void(BeachBurst&)> burst;
    /// Seconds until every entry has fired.
    double seconds;
    int held;
    /// Objects made, by class (only the classes listed).
    std::map<std::string, int> made;
};

class BeachPlay : public beachtest::BeachFixture {};

class BeachCounted : public beachtest::BeachFixture, public ::testing::WithParamInterface<Counted> {};

// With the objects standing still, every object the burst made is there when its last entry has fired: the
// burst holds exactly the objects its table counts.
TEST_P(BeachCounted, TheBurstHoldsWhatItsTableCounts) {
    const auto& c = GetParam();
    auto& l = play(c.burst);
    runLevelOnly(c.seconds);
    EXPECT_EQ(l.entriesLeft(), 0u);
    EXPECT_EQ(l.minionsLeft(), c.held);
    const auto live = liveByClass(*state);
    for (const auto& [cls, n] : c.made) {
        const auto it = live.find(cls);
        EXPECT_EQ(it == live.end() ? 0 : it->second, n) << cls;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, BeachCounted,
    ::testing::Values(
        Counted{"Opening",
                &BeachBurst::burstOpening,
                11.2,
                0,
                {{"Dude", 15},
                 {"AdornRock", 10},
                 {"HideoutHole", 10},
                 {"RobotoPizzaStopped", 4},
                 {"AltarItemButton", 2}}},
        Counted{"FirstRunners",
                &BeachBurst::burstFirstRunners,
                16,
                32,
                {{"RobotoPizzaRunner", 28},
                 {"RobotoCatapult", 2},
                 {"RobotoSnakeRingHead", 2},
                 {"HideoutHole", 1}}},
        Counted{"FirstWeapons", &BeachBurst::burstFirstWeapons, 0.5, 2, {{"AltarBase", 2}}},
        Counted{"FirstTsunamiStone",
                &BeachBurst::burstFirstTsunamiStone,
                7,
                20,
                {{"RobotoPizzaRunner", 16}, {"RobotoPizza", 4}, {"TsunamiStone", 1}}},
        Counted{"Interlude",
                &BeachBurst::burstInterlude,
                11,
                23,
                {{"SuicideRoboto", 3},
                 {"LaseRoboto", 2},
                 {"RobotoSniffer", 10},
                 {"RobotoPizzaRunner", 8},
                 {"HideoutHole", 2}}},
        Counted{"PizzasOutOfHoles",
                &BeachBurst::burstPizzasOutOfHoles,
                17,
                24,
                {{"RobotoPizzaRunner", 24}, {"HideoutHole", 2}, {"TsunamiStone", 1}}},
        Counted{"Conveyers",
                &BeachBurst::burstConveyers,
                15.5,
                15,
                {{"AltarBase", 3},
                 {"RobotoConveyer1x2", 6},
                 {"RobotoConveyer3x1", 2},
                 {"RobotoCatapult", 6},
                 {"RobotoPizzaStopped", 12}}},
        Counted{
            "ComboChallenge",
            &BeachBurst::burstComboChallenge,
            11,
            20,
            {{"RobotoPizzaRunner", 16}, {"RobotoSnakeRingHead", 2}, {"RobotoPizza", 2}, {"TsunamiStone", 1}}},
        Counted{"FirstWhale",
                &BeachBurst::burstFirstWhale,
                5,
                6,
                {{"RobotoWhale", 1}, {"RobotoPizzaRunner", 5}, {"TsunamiStone", 2}, {"HideoutHole", 1}}},
        Counted{"SecondWhale",
                &BeachBurst::burstSecondWhale,
                8,
                14,
                {{"RobotoWhale", 1}, {"LaseRoboto", 4}, {"RobotoPizzaRunner", 8}, {"RobotoCatapult", 1}}},
        Counted{"WhalesRoad",
                &BeachBurst::burstWhalesRoad,
                24,
                9,
                {{"LaseRobotoStopped", 3},
                 {"LaseRoboto", 3},
                 {"RobotoPizzaRunner", 5},
                 {"RobotoWhale", 4},
                 {"TsunamiStone", 6},
                 {"HideoutHole", 2},
                 {"Robotocopter", 5},
                 {"RobotoCatapult", 3},
                 {"RobotoPizzaStopped", 11},
                 {"AdornRock", 12},
                 {"AltarItemButton", 1}}},
        Counted{"HideChallenge",
                &BeachBurst::burstHideChallenge,
                60,
                35,
                {{"HideoutHole", 15}, {"RobotoPizzaRunner", 30}, {"RobotoConveyerTsunamiStone", 1}}},
        Counted{"LastWeapons", &BeachBurst::burstLastWeapons, 1.5, 2, {{"AltarBase", 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The upward road: its runners, the two limited altars and the snake heads, whatever the obstacles drew.
TEST_F(BeachPlay, TheUpwardRoadHoldsItsRunnersTwoAltarsAndTheSnakes) {
    auto& l = play(&BeachBurst::burstUpwardRoad);
    int runners = 0;
    for (const auto& row : l.timeline().burst(0)) runners += row.what == "RobotoPizzaRunner";
    runLevelOnly(80);
    EXPECT_EQ(l.entriesLeft(), 0u);
    EXPECT_EQ(l.minionsLeft(), runners + 2 + 2);
    EXPECT_EQ(live<game::AltarBase>().size(), 3u);
}

TEST_F(BeachPlay, TheRoadSegmentsAreLaidFromOneMarkFortyPixelsARow) {
    auto& l = play(&BeachBurst::burstWhalesRoad);
    // The first segment fired in the first frame: its mark is 20 px above the view's top.
    const double markAt = l.roadMark();
    EXPECT_NEAR(markAt, state->cameraPosition().y - 20, 1);
    // The camera climbs far before the later segments: they keep the first segment's mark. Then only the
    // level runs, the objects stand where they were made.
    auto* camera = game::GameplayWorld::current()->cameraDirector();
    camera->tweenTo(camera->x(), camera->y() - 333, 0.01);
    run(2);
    runLevelOnly(24);
    EXPECT_EQ(l.entriesLeft(), 0u);
    EXPECT_NEAR(l.roadMark(), markAt, 1e-9);
    EXPECT_NEAR(l.roadRows(), 29.9, 1e-9);
    const auto rowOf = [&](double y) { return (markAt - y) / Level3::ROAD_ROW; };
    // The side lasers of rows 3 and 3.5, the walking laser of row 10.2 and the lasers of row 29.9.
    std::vector<double> stoppedRows, walkingRows;
    for (auto* laser : live<game::LaseRobotoStopped>()) stoppedRows.push_back(rowOf(laser->y()));
    for (auto* laser : live<game::LaseRoboto>()) {
        walkingRows.push_back(rowOf(laser->y()));
        EXPECT_NEAR(laser->settings().yToStopAndFire, laser->y(), 1e-9) << "fires where it stands";
    }
    ASSERT_EQ(stoppedRows.size(), 3u);
    EXPECT_NEAR(stoppedRows[0], 3, 1e-9);
    EXPECT_NEAR(stoppedRows[1], 3.5, 1e-9);
    EXPECT_NEAR(stoppedRows[2], 20.65, 1e-9);
    ASSERT_EQ(walkingRows.size(), 3u);
    EXPECT_NEAR(walkingRows[0], 10.2, 1e-9);
    EXPECT_NEAR(walkingRows[1], 29.9, 1e-9);
    EXPECT_NEAR(walkingRows[2], 29.9, 1e-9);
    std::vector<double> whaleRows;
    for (auto* whale : live<game::RobotoWhale>()) {
        whaleRows.push_back(rowOf(whale->y()));
        EXPECT_GE(whale->x(), 1.3 * 160 - 1e-9);
        EXPECT_LT(whale->x(), 1.35 * 160);
    }
    ASSERT_EQ(whaleRows.size(), 4u);
    EXPECT_NEAR(whaleRows[0], 14.2, 1e-9);
    EXPECT_NEAR(whaleRows[1], 18.45, 1e-9);
    EXPECT_NEAR(whaleRows[2], 22.4, 1e-9);
    EXPECT_NEAR(whaleRows[3], 25.9, 1e-9);
}

// A pizza conveyer enters 10 px above the screen and comes to its place on the screen 5 s after its entry,
// while the camera scrolls.
TEST_F(BeachPlay, APizzaConveyerReachesItsPlaceFiveSecondsAfterItsEntry) {
    play(&BeachBurst::burstConveyers);
    const int frames = runUntil([&] { return !live<game::RobotoConveyer1x2>().empty(); }, 400);
    ASSERT_GT(frames, 0);
    auto* conveyer = live<game::RobotoConveyer1x2>().front();
    EXPECT_NEAR(conveyer->screenX(), 0.3 * 160, 1e-9);
    EXPECT_NEAR(conveyer->screenY(), -10, 2);
    const double camera = state->cameraPosition().y;
    runFor(2.5);
    EXPECT_GT(conveyer->screenY(), 20);
    EXPECT_LT(conveyer->screenY(), 120);
    runFor(2.5);
    EXPECT_NEAR(conveyer->screenX(), 0.3 * 160, 1e-9);
    EXPECT_NEAR(conveyer->screenY(), 140, 1e-6);
    EXPECT_LT(state->cameraPosition().y, camera - 50) << "the camera scrolled meanwhile";
}

// The first whale waits beside the screen and holds its burst after the runners are gone; a tsunami raised
// through the stones freezes the timeline and washes it into view.
TEST_F(BeachPlay, TheFirstWhaleHoldsItsBurstUntilATsunamiWashesItIntoView) {
    auto& l = play(&BeachBurst::burstFirstWhale);
    runUntil(
        [&] {
            killAll<game::RobotoPizzaRunner>(false);
            return false;
        },
        10 * 64);
    EXPECT_EQ(l.burstsEnded(), 0);
    EXPECT_EQ(l.minionsLeft(), 1);
    auto whales = live<game::RobotoWhale>();
    ASSERT_EQ(whales.size(), 1u);
    auto* whale = whales.front();
    EXPECT_GT(whale->screenX(), 160) << "out of view";
    EXPECT_NEAR(whale->screenY(), 120, 2) << "beside the screen at mid-height";
    ASSERT_EQ(live<game::TsunamiStone>().size(), 2u);
    game::TsunamiStone::fill(game::TsunamiStone::CAPACITY);
    run(1);
    EXPECT_TRUE(game::Level::isTimelineFrozen());
    const double time = l.timeNowSeconds();
    runFor(1.5);
    EXPECT_EQ(l.timeNowSeconds(), time) << "the burst's time stands still under the wave";
    EXPECT_TRUE(whale->moved());
    EXPECT_LT(whale->screenX(), 160) << "washed into view";
    ASSERT_GT(runUntil([] { return !game::Level::isTimelineFrozen(); }, 20 * 64), 0);
    EXPECT_EQ(l.burstsEnded(), 0) << "the whale still holds it";
    whale->die(true);
    ASSERT_GT(runUntil([&] { return l.burstsEnded() == 1; }, 5 * 64), 0);
}

// The runners of burst 6 come down the columns of its two holes and hide in them; the tsunami raised
// through the stone between the holes lets them out.
TEST_F(BeachPlay, RunnersHideInTheHolesAndTheTsunamiLetsThemOut) {
    play(&BeachBurst::burstPizzasOutOfHoles);
    const auto bothTaken = [&] {
        auto holes = live<game::HideoutHole>();
        return holes.size() == 2 && holes[0]->hidingGuy() && holes[1]->hidingGuy();
    };
    ASSERT_GT(runUntil(bothTaken, 10 * 64), 0);
    game::TsunamiStone::fill(game::TsunamiStone::CAPACITY);
    ASSERT_GT(runUntil(
                  [&] {
                      auto holes = live<game::HideoutHole>();
                      return !holes[0]->hidingGuy() && !holes[1]->hidingGuy();
                  },
                  2 * 64),
              0)
        << "both guests out";
}

// The road's jitters are drawn as its segments are laid, not when the timeline is written: the same script
// places its whales elsewhere after other draws.
TEST_F(BeachPlay, TheRoadsJittersAreDrawnWhenTheSegmentsAreLaid) {
    const auto lay = [&](int drawsBefore) {
        eng::seedRandom(21);
        auto& l = play(&BeachBurst::burstWhalesRoad);
        const auto lines = l.timeline().lines(0);
        // Segment 1 has fired; the later ones fire after these draws.
        for (int i = 0; i < drawsBefore; ++i) eng::random01();
        runLevelOnly(24);
        std::vector<double> xs;
        for (auto* whale : live<game::RobotoWhale>()) xs.push_back(whale->x());
        return std::make_pair(lines, xs);
    };
    const auto [lines1, whales1] = lay(0);
    const auto [lines2, whales2] = lay(1);
    EXPECT_EQ(lines1, lines2) << "the same timeline";
    ASSERT_EQ(whales1.size(), 4u);
    ASSERT_EQ(whales2.size(), 4u);
    EXPECT_NE(whales1, whales2);
    for (const auto& xs : {whales1, whales2}) {
        EXPECT_NEAR(xs[0], 1.3 * 160, 1e-9) << "segment 2's whale stands at 1.3";
        for (std::size_t i = 1; i < 4; ++i) {
            EXPECT_GE(xs[i], 1.3 * 160 - 1e-9);
            EXPECT_LT(xs[i], 1.35 * 160);
        }
    }
}

}  // namespace
