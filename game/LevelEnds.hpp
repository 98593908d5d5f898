#pragma once

#include <memory>

namespace game {

class App;
class FingerState;

/// How a level ends: the win (Survival's last life too) and the game over, the countdowns to the results and
/// game-over screens, the one save of the result, and the ways out: retry, continue, leave.
class LevelEnds final {
  public:
    explicit LevelEnds(FingerState& state);

    /// The avatar lost its last life: Survival ends as a win, every other level in a game over.
    void handleFingerDeath();
    /// Only from the gameplay mode.
    void beginGameOver();
    void beginWin();
    /// Each frame of the win and of the game over: the countdown to its screen; in the win, a touch hurries
    /// the results.
    void winStep(double timeDelta);
    void gameOverStep(double timeDelta);
    /// The save, once: the game service's achievement and score, the high score, the next chapter unlocked.
    void save();

    void winRetry();
    void winContinue();
    void winLeave();
    void gameOverRetry();
    void gameOverLeave();
    /// The pause popup's way to the main menu.
    void leaveGame();

    double modeDelay() const { return modeDelay_; }
    bool saved() const { return saved_; }

  private:
    /// After the save, a higher level score becomes the stored best.
    void keepBestSaved();
    std::shared_ptr<FingerState> sameEntryWithDefaults() const;
    void goTo(std::shared_ptr<App> next);

    FingerState& state_;
    double modeDelay_ = 0;
    bool saved_ = false;
};

}  // namespace game
