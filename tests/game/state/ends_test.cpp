/*
 * Drives gameplay states to a win or a game over and checks what follows: the wait, the end
 * screen, the save and the way out. The fixture replaces the exits with counters and the online
 * service with a recorder, so a test can see where a run led and what it reported. A win saves the
 * score when its results appear, or on the way out if that comes first, and a run saves once.
 * Retry and continue replace the engine's state while the fixture still holds the old one.
 */
#include <gtest/gtest.h>

#include "engine/device/DeviceEvent.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "game/Finger.hpp"
#include "game/ScreenFade.hpp"
#include "game/hud/GameOverScreen.hpp"
#include "game/hud/ResultsScreen.hpp"
#include "game/hud/Score.hpp"
#include "game/hud/vfx/HudVfxMenuButtons.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/TapBlue.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace {

using game::FingerState;
using game::HUD;

class EndsTest : public statetest::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        game::OnlineServices::setGameService(std::make_unique<statetest::RecordingService>(&serviceCalls));
        // The exits are shared by all gameplay states and capture this fixture, so they are set
        // again for each test.
        game::FingerState::exits().chapterPicker = [this] {
            ++picker;
            return std::make_shared<game::App>();
        };
        game::FingerState::exits().credits = [this] {
            ++credits;
            return std::make_shared<game::App>();
        };
    }
    HUD& hud() { return state->headsUpDisplay(); }
    /// The gameplay state now current, if any.
    game::FingerState* current() { return dynamic_cast<game::FingerState*>(engine.state()); }

    std::vector<std::string> serviceCalls;
    int picker = 0;
    int credits = 0;
};

TEST_F(EndsTest, ResultsComeOneSecondAfterTheWinAndTheSaveRunsWithThem) {
    auto next = entry(2);
    auto e = entry(1, game::LevelEntry::NO_PAR_TIME, next);
    start(e);
    FingerState::addScoreImmediately(500);
    state->level()->unlockBurstPass();
    // This win comes from the level itself and not from beginWin(). The frame that enters the mode
    // already counts towards the second, so 62 more leave it one short and the next one shows the
    // results.
    for (int i = 0; i < 5 && state->mode() != FingerState::MODE_WIN; ++i) run(1);
    ASSERT_EQ(state->mode(), FingerState::MODE_WIN);  // the level won once its burst ended
    EXPECT_TRUE(log.has("win!"));
    run(62);
    EXPECT_FALSE(hud().isShowingAnEndScreen());
    EXPECT_FALSE(state->saved());
    run(1);  // 64 frames of 1/64 s
    ASSERT_TRUE(hud().isShowingAnEndScreen());
    ASSERT_NE(hud().results(), nullptr);
    EXPECT_EQ(hud().results()->points(), 500);
    EXPECT_EQ(hud().results()->life(), 3);
    // The results take the old best before the save stores 500; saving first would leave the
    // player nothing to beat on the screen.
    EXPECT_EQ(hud().results()->currentHighscore(), 0);  // as it was before the save
    EXPECT_TRUE(state->saved());
    EXPECT_EQ(e->highscore(), 500);
    EXPECT_TRUE(next->unlocked());
    EXPECT_TRUE(serviceCalls.empty());  // leaderboards not enabled
}

TEST_F(EndsTest, ABufferStillFillingAtTheResultsIsPaidIntoThemAndTheSave) {
    auto e = entry(1);
    start(e);
    // These points go through the buffer instead of straight into the score. Whatever is still
    // waiting there has to be paid before the results and the save read the score, or both would
    // come up short of 100.
    FingerState::addScore(100, 0, 0);
    state->beginWin();
    run(64);
    ASSERT_TRUE(hud().isShowingAnEndScreen());
    ASSERT_NE(hud().results(), nullptr);
    EXPECT_EQ(hud().results()->points(), 100);
    EXPECT_EQ(e->highscore(), 100);
}

