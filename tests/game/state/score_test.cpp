/*
 * Checks how points are gathered and paid out. addScore puts points in a buffer, raises a
 * multiplier and restarts a countdown; when that ends, buffer times multiplier goes to the score
 * level, to addPointsSignal and to the HUD. Being hurt forfeits the buffer instead, and immediate
 * points go past it. The fixture records what the signal dispatches in points, and the tests
 * compare that with the level and the HUD events.
 */
#include "game/hud/Score.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/utils/FingerTextField.hpp"
#include "game/vfxs/VFXMessage.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace {

using game::FingerState;

class ScoreTest : public statetest::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        start();
        // Added after start, because the signals are reached through the state that start creates.
        state->globalSignals()->addPointsSignal.add([this](double v) { points.push_back(v); });
    }
    std::vector<double> points;
};

// One combo from first kill to pay-out. Events must be in order of their frames, since the test
// waits for the first one not yet done and a late entry would hold up all after it. For ThreeKills
// the multiplier goes 1, 1.1, 1.2, so 600 points pay 720.
struct ComboCase {
    const char* name;
    // (frame before which it happens, amount; 0 means the avatar is hurt)
    std::vector<std::pair<int, int>> events;
    double level;
    // The signal carries the unrounded product, while level is a whole number.
    std::vector<double> dispatched;
    std::vector<std::string> won;
    // The lost amount includes the multiplier: in HurtLosesTheBuffer four additions make 500 * 1.3
    // = 650.
    std::vector<std::string> lost;
};

class ComboTest : public ScoreTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboTest, RunningSumsAndPayOut) {
    const auto& c = GetParam();
    std::size_t next = 0;
    // 400 frames leave room for the last event, at frame 100, to be paid out 80 frames later, so
    // buffer and multiplier must both be back at 0 at the end.
    for (int frame = 0; frame < 400; ++frame) {
        for (; next < c.events.size() && c.events[next].first == frame; ++next) {
            if (c.events[next].second == 0)
                state->dontScoreFromBuffer();
            else
                FingerState::addScore(c.events[next].second, 10, 10);
        }
        run(1);
    }
    EXPECT_EQ(state->scoreLevel(), c.level);
    EXPECT_EQ(points, c.dispatched);
    EXPECT_EQ(hudEvents("HudVfxWinScore"), c.won);
    EXPECT_EQ(hudEvents("HudVfxLoseScore"), c.lost);
    EXPECT_EQ(state->scoreBuffer(), 0);
    EXPECT_EQ(state->scoreMultiplier(), 0);
}

