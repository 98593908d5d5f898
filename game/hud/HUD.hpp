#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.hpp"
#include "engine/display/Sprite.hpp"

namespace eng {
class Clock;
class GameObject;
}  // namespace eng

namespace game {

class HUDVFX;
class LevelEntry;

/// The in-game display as the game core uses it: the score, the combo text, the watch, the end screens and
/// the HUD effects, kept as plain values the dump reads. Its clock runs in real time.
class HUD : public eng::Sprite {
  public:
    static constexpr std::uint32_t TOO_SLOW_COLOR = 0xFF1212;
    static constexpr std::uint32_t WATCH_RED = 0xFF1212;

    /// Clears the HUD clock it finds and makes a new one.
    HUD();
    ~HUD() override;

    /// The clock of HUD tweens and calls (null before the first HUD).
    static eng::Clock* clock();

    /// The per-frame step with the real frame time: every live effect, last added first.
    virtual void update(double timeDelta);
    void appearEverything();
    /// Removes every child and drops the effects.
    void deleteStuff();
    /// Takes the effect into its layer and its list.
    void addHudVFX(std::shared_ptr<HUDVFX> effect);
    const std::vector<std::shared_ptr<HUDVFX>>& effects() const { return effects_; }

    /// The score display.
    struct Score {
        std::string text = "0000000";
        std::uint32_t color = 0xFFFFFF;
        bool isTooSlow = false;
    };
    const Score& score() const { return score_; }
    /// Shows the value, unless the score is too slow.
    void setDisplayScore(std::int64_t value);
    /// Shows 0, then "NO POINTS" in red, and ignores later score updates.
    void tooSlow();
    bool isTooSlow() const { return score_.isTooSlow; }

    /// The combo text.
    struct Combo {
        std::string text;
        double alpha = 0;
        bool visible = false;
        bool disappearing = false;
        bool fading = false;
    };
    const Combo& combo() const { return combo_; }
    void setDisplayScoreBuffer(double value, double multiplier);
    void setDisplayScoreBufferVisible(bool on);
    void setDisplayScoreBufferDisappearing(bool on);
    void fadeComboScore();

    /// The level watch.
    struct Watch {
        std::string text = "--:--";
        std::uint32_t color = 0xFFFFFF;
    };
    const Watch& watch() const { return watch_; }
    void updateTime(double time, bool redMark);

    void setDisplayFingerHealth(int health) { health_ = health; }
    int displayFingerHealth() const { return health_; }
    void updateWeaponMeter(int whichMeter, std::uint32_t weaponColor, int weaponLevel, int level,
                           double value);
    void disableMeter(int whichMeter);
    void powerUpAcquired(int which, double whereX, double whereY, std::uint32_t color);
    void displayBossMeter(double ratio) { bossRatio_ = ratio; }
    void appearBossBar(double duration = 3);
    void dramaHurt(double duration = 0.6);
    void dramaLose(double duration = 3);
    void addWarningThing(const std::shared_ptr<eng::GameObject>& thing);

    /// The results screen, made once.
    void resultsScreen(const LevelEntry& lvlEntry, double points, double life, std::int64_t time,
                       std::function<void()> retryFunc, std::function<void()> continueFunc,
                       std::function<void()> leaveFunc, std::int32_t currentHighscore);
    /// The game-over screen, made once; retryFunc may be empty.
    void gameOverScreen(std::function<void()> retryFunc, std::function<void()> leaveFunc);
    bool isShowingAnEndScreen() const { return end_.kind != EndKind::None; }
    bool isResultsReady() const { return end_.resultsReady; }
    void getResultsReady();
    bool isResultsScoreReady() const { return end_.scoreReady; }
    void getResultsScoreReady();
    bool isGameOverReady() const { return end_.kind == EndKind::GameOver; }

    enum class EndKind { None, Results, GameOver };
    /// An end screen's content and actions (the buttons press them).
    struct EndScreen {
        EndKind kind = EndKind::None;
        std::string title;
        double points = 0;
        double life = 0;
        std::int64_t time = 0;
        double par = -1;
        int stars = 0;
        std::int32_t highscore = 0;
        bool resultsReady = false;
        bool scoreReady = false;
        std::function<void()> retry;
        std::function<void()> next;
        std::function<void()> leave;
    };
    const EndScreen& endScreen() const { return end_; }
    void pressRetry();
    void pressContinue();
    void pressLeave();

    /// Each effect, banner or end screen shown: its class and two texts.
    eng::Signal<const std::string&, const std::string&, const std::string&> eventShown;
    void announceEvent(const std::string& className, const std::string& text1, const std::string& text2);
    /// Each world message shown: its text and colour.
    eng::Signal<const std::string&, std::uint32_t> messageShown;
    void announceMessage(const std::string& text, std::uint32_t color);

  private:
    std::shared_ptr<eng::Clock> clock_;
    std::shared_ptr<eng::Sprite> backLayer_;
    std::shared_ptr<eng::Sprite> frontLayer_;
    std::vector<std::shared_ptr<HUDVFX>> effects_;
    Score score_;
    Combo combo_;
    Watch watch_;
    EndScreen end_;
    int health_ = 0;
    double bossRatio_ = 0;
};

}  // namespace game