// A brawny robot's reward comes after the results saved: the best they show is the best stored.
TEST_F(EndsTest, APayoutAfterTheSaveRaisesTheStoredBestWithTheShownOne) {
    auto e = entry(1);
    e->setHighscore(300);
    start(e);
    FingerState::addScoreImmediately(500);
    state->beginWin();
    run(64);
    ASSERT_TRUE(state->saved());
    EXPECT_EQ(e->highscore(), 500);
    // The save has already stored 500, so this reward has to raise two numbers: the best on the
    // screen and the one in the entry, both to 500 + 1000 = 1500.
    FingerState::addScoreImmediately(1000);
    run(1);
    hud().getResultsReady();  // a touch hurries the results to their verdict
    hud().getResultsScoreReady();
    runFor(3);
    ASSERT_NE(hud().results(), nullptr);
    EXPECT_EQ(hud().results()->bestValue().targetScore(), 1500) << "what the screen shows";
    EXPECT_EQ(e->highscore(), 1500);
}

TEST_F(EndsTest, TouchesHurryTheResults) {
    start();
    state->beginWin();
    run(64);
    // The first touch only completes the results and the second completes the score count, each
    // taking effect on the following frame.
    engine.input().trigger("touchInit");
    run(1);
    EXPECT_TRUE(hud().isResultsReady());
    EXPECT_FALSE(hud().isResultsScoreReady());
    engine.input().trigger("touchInit");
    run(1);
    EXPECT_TRUE(hud().isResultsScoreReady());
}

// One run's par time, length and score, with the stored best and service reports expected after
// it. A par of -1 sets no time limit.
struct SaveCase {
    const char* name;
    double par;
    double playSeconds;  // of play clock before the win
    std::int32_t storedBefore;
    double score;
    bool leaderboards;
    std::int32_t storedAfter;
    std::vector<std::string> calls;
};

class SaveTest : public EndsTest, public ::testing::WithParamInterface<SaveCase> {};