// 80 frames of 1/64 s are the 1.25 s of the buffer.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComboTest,
    ::testing::Values(
        ComboCase{"ThreeKills", {{0, 100}, {32, 200}, {64, 300}}, 720, {720.0000000000001}, {"720"}, {}},
        ComboCase{"OneKill", {{0, 150}}, 150, {150}, {"150"}, {}},
        ComboCase{"TwoCombosApart", {{0, 1000}, {100, 2000}}, 3000, {1000, 2000}, {"1.000", "2.000"}, {}},
        ComboCase{
            "HurtLosesTheBuffer", {{0, 100}, {10, 100}, {20, 100}, {30, 200}, {40, 0}}, 0, {0}, {}, {"650"}},
        ComboCase{"HurtThenNewCombo", {{0, 100}, {10, 0}, {20, 50}}, 50, {50}, {"50"}, {"100"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first addition sets the multiplier to 1 and each later one adds 0.1 to the running value,
// rounding errors included. The expected numbers depend on that: 1 + 10 * 0.1 in one step would
// give exactly 2.
TEST_F(ScoreTest, MultiplierIsARunningSumOfDoubles) {
    FingerState::addScore(1, 0, 0);
    EXPECT_EQ(state->scoreMultiplier(), 1);
    FingerState::addScore(1, 0, 0);
    FingerState::addScore(1, 0, 0);
    EXPECT_EQ(state->scoreMultiplier(), 1.2000000000000002);
    for (int i = 0; i < 8; ++i) FingerState::addScore(1, 0, 0);
    EXPECT_EQ(state->scoreMultiplier(), 2.000000000000001);
}

// The second addition, at frame 40, sets the countdown back to its full 1.25 s. After 79 frames
// one DT is left, and the 80th pays. The HUD shows the whole part, filled up to seven digits.
TEST_F(ScoreTest, PayOutFallsExactlyOnTheBufferTimeAfterTheLastAddition) {
    FingerState::addScore(100, 0, 0);
    run(40);
    FingerState::addScore(100, 0, 0);  // restarts the countdown
    run(79);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(state->scoreCountdown(), FingerState::SCORE_BUFFER_TIME - 79 * DT);
    run(1);
    EXPECT_EQ(points, (std::vector<double>{200 * 1.1}));  // unrounded: 220.00000000000003
    EXPECT_EQ(state->headsUpDisplay().score().text(), "0000220");
}

TEST_F(ScoreTest, HurtSoundAndSilentNoPointsPayOuts) {
    FingerState::addScore(100, 0, 0);
    takePlays();
    state->dontScoreFromBuffer();
    run(1);
    EXPECT_EQ(takePlays(), (std::vector<std::pair<std::string, double>>{{"sfx_lose_points", 1}}));
    // From here on a pay-out raises the losing HUD event instead of the winning one, although the
    // level still grows by it.
    state->headsUpDisplay().score().tooSlow();
    FingerState::addScore(40, 0, 0);
    run(80);
    EXPECT_EQ(state->scoreLevel(), 40);  // still counted
    EXPECT_EQ(hudEvents("HudVfxLoseScore"), (std::vector<std::string>{"100", "40"}));
    EXPECT_TRUE(takePlays().empty());  // the too-slow pay-out is silent
    EXPECT_EQ(state->headsUpDisplay().score().text(), "NO POINTS");
}

// Only the 25 reach the level, the signal and the HUD; the 100 stay in the buffer to be paid out
// later.
TEST_F(ScoreTest, ImmediatePointsSkipTheBuffer) {
    FingerState::addScore(100, 0, 0);
    FingerState::addScoreImmediately(25);
    EXPECT_EQ(state->scoreLevel(), 25);
    EXPECT_EQ(points, (std::vector<double>{25}));
    EXPECT_EQ(state->scoreBuffer(), 100);
    EXPECT_EQ(state->headsUpDisplay().score().text(), "0000025");
}

// A message award counts as one more addition, so it raises the multiplier too: (100 + 50) * 1.1 =
// 165.
TEST_F(ScoreTest, MessageAwardsJoinTheBuffer) {
    FingerState::addScore(100, 0, 0);
    FingerState::addScoreMessage(50, "WAVE BONUS");
    EXPECT_EQ(state->scoreBuffer(), 150);
    EXPECT_EQ(state->scoreMultiplier(), 1.1);
    run(80);
    EXPECT_EQ(state->scoreLevel(), 165);
}

struct AwardCase {
    const char* name;
    // -1 for both asks for the default place, which puts the text at 80, 50 and the line with the
    // amount at 80, 90.
    double xScreen, yScreen;
    double x, y;  // where the award's text lies; "+award" lies 40 px below (0.8 of its 50 px field)
};

class AwardMessages : public ScoreTest, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(AwardMessages, TextThenThePlusLineUnderIt) {
    const auto& c = GetParam();
    FingerState::addScoreMessage(1000, "NO SUICIDES TODAY", c.xScreen, c.yScreen);
    // The two messages are compared by position, so the text has to be created before the line
    // with the amount.
    const auto messages = state->all<game::VFXMessage>();
    ASSERT_EQ(messages.size(), 2u);
    const struct {
        std::string text;
        double y;
    } expected[] = {{"NO SUICIDES TODAY", c.y}, {"+1000", c.y + 40}};
    for (std::size_t i = 0; i < 2; ++i) {
        // Ends the test here if a message has no text field, as the next lines read through the
        // pointer.
        ASSERT_NE(messages[i]->text(), nullptr);
        EXPECT_EQ(messages[i]->text()->text(), expected[i].text);
        EXPECT_EQ(messages[i]->text()->color(), FingerState::SCORE_MESSAGE_COLOR) << expected[i].text;
        EXPECT_DOUBLE_EQ(messages[i]->x(), c.x) << expected[i].text;
        EXPECT_DOUBLE_EQ(messages[i]->y(), expected[i].y) << expected[i].text;
    }
}

INSTANTIATE_TEST_SUITE_P(Places, AwardMessages,
                         ::testing::Values(AwardCase{"Defaults", -1, -1, 80, 50},
                                           AwardCase{"GivenScreenPoint", 30, 120, 30, 120}),
                         [](const auto& info) { return info.param.name; });

// The freeze lasts exactly the 32 frames run here, so the countdown is still full afterwards and
// the pay-out needs its whole 80 frames.
TEST_F(ScoreTest, FreezeHoldsTheCountdownButNotTheHud) {
    FingerState::addScore(100, 0, 0);
    FingerState::freezeScreen(0.5);
    run(32);
    EXPECT_EQ(state->scoreCountdown(), FingerState::SCORE_BUFFER_TIME);
    run(80);
    EXPECT_EQ(points, (std::vector<double>{100}));
}

}  // namespace
