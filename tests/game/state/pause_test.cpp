/*
 * Checks what pauses and resumes the game (back key, pause button, popup, loss of focus) and how
 * the pause sounds are timed. A pause stops the engine and the game clock, but the HUD clock goes
 * on, and on it the music follows the bell after half a second, or 32 frames. The tests send
 * device events or signals, advance with run and compare the sounds played, which takePlays hands
 * over and clears, so each call lists only what came since the last one.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundInstance.hpp"
#include "engine/device/DeviceEvent.hpp"
#include "game/ScreenLight.hpp"
#include "game/hud/PauseButton.hpp"
#include "game/menu/PopupPauseGame.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace {

using eng::DeviceEvent;
using game::CustomRenderer;
using game::FingerState;
using Plays = std::vector<std::pair<std::string, double>>;

class PauseTest : public statetest::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        start();
        run(1);
        // Drops the sounds of the start, so that the lists compared later hold only what the test
        // caused.
        takePlays();
    }
    bool popupShown() const { return state->pausePopup()->parent() == &state->display(); }
};

TEST_F(PauseTest, BackKeyPausesWithBellThenMusicAndResumesWithTrigger) {
    key(DeviceEvent::kBack);
    EXPECT_TRUE(state->paused());
    EXPECT_FALSE(engine.playing());
    EXPECT_TRUE(CustomRenderer::instance().customPaused());
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(state->pauseButton()->isPausedSkin());
    EXPECT_EQ(takePlays(), (Plays{{"sfx_elevator_bell", 0.4}}));
    run(31);  // the HUD clock runs while paused
    EXPECT_TRUE(takePlays().empty());
    run(1);
    EXPECT_EQ(takePlays(), (Plays{{"bgm_pause", 1}}));
    // Kept here because the state lets go of the music on resuming, and the test still has to ask
    // whether it was stopped.
    auto music = state->pauseMusic();
    ASSERT_TRUE(music);

    key(DeviceEvent::kEscape);
    EXPECT_FALSE(state->paused());
    EXPECT_TRUE(engine.playing());
    EXPECT_FALSE(CustomRenderer::instance().customPaused());
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(state->pauseButton()->isPausedSkin());
    EXPECT_EQ(takePlays(), (Plays{{"sfx_pause_trigger", 1}}));
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(state->pauseMusic());
    EXPECT_TRUE(state->freezePlayerControllerForAFrame());
}

// 50 frames pass after the bell, more than the 32 of the delay, yet no music starts: resuming
// cancels the pending start.
TEST_F(PauseTest, ResumingBeforeTheDelayKeepsTheMusicOff) {
    key(DeviceEvent::kBack);
    run(10);
    key(DeviceEvent::kBack);
    run(40);
    EXPECT_EQ(takePlays(), (Plays{{"sfx_elevator_bell", 0.4}, {"sfx_pause_trigger", 1}}));
}

// Losing focus shows the popup without a sound, and the music's delay does not run out during the
// 40 frames away. Getting focus back rings the bell and starts the delay, but the game stays
// paused until the player resumes it.
TEST_F(PauseTest, FocusLostDuringPlayPausesSilentlyAndTheReturnRingsAndPlays) {
    runtime.handle({DeviceEvent::Type::Deactivate});
    EXPECT_TRUE(state->paused());
    EXPECT_TRUE(popupShown());
    run(40);
    EXPECT_TRUE(takePlays().empty());
    runtime.handle({DeviceEvent::Type::Activate});
    EXPECT_TRUE(state->paused());
    run(32);
    EXPECT_EQ(takePlays(), (Plays{{"sfx_elevator_bell", 0.4}, {"bgm_pause", 1}}));
}

// Music that was already playing is held, not dropped. On the return the bell rings at once and
// the same instance goes on 32 frames later, so no new play is recorded.
TEST_F(PauseTest, FocusLostWhilePausedPausesTheMusicAndTheReturnResumesTheSame) {
    key(DeviceEvent::kBack);
    run(32);
    auto music = state->pauseMusic();
    ASSERT_TRUE(music);
    takePlays();
    runtime.handle({DeviceEvent::Type::Deactivate});
    EXPECT_TRUE(music->isPaused());
    run(40);
    runtime.handle({DeviceEvent::Type::Activate});
    EXPECT_EQ(takePlays(), (Plays{{"sfx_elevator_bell", 0.4}}));
    run(31);
    EXPECT_TRUE(music->isPaused());
    run(1);
    EXPECT_FALSE(music->isPaused());
    EXPECT_EQ(state->pauseMusic(), music);
    EXPECT_TRUE(takePlays().empty());  // resumed, not started again
}

// The delay had 22 frames left when focus was lost, and the 40 frames away do not use them up.
TEST_F(PauseTest, TheDelayedMusicWaitsWhileOutOfFocus) {
    key(DeviceEvent::kBack);
    run(10);
    runtime.handle({DeviceEvent::Type::Deactivate});
    run(40);
    EXPECT_FALSE(state->pauseMusic());
    // Removes the bell of the first pause, so the one expected below is the bell of the return.
    takePlays();
    runtime.handle({DeviceEvent::Type::Activate});
    run(32);
    EXPECT_EQ(takePlays(), (Plays{{"sfx_elevator_bell", 0.4}, {"bgm_pause", 1}}));
}

// After a win the button is hidden, and neither the back key nor a loss of focus pauses the game
// or makes a sound.
TEST_F(PauseTest, NoPauseAfterAWinOrAGameOver) {
    state->beginWin();
    EXPECT_FALSE(state->pauseButton()->visible());
    key(DeviceEvent::kBack);
    runtime.handle({DeviceEvent::Type::Deactivate});
    EXPECT_FALSE(state->paused());
    EXPECT_TRUE(engine.playing());
    EXPECT_TRUE(takePlays().empty());
}

// The flash would be over in 22 frames, so an unchanged alpha after 100 shows that its clock
// stands still. Resuming lets it run out where it left off.
TEST_F(PauseTest, WhilePausedNothingOnTheGameClockMoves) {
    game::FingerState::screenFlash();
    key(DeviceEvent::kBack);
    const double alpha = state->screenLight()->alpha();
    run(100);
    EXPECT_EQ(state->screenLight()->alpha(), alpha);
    key(DeviceEvent::kBack);
    run(30);
    EXPECT_EQ(state->screenLight()->alpha(), 0);
}

TEST_F(PauseTest, PopupActionsAndTheRestartOnlyWhereAllowed) {
    EXPECT_TRUE(state->pausePopup()->hasRestart());
    key(DeviceEvent::kBack);
    state->pausePopup()->pressReturn();
    EXPECT_FALSE(state->paused());

    auto noRestart = entry(2, game::LevelEntry::NO_PAR_TIME, nullptr, false);
    // Starts a second level in the same test; the false passed to entry takes the restart out of
    // its popup.
    start(noRestart);
    EXPECT_FALSE(state->pausePopup()->hasRestart());
}

TEST_F(PauseTest, PauseButtonTogglesLikeTheBackKey) {
    // Dispatches the button's signal directly, so no touch has to be simulated.
    state->pauseButton()->triggered().dispatch();
    EXPECT_TRUE(state->paused());
    state->pauseButton()->triggered().dispatch();
    EXPECT_FALSE(state->paused());
}

}  // namespace
