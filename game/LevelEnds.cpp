/*
 * Drives a level from its last moment to the next screen. A begin method switches the state's mode
 * and loads modeDelay_; the matching step method counts that delay down each frame and then asks
 * the HUD for its end screen. The HUD receives callbacks that go back through the state to the
 * ways out below, which build the next state and hand it to changeState(). Every way out of a win
 * calls save() first, and saved_ makes the repeats harmless.
 */
#include "game/LevelEnds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/Log.hpp"
#include "engine/framework/Engine.hpp"
#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/database/DBLevelInfo.hpp"
#include "game/database/Database.hpp"
#include "game/hud/HUD.hpp"
#include "game/input/ExtendedScreenTouch.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/online/IOnlineGameService.hpp"
#include "game/online/OnlineServices.hpp"
#include "game/utils/ClassOperations.hpp"
#include "game/weapons/HoldWeapon.hpp"
#include "game/weapons/TapWeapon.hpp"
#include "game/weapons/Weapon.hpp"

namespace game {

LevelEnds::LevelEnds(FingerState& state) : state_(state) {}

void LevelEnds::handleFingerDeath() {
    // Survival has no game over: the field is cleared and the challenge and timeline are stopped
    // before the win begins, so the run's score reaches the results and the save.
    if (state_.isInfinityRun()) {
        if (const auto& signals = state_.globalSignals()) signals->clearTheField();
        state_.level()->forceEndOfChallenge();
        Level::freezeTimeline();
        beginWin();
    } else {
        beginGameOver();
    }
}

void LevelEnds::beginGameOver() {
    // Refuses a second ending: a level already won or lost is not regular gameplay any more.
    if (!state_.isRegularGameplay()) return;
    eng::log::debug("lose!");
    state_.setMode(FingerState::Mode::GameOver);
    modeDelay_ = FingerState::GAMEOVER_DELAY;
    if (auto* finger = state_.finger()) finger->leaveScreen();
    state_.level()->interruptChallenge();
}

void LevelEnds::beginWin() {
    if (!state_.isRegularGameplay()) return;
    eng::log::debug("win!");
    if (auto* finger = state_.finger()) finger->leaveScreen();
    state_.setMode(FingerState::Mode::Win);
    modeDelay_ = FingerState::WIN_DELAY;
}

void LevelEnds::winStep(double timeDelta) {
    auto& hud = state_.headsUpDisplay();
    if (!hud.isShowingAnEndScreen()) {
        modeDelay_ -= timeDelta;
        if (modeDelay_ <= 0) {
            // Rearms the countdown. Without a level entry no results screen opens, so this block
            // comes round again about a second later, and save() then returns at once.
            modeDelay_ = 1;
            // A combo still in the buffer counts for the results and the save.
            state_.score().settle();
            const auto& entry = state_.levelEntry();
            // Read before save() below, which may overwrite the stored best; the results screen
            // needs the old value.
            const std::int32_t before = entry ? entry->highscore() : 0;
            auto* finger = state_.finger();
            if (entry)
                hud.resultsScreen(
                    entry, DBLevelInfo::toHighscore(state_.scoreLevel()),
                    finger ? static_cast<int>(finger->life()) : 0,
                    static_cast<std::int32_t>(std::floor(state_.playClock())),
                    [&s = state_] { s.endWinRetry(); }, [&s = state_] { s.endWinContinue(); },
                    [&s = state_] { s.endWinLeave(); }, before);
            save();
        }
    }
    // Tested again rather than in an else branch, because the block above may have just opened the
    // screen.
    if (hud.isShowingAnEndScreen()) {
        auto* engine = state_.engine();
        if (engine && engine->input().isTriggered(ExtendedScreenTouch::initTouchAction)) {
            // One touch advances one stage: the first readies the results, a later one the score.
            if (!hud.isResultsReady())
                hud.getResultsReady();
            else if (!hud.isResultsScoreReady())
                hud.getResultsScoreReady();
        }
    }
}

void LevelEnds::gameOverStep(double timeDelta) {
    auto& hud = state_.headsUpDisplay();
    if (hud.isShowingAnEndScreen()) return;
    modeDelay_ -= timeDelta;
    if (modeDelay_ <= 0 && !hud.isGameOverReady()) {
        modeDelay_ = 1;
        // Stays empty when there is no entry or the entry has no restart, and the HUD then gets a
        // game-over screen without a retry action.
        std::function<void()> retry;
        const auto& entry = state_.levelEntry();
        if (entry && entry->hasRestart()) retry = [&s = state_] { s.endGameOverRetry(); };
        hud.gameOverScreen(retry, [&s = state_] { s.endGameOverLeave(); });
    }
}

void LevelEnds::save() {
    if (saved_) return;
    // Set before the entry is checked, so a call without an entry also counts as the one save.
    saved_ = true;
    const auto& entry = state_.levelEntry();
    if (!entry) return;
    const double score = state_.scoreLevel();
    // A run that is too slow still earns the achievement and unlocks the next level, but its score
    // is neither submitted nor stored as the best.
    const bool tooSlow = state_.isTooSlow();
    auto* service = OnlineServices::gameService();
    if (Database::isLeaderboardsEnabled() && service) {
        service->reportAchievementFinishLevel(entry->levelID);
        if (!tooSlow) service->submitScore(DBLevelInfo::toHighscore(score), entry->levelID);
    }
    if (score > entry->highscore() && !tooSlow) entry->setHighscore(DBLevelInfo::toHighscore(score));
    if (entry->nextLevel) entry->nextLevel->setUnlocked(true);
}

std::shared_ptr<FingerState> LevelEnds::sameEntryWithDefaults() const {
    return std::make_shared<FingerState>(state_.levelEntry());
}

void LevelEnds::goTo(std::shared_ptr<App> next) {
    if (next) state_.changeState(std::move(next));
}

void LevelEnds::winRetry() {
    save();
    goTo(sameEntryWithDefaults());
}

void LevelEnds::winContinue() {
    save();
    const auto& entry = state_.levelEntry();
    if (entry && entry->nextLevel) {
        auto* finger = state_.finger();
        // The cast drops any fraction of a life. The result is raised to the starting minimum
        // below, so a nearly dead avatar does not carry its low count into the next level.
        const int life =
            finger ? static_cast<int>(finger->life()) : FingerState::MIN_NUMBER_OF_LIVES_AT_BEGINNING;
        // These defaults, an empty class and level 0, are passed on for a weapon the avatar does
        // not have.
        eng::ClassRef holdClass, tapClass;
        int holdLevel = 0, tapLevel = 0;
        if (finger && finger->holdWeapon()) {
            holdClass = ClassOperations::getClass(*finger->holdWeapon());
            holdLevel = finger->holdWeapon()->weaponLevel();
        }
        if (finger && finger->tapWeapon()) {
            tapClass = ClassOperations::getClass(*finger->tapWeapon());
            tapLevel = finger->tapWeapon()->level();
        }
        goTo(std::make_shared<FingerState>(entry->nextLevel,
                                           std::max(FingerState::MIN_NUMBER_OF_LIVES_AT_BEGINNING, life),
                                           holdClass, tapClass, holdLevel, tapLevel));
        return;
    }
    // Reached only when there is no next level.
    if (const auto& credits = FingerState::exits().credits) goTo(credits());
}

void LevelEnds::winLeave() {
    save();
    if (const auto& picker = FingerState::exits().chapterPicker) goTo(picker());
}

void LevelEnds::gameOverRetry() {
    // Gets the engine playing again before the state changes. Nothing is saved on the ways out of
    // a game over.
    if (auto* engine = state_.engine()) engine->setPlaying(true);
    goTo(sameEntryWithDefaults());
}

void LevelEnds::gameOverLeave() {
    if (const auto& picker = FingerState::exits().chapterPicker) goTo(picker());
}

void LevelEnds::leaveGame() {
    if (auto* engine = state_.engine()) engine->setPlaying(true);
    if (const auto& menu = FingerState::exits().mainMenu) goTo(menu());
}

}  // namespace game
