/*
 * Checks the play clock, the watch that shows it and the par time that decides whether a run is
 * too slow. The clock moves only between startGameClock and stopGameClock, and each test counts
 * frames of 1/64 s to hit exact times.
 */
#include <gtest/gtest.h>

#include "game/hud/HudText.hpp"
#include "game/hud/Score.hpp"
#include "game/hud/WidgetGameWatch.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace {

using game::FingerState;

class PlayClockTest : public statetest::StateFixture {
  protected:
    const game::HudText& watch() { return state->headsUpDisplay().gameWatch().textField(); }
};

// One second into a par of 90 the watch shows the 89 s left. At 89.5 s it changes format, 31
// frames later one frame is still missing, and the next makes it exactly 90, which already counts
// as too slow. After that the watch stays at zero and does not go negative.
TEST_F(PlayClockTest, WithAParTheWatchCountsDownAndReachingItMeansNoPoints) {
    start(entry(1, 90));
    state->startGameClock();
    run(64);
    EXPECT_EQ(state->playClock(), 1);
    EXPECT_EQ(watch().text(), "01:29");
    runFor(88.5);
    EXPECT_FALSE(state->isTooSlow());
    EXPECT_EQ(watch().text(), "00.50");  // half a second left: seconds and hundredths
    run(31);
    EXPECT_FALSE(state->isTooSlow());
    run(1);  // the clock reaches 90
    EXPECT_TRUE(state->isTooSlow());
    EXPECT_EQ(state->headsUpDisplay().score().text(), "NO POINTS");
    run(64);
    EXPECT_EQ(watch().text(), "00:00");
    EXPECT_EQ(watch().color(), game::WidgetGameWatch::RED);
}

TEST_F(PlayClockTest, WithoutAParTheWatchCountsUpAndTheRunIsNeverTooSlow) {
    start(entry(1));
    state->startGameClock();
    runFor(75);
    EXPECT_EQ(watch().text(), "01:15");
    EXPECT_FALSE(state->isTooSlow());
}

// Frames that are frozen, paused or run after a stop or a win leave the clock at 1, even though it
// was started again just before the win.
TEST_F(PlayClockTest, TheClockCountsOnlyGameplayFramesWhileItRuns) {
    start(entry(1, 90));
    run(10);
    EXPECT_EQ(state->playClock(), 0);  // not started
    state->startGameClock();
    run(64);
    FingerState::freezeScreen(0.5);
    run(32);
    EXPECT_EQ(state->playClock(), 1);
    key(eng::DeviceEvent::kBack);
    run(64);
    key(eng::DeviceEvent::kBack);
    EXPECT_EQ(state->playClock(), 1);
    state->stopGameClock();
    run(64);
    EXPECT_EQ(state->playClock(), 1);
    state->startGameClock();
    state->beginWin();
    run(64);
    EXPECT_EQ(state->playClock(), 1);
}

// At a slow-down of 0.1 the clock still gains a full second in 64 frames, not 0.1 s.
TEST_F(PlayClockTest, TheClockRunsInRealTimeDuringASlowDown) {
    start(entry(1));
    state->startGameClock();
    state->setSlowDown(0.1);
    run(64);
    EXPECT_EQ(state->playClock(), 1);
}

}  // namespace
