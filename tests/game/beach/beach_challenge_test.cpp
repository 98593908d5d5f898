// The beach's wave, its two challenges, the limited altars of the upward road and the boss approach, played.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/FingerState.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/enemies/bosses/crab/DaddyCrab.hpp"
#include "game/enemies/minions/RobotoConveyerTsunamiStone.hpp"
#include "game/enemies/minions/RobotoPizzaRunner.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/hideouts/HideoutHole.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarButton.hpp"
#include "tests/game/beach/BeachFixture.hpp"

namespace {

using beachtest::BeachBurst;
using beachtest::BeachFixture;

bool shown(const testsupport::GameplayLog& log, const std::string& text) {
    return std::any_of(log.messages.begin(), log.messages.end(),
                       [&](const auto& m) { return m.text == text; });
}

// ---- burst 1
// --------------------------------------------------------------------------------------------------

TEST_F(BeachFixture, TheOpeningCountsNothingAndEndsOnItsLastRockGateAtElevenSeconds) {
    start("Level3");
    auto& l = level();
    runFor(10.9);
    EXPECT_EQ(l.burstsEnded(), 0);
    EXPECT_FALSE(live<game::RobotoPizzaStopped>().empty()) << "its pizzas are still there";
    runFor(0.2);
    EXPECT_EQ(l.burstsEnded(), 1) << "it does not wait for what is on screen";
    EXPECT_FALSE(live<game::RobotoPizzaStopped>().empty());
}

struct WaveCase {
    const char* name;
    /// How many of the four stopped pizzas are destroyed for points after the wave has started.
    std::size_t shot;
    bool pays;
};

class BeachWave : public BeachFixture, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(BeachWave, TheStoppedPizzasPayBetweenTheRocksOnlyWhenAllFourAreDestroyed) {
    const auto& c = GetParam();
    start("Level3");
    runFor(10.1);  // the wave has started; the four pizzas are on screen
    auto pizzas = live<game::RobotoPizzaStopped>();
    ASSERT_EQ(pizzas.size(), 4u);
    for (std::size_t i = 0; i < c.shot; ++i) pizzas[i]->die(true);
    // The one left scrolls off the bottom of the screen.
    runFor(12);
    EXPECT_TRUE(live<game::RobotoPizzaStopped>().empty());
    EXPECT_EQ(::shown(this->shown, "BETWEEN THE ROCKS"), c.pays);
    EXPECT_EQ(::shown(this->shown, "+1000"), c.pays);
}

INSTANTIATE_TEST_SUITE_P(Opening, BeachWave,
                         ::testing::Values(WaveCase{"AllFourShot", 4, true},
                                           WaveCase{"OneScrolledOff", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the challenges
// -------------------------------------------------------------------------------------------

struct ComboCase {
    const char* name;
    int additions;
    const char* verdict;
};

class BeachCombo : public BeachFixture, public ::testing::WithParamInterface<ComboCase> {};

// Reaching x2.0 early does not end the challenge: it is judged when the burst ends.
TEST_P(BeachCombo, TheComboChallengeIsJudgedAtTheBurstsEnd) {
    const auto& c = GetParam();
    auto& l = play(&BeachBurst::burstComboChallenge);
    runFor(1.6);
    ASSERT_TRUE(l.runningChallenge());
    EXPECT_EQ(l.runningChallenge()->instruction(), "Deliver a COMBO of x2.0 or more!");
    for (int i = 0; i < c.additions; ++i) game::FingerState::addScore(10, 80, 120);
    runFor(0.5);
    ASSERT_EQ(shown.challenges.size(), 1u) << "only its start so far";
    EXPECT_EQ(shown.challenges[0].event, "start");
    // Every enemy goes without points as it comes; the burst then ends.
    const int frames = runUntil(
        [&] {
            killAll<game::Piece>(false);
            return l.burstsEnded() == 1;
        },
        1500);
    ASSERT_GT(frames, 0);
    EXPECT_GT(frames, 500) << "the burst ends after its last entry at 10.5 s";
    ASSERT_EQ(shown.challenges.size(), 2u);
    EXPECT_EQ(shown.challenges[1].event, c.verdict);
}

INSTANTIATE_TEST_SUITE_P(Burst8, BeachCombo,
                         ::testing::Values(ComboCase{"ReachedEarly", 11, "won"},
                                           ComboCase{"OneShort", 10, "lost"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HideCase {
    const char* name;
    bool shootRunners;
    const char* verdict;
    double bonus;
};

class BeachHide : public BeachFixture, public ::testing::WithParamInterface<HideCase> {};

TEST_P(BeachHide, TheHideChallengeIsWonWithNoneHiddenAndLostWithFive) {
    const auto& c = GetParam();
    auto& l = play(&BeachBurst::burstHideChallenge);
    const auto shoot = [&] {
        if (c.shootRunners) killAll<game::RobotoPizzaRunner>(true);
    };
    ASSERT_GT(runUntil(
                  [&] {
                      shoot();
                      return l.entriesLeft() == 1;
                  },
                  60 * 64),
              0);
    EXPECT_EQ(shown.challenges.size(), 1u) << "judged only when the burst ends";
    runFor(10);
    // Guests that hid after the holes blew theirs up stay in: they go without points, as the runners left.
    for (auto* hole : live<game::HideoutHole>())
        if (auto* guest = hole->hidingGuy()) guest->die(false);
    const int frames = runUntil(
        [&] {
            shoot();
            killAll<game::RobotoPizzaRunner>(false);
            return l.burstsEnded() == 1;
        },
        30 * 64);
    ASSERT_GT(frames, 0) << "minions left " << l.minionsLeft();
    ASSERT_EQ(shown.challenges.size(), 2u);
    EXPECT_EQ(shown.challenges[0].className, "DontLetThemHideChallenge");
    EXPECT_EQ(shown.challenges[1].event, c.verdict);
    EXPECT_EQ(shown.challenges[1].bonus, c.bonus);
    if (c.shootRunners) {
        EXPECT_EQ(shown.challenges[1].score, 5);
    } else {
        EXPECT_LE(shown.challenges[1].score, 0) << "five hides or more";
    }
}

INSTANTIATE_TEST_SUITE_P(Burst12, BeachHide,
                         ::testing::Values(HideCase{"NoneHidden", true, "won", 500},
                                           HideCase{"LeftToHide", false, "lost", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the upward road's altars
// ---------------------------------------------------------------------------------

TEST_F(BeachFixture, TheTwoLimitedAltarsBreakAfterSixSecondsWhileTheThirdRollsOn) {
    auto& l = play(&BeachBurst::burstUpwardRoad);
    const int frames = runUntil([&] { return live<game::AltarBase>().size() == 3; }, 80 * 64);
    ASSERT_GT(frames, 0);
    (void)l;
    auto altars = live<game::AltarBase>();
    // Held buttons do not save them: none charges in this test, whatever touches it.
    for (auto* altar : altars) altar->altarButton()->chargeDuration = 1000;
    runFor(5.9);
    for (auto* altar : altars) EXPECT_FALSE(altar->dead());
    runFor(0.2);
    EXPECT_TRUE(altars[0]->dead());
    EXPECT_TRUE(altars[1]->dead());
    EXPECT_FALSE(altars[2]->dead()) << "the third has no limit";
}

// ---- the boss approach
// ----------------------------------------------------------------------------------------

/// A boss of the tests: a piece that stands where it is made.
class StandInBoss final : public game::Piece {
  public:
    explicit StandInBoss(Key key) : Piece(key, "standInBoss") {}

  protected:
    void afterConstruct() override {
        Piece::afterConstruct();
        setClassName("StandInBoss");
    }
};

struct ApproachCase {
    const char* name;
    /// What the level's conveyer stone is when the boss burst begins.
    enum class Stone { OnScreen, AlreadyGone, NeverMade } stone;
};

class BeachApproach : public BeachFixture, public ::testing::WithParamInterface<ApproachCase> {};

// The boss entry: the conveyer stone dies (nothing when it is gone), the camera climbs 220 px over 4 s and
// comes to rest as the boss is built.
TEST_P(BeachApproach, TheConveyerStoneDiesAndTheCameraRestsAsTheBossIsBuilt) {
    using Stone = ApproachCase::Stone;
    const auto stone = GetParam().stone;
    BeachBurst::boss() = game::Thing::classOf<StandInBoss>();
    std::shared_ptr<game::RobotoConveyerTsunamiStone> conveyer;
    auto& l = play([&](BeachBurst& b) {
        // A first burst makes the conveyer stone and lets it cross into view.
        if (stone != Stone::NeverMade) {
            b.addTimelineEntryFunction(0, [&b, &conveyer, stone] {
                conveyer = game::Thing::create<game::RobotoConveyerTsunamiStone>();
                b.setConveyerStone(conveyer);
                if (stone == Stone::AlreadyGone) conveyer->destroy();
            });
        }
        b.addTimelineEntryFunction(1.5, [] {});
        b.nextBurst();
        b.burstBoss();
    });
    ASSERT_TRUE(runUntil([&] { return l.burstsEnded() == 1; }, 200) > 0);
    const double startY = state->cameraPosition().y;
    run(2);
    if (stone == Stone::OnScreen) {
        EXPECT_TRUE(conveyer->killed()) << "on screen it is destroyed";
    }
    int frames = 0;
    double before = startY;
    while (live<StandInBoss>().empty() && frames < 400) {
        before = state->cameraPosition().y;
        run(1);
        ++frames;
    }
    ASSERT_EQ(live<StandInBoss>().size(), 1u);
    EXPECT_NEAR((frames + 2) * DT, 4, 2 * DT) << "built 4 s after the burst began";
    EXPECT_NEAR(state->cameraPosition().y, startY - 220, 1e-6) << "at rest where the boss is built";
    EXPECT_GT(before, startY - 220) << "still moving the frame before";
    EXPECT_EQ(l.assignedBoss(), live<StandInBoss>().front());
    run(30);
    EXPECT_NEAR(state->cameraPosition().y, startY - 220, 1e-6) << "and it stays";
}

INSTANTIATE_TEST_SUITE_P(Burst15, BeachApproach,
                         ::testing::Values(ApproachCase{"StoneOnScreen", ApproachCase::Stone::OnScreen},
                                           ApproachCase{"StoneAlreadyGone", ApproachCase::Stone::AlreadyGone},
                                           ApproachCase{"NoStoneMade", ApproachCase::Stone::NeverMade}),
                         [](const auto& info) { return std::string(info.param.name); });

// The beach's own boss burst: the crab is built as the camera comes to rest 220 px up, is the level's boss,
// keeps its own conveyer stone crossing, and no entry clears the field while it lives (the crab would die of
// it).
TEST_F(BeachFixture, TheCrabComesAsTheCameraRestsAndNothingClearsTheFieldWhileItLives) {
    auto clears = std::make_shared<int>(0);
    auto& l = play([](BeachBurst& b) { b.burstBoss(); });
    game::GameplayWorld::currentSignals()->everyoneShouldDieSignal.add([clears] { ++*clears; });
    const int frames = runUntil([&] { return !live<game::DaddyCrab>().empty(); }, 400);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR((frames + 1) * DT, 4, 2 * DT);
    EXPECT_NEAR(state->cameraPosition().y, -220, 1e-6);
    auto* crab = live<game::DaddyCrab>().front();
    EXPECT_EQ(l.assignedBoss(), crab);
    runFor(20);
    EXPECT_FALSE(crab->killed());
    EXPECT_EQ(*clears, 0);
    EXPECT_EQ(l.burstsEnded(), 0) << "the crab holds the last burst";
    EXPECT_FALSE(live<game::RobotoConveyerTsunamiStone>().empty()) << "the crab's own conveyer stone";
}

}  // namespace