// Finishing exactly on par is already too slow: 1.5 s against a par of 2 stores 700, while 2 s
// stores nothing. A slow win still unlocks the next entry and reports the achievement, but submits
// no score. The submitted value is the run's own score, so 200 is sent even when 300 stays the
// stored best.
TEST_P(SaveTest, HighScoreOnlyWhenHigherAndNotTooSlow) {
    const auto& c = GetParam();
    if (c.leaderboards) game::Database::enableLeaderboards();
    auto next = entry(4);
    auto e = entry(3, c.par, next);
    e->setHighscore(c.storedBefore);
    start(e);
    // The play clock is started by hand so that the seconds run below count as playing time.
    state->startGameClock();
    runFor(c.playSeconds);
    FingerState::addScoreImmediately(static_cast<std::int32_t>(c.score));
    state->beginWin();
    run(64);
    EXPECT_TRUE(state->saved());
    EXPECT_EQ(e->highscore(), c.storedAfter);
    EXPECT_TRUE(next->unlocked());  // unlocked however slow
    EXPECT_EQ(serviceCalls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTest,
    ::testing::Values(SaveCase{"Higher", -1, 1, 100, 200, true, 200, {"achievement 3", "submit 200 3"}},
                      SaveCase{"Lower", -1, 1, 300, 200, true, 300, {"achievement 3", "submit 200 3"}},
                      SaveCase{"Equal", -1, 1, 200, 200, false, 200, {}},
                      SaveCase{"InTime", 2, 1.5, 0, 700, true, 700, {"achievement 3", "submit 700 3"}},
                      SaveCase{"TooSlow", 2, 2, 0, 700, true, 0, {"achievement 3"}},
                      SaveCase{"TooSlowNoService", 2, 3, 0, 700, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndsTest, TheSaveRunsOnceWhateverWayOut) {
    auto e = entry(1);
    start(e);
    FingerState::addScoreImmediately(50);
    state->saveHighscoresAndUnlockNextLevel();
    FingerState::addScoreImmediately(50);
    // The score is now 100, but the save has been used up, so leaving keeps the stored 50.
    state->endWinLeave();
    EXPECT_EQ(e->highscore(), 50);
    run(1);
    EXPECT_EQ(picker, 1);
}

TEST_F(EndsTest, GameOverScreenAfterOneAndAHalfSecondsAndNoObjectMoves) {
    start();
    auto* fade = state->screenFade();
    // This 2 s fade is still running when the game over begins. The 1.5 s that follow would change
    // its alpha, so an unchanged value shows that objects stand still.
    FingerState::screenFadeOut(2, 0);
    state->beginGameOver();
    EXPECT_TRUE(log.has("lose!"));
    const double alpha = fade->alpha();
    run(95);
    EXPECT_FALSE(hud().isShowingAnEndScreen());
    run(1);  // 96 frames
    EXPECT_TRUE(hud().isGameOverReady());
    ASSERT_NE(hud().gameOver(), nullptr);
    EXPECT_TRUE(hud().gameOver()->hasRetry());
    EXPECT_EQ(fade->alpha(), alpha);
    EXPECT_FALSE(state->saved());
}

TEST_F(EndsTest, WithoutRestartTheGameOverOffersOnlyLeaving) {
    start(entry(1, -1, nullptr, false));
    state->beginGameOver();
    run(96);
    ASSERT_NE(hud().gameOver(), nullptr);
    EXPECT_FALSE(hud().gameOver()->hasRetry());
    run(70);  // the title fades in over 1 s, then the one button
    const auto* effect = hud().gameOver()->buttonEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->buttons().size(), 1u);
    EXPECT_EQ(effect->buttons()[0].button->label(), "Zav wins...");
    // The button is fired through its signal, without needing a touch at its position.
    effect->buttons()[0].button->triggered().dispatch();
    run(1);
    EXPECT_EQ(picker, 1);
}

TEST_F(EndsTest, ModesAreEnteredOnlyFromGameplay) {
    start();
    state->beginWin();
    // The win has already taken the state out of regular gameplay, so this call is ignored.
    state->beginGameOver();
    EXPECT_EQ(state->mode(), FingerState::MODE_WIN);
    EXPECT_FALSE(state->isRegularGameplay());
}

TEST_F(EndsTest, DamageAfterTheWinCostsNoLife) {
    start();
    game::Finger& finger = *state->finger();
    const double lives = finger.life();
    state->beginWin();
    EXPECT_FALSE(finger.damageFinger(1));
    EXPECT_EQ(finger.life(), lives);
    EXPECT_EQ(finger.invincibilityTime, 0) << "no hurt feedback over the results";
}

TEST_F(EndsTest, LastLifeEndsTheGameOutsideSurvivalAndWinsInIt) {
    start();
    state->handleFingerDeath();
    EXPECT_EQ(state->mode(), FingerState::MODE_GAMEOVER);

    struct Survival : game::Level {
        Survival() { setInfinityRun(true); }
    };
    // The maker replaces the choice of level class, so the next start() gets the survival level
    // instead of the quiet one named by the entry.
    FingerState::setLevelMaker([](const game::LevelEntry&) { return game::Level::create<Survival>(); });
    start();
    ASSERT_TRUE(state->isInfinityRun());
    int died = 0;
    state->globalSignals()->everyoneShouldDieSignal.add([&] { ++died; });
    // In survival the last death counts as a win: everything else is told to die and the timeline
    // freezes.
    state->handleFingerDeath();
    EXPECT_EQ(state->mode(), FingerState::MODE_WIN);
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(game::Level::isTimelineFrozen());
    // The freeze is shared by all levels and would otherwise carry over into later tests.
    game::Level::unfreezeTimeline();
}

TEST_F(EndsTest, RetryMakesAFreshRunOfTheSameEntry) {
    auto e = entry(1);
    start(e);
    auto* first = state.get();
    state->endWinRetry();
    run(1);
    auto* again = current();
    ASSERT_NE(again, nullptr);
    // The fixture still owns the first run, so its address cannot be reused and different pointers
    // prove a new state.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->levelEntry(), e);
    EXPECT_EQ(again->finger()->life(), 3);
    EXPECT_EQ(FingerState::state(), again);
}

TEST_F(EndsTest, ContinueCarriesLivesAndWeaponsToTheNextChapter) {
    auto& registry = eng::ClassRegistry<eng::GameObject>::instance();
    registry.add(eng::ClassRef::of<game::HoldBlue>("HoldBlue"));
    registry.add(eng::ClassRef::of<game::TapBlue>("TapBlue"));
    auto next = entry(2);
    // The arguments after the entry are the lives, the hold and tap weapon classes, and then their
    // levels, 2 and 1.
    state = std::make_shared<FingerState>(entry(1, -1, next), 1, *registry.find("HoldBlue"),
                                          *registry.find("TapBlue"), 2, 1);
    engine.setState(state);
    auto* f = state->finger();
    ASSERT_TRUE(f->holdWeapon() && f->tapWeapon());
    EXPECT_EQ(f->holdWeapon()->weaponLevel(), 2);
    EXPECT_EQ(f->tapWeapon()->level(), 1);
    // Zero lives are carried over as one; without that floor the next chapter would start already
    // lost.
    f->setLife(0);  // the next chapter still starts with one life
    state->endWinContinue();
    run(1);
    auto* after = current();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->levelEntry(), next);
    EXPECT_EQ(after->finger()->life(), 1);
    ASSERT_TRUE(after->finger()->holdWeapon() && after->finger()->tapWeapon());
    EXPECT_EQ(after->finger()->holdWeapon()->className(), "HoldBlue");
    EXPECT_EQ(after->finger()->holdWeapon()->weaponLevel(), 2);
    EXPECT_EQ(after->finger()->tapWeapon()->level(), 1);
}

TEST_F(EndsTest, ANewRunStartsWithAnEmptyTapWeapon) {
    auto& registry = eng::ClassRegistry<eng::GameObject>::instance();
    registry.add(eng::ClassRef::of<game::TapBlue>("TapBlue"));
    // An empty class reference stands for no hold weapon, and with no levels passed the tap weapon
    // starts at 0.
    state = std::make_shared<FingerState>(entry(1), 3, eng::ClassRef{}, *registry.find("TapBlue"));
    engine.setState(state);
    EXPECT_EQ(state->finger()->tapWeapon()->level(), 0);
}

TEST_F(EndsTest, ContinueWithoutANextEntryLeadsToTheCredits) {
    start(entry(6));
    // No results were shown, so the save has to run on the way out.
    state->endWinContinue();
    run(1);
    EXPECT_EQ(credits, 1);
    EXPECT_TRUE(state->saved());
}

TEST_F(EndsTest, LeavingTearsDownInOrderAndRefusesObjectsAfter) {
    start();
    // The flash, the pause and the slowdown each give the teardown something to undo; otherwise
    // the checks below would pass on a state that was never disturbed.
    FingerState::screenFlash();
    key(eng::DeviceEvent::kBack);  // paused: the game clock stopped
    game::CustomRenderer::instance().setSlowDown(0.1);
    ASSERT_TRUE(state->display().parent());
    // The fixture keeps the state alive, so it can still be inspected after it has left the stage.
    auto* left = state.get();
    state->endGameOverLeave();
    EXPECT_FALSE(left->objectAdditionEnabled());
    EXPECT_EQ(left->playerController(), nullptr);
    EXPECT_EQ(game::CustomRenderer::instance().gameClock().size(), 0u);
    EXPECT_FALSE(game::CustomRenderer::instance().customPaused());
    EXPECT_EQ(game::CustomRenderer::instance().slowDown(), 1);
    EXPECT_EQ(left->display().numChildren(), 0u);
    EXPECT_EQ(left->display().parent(), nullptr);
    EXPECT_TRUE(called(eng::AudioCall::Kind::StopAll, ""));
    EXPECT_EQ(FingerState::state(), left);  // still the last gameplay state

    // A late object is turned away with a warning instead of joining a state that has been torn
    // down.
    left->add(std::make_shared<eng::GameObject>());
    EXPECT_TRUE(log.has("WARNING: problem on adding object in not enabled state"));
    EXPECT_EQ(picker, 1);
}

TEST_F(EndsTest, PauseMusicCallbackAfterLeavingDoesNothing) {
    start();
    key(eng::DeviceEvent::kBack);
    // With nowhere to go the state stays, but its pause is already lifted. Leaving for real
    // afterwards must also silence what the pause had scheduled.
    state->leaveGame();  // no main menu wired: the state stays, engine running again
    EXPECT_TRUE(engine.playing());
    state->endGameOverLeave();
    run(1);
    // Sounds made up to this point are discarded, so the 40 frames that follow can only show ones
    // started after leaving.
    takePlays();
    run(40);
    EXPECT_TRUE(takePlays().empty());
}

}  // namespace
