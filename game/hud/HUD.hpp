#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.hpp"
#include "engine/display/Sprite.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class Clock;
class Image;
class Texture;
}  // namespace eng

namespace game {

class BossBar;
class ComboScore;
class GameOverScreen;
class GodEye;
class HUDVFX;
class LevelEntry;
class LifeBar;
class LivesShow;
class ResultsScreen;
class Score;
class WarningMaster;
class WeaponMeter;
class WidgetGameWatch;

/// The in-game heads-up display, above the world and below the pause button: the weapon meters, hearts,
/// score and combo, play clock, boss bar, the power-up wisp, two layers of HUD effects and the edge warnings.
/// It owns the HUD clock, on which everything that must ignore slow motion and pauses runs; the gameplay
/// state drives its per-frame pass with the real frame time, so that pass stops while the game is paused.
class HUD : public eng::Sprite {
  public:
    static constexpr int METER_HOLD = 0;
    static constexpr int METER_TAP = 1;
    static constexpr std::uint32_t HEART_COLOR = 0x0064FF;
    static constexpr std::uint32_t BOSS_COLOR = 0xFF3434;
    static constexpr double BOSS_FILL_WIDTH = 2;
    static constexpr double BOSS_FILL_HEIGHT = 40;
    static constexpr double BOSS_TOP = 25;
    static constexpr double WATCH_X = 113;
    static constexpr double WATCH_Y = 1;
    static constexpr double SCORE_TOP = 1;
    static constexpr double SCORE_HEIGHT = 10;
    static constexpr double COMBO_TOP = 14;
    static constexpr double COMBO_HEIGHT = 8;
    static constexpr double HOLD_METER_X = 2;
    static constexpr double HOLD_METER_Y = 4;
    static constexpr double WISP_SPEED = 400;
    /// A wisp this close to its target (sum of the x and y distances) has arrived.
    static constexpr double WISP_ARRIVAL = 20;
    static constexpr double CLIP_FPS = 60;
    static constexpr double CLIP_ALPHA = 0.99;
    static constexpr double THUNDER_SCALE_X = 0.65;
    /// Widgets fade out at this rate once an end screen shows.
    static constexpr double END_FADE = 2;
    static constexpr std::uint32_t TOO_SLOW_COLOR = 0xFF1212;

    /// Purges the HUD clock it finds, makes a new one and builds the widgets hidden. Needs the running
    /// gameplay state.
    HUD();
    ~HUD() override;

    /// The clock of HUD tweens, calls and clips (null before the first HUD).
    static eng::Clock* clock();
    /// The texture of that name, or a white stand-in of the given size when the art is missing.
    static std::shared_ptr<eng::Texture> textureOrBlank(const std::string& name, double width, double height);
    /// A still of the texture of exactly that name; without the art, one that draws nothing.
    static std::shared_ptr<eng::Image> imageOrEmpty(const std::string& name);

    /// The per-frame pass with the real frame time: warnings, effects (last registered first), widgets.
    virtual void update(double timeDelta);
    void hideGameWatch();
    void appearGameWatch();
    /// The hearts the life bar shows.
    void setDisplayFingerHealth(int health);
    /// The score shows this total at once (unless it is too slow).
    void setDisplayScore(std::int64_t value);
    /// The combo text shows the buffer and the multiplier, unless it is hidden.
    void setDisplayScoreBuffer(double value, double multiplier);
    /// While the score is hidden the combo text stays hidden, whatever is asked.
    void setDisplayScoreBufferVisible(bool on);
    void setDisplayScoreBufferDisappearing(bool on);
    void fadeComboScore();
    /// The wisp flies from the screen position of world (whereX, whereY) to meter `which`.
    void powerUpAcquired(int which, double whereX, double whereY, std::uint32_t color);
    void displayLives(int livesAmount, double duration);
    void disableMeter(int whichMeter);
    /// Shows the meter and hands it the weapon's state.
    void updateWeaponMeter(int whichMeter, std::uint32_t weaponColor, int weaponLevel, int level,
                           double value);
    void displayBossMeter(double ratio);
    void appearBossBar(double duration = 3);
    /// Shows the clock, hearts, boss bar, score, combo text, lives and both effect layers; they fade in.
    void appearEverything();
    /// Removes every child and drops the effects; the HUD is not updated afterwards.
    void deleteStuff();
    /// Takes the effect into its layer and at the end of the live list.
    void addHudVFX(std::shared_ptr<HUDVFX> effect);
    const std::vector<std::shared_ptr<HUDVFX>>& effects() const { return vfxVec_; }

    // ---- widgets ------------------------------------------------------------------------------------------
    /// The eyelids and the hurt and light overlays, below everything else of the HUD.
    GodEye& godEye() { return *godEye_; }
    const GodEye& godEye() const { return *godEye_; }
    Score& score() { return *score_; }
    const Score& score() const { return *score_; }
    ComboScore& comboMeterText() { return *comboMeterText_; }
    const ComboScore& comboMeterText() const { return *comboMeterText_; }
    WidgetGameWatch& gameWatch() { return *gameWatch_; }
    const WidgetGameWatch& gameWatch() const { return *gameWatch_; }
    LifeBar& lifeBar() { return *lifeBar_; }
    const LifeBar& lifeBar() const { return *lifeBar_; }
    BossBar& bossBar() { return *bossBar_; }
    const BossBar& bossBar() const { return *bossBar_; }
    LivesShow& lives() { return *lives_; }
    const LivesShow& lives() const { return *lives_; }
    WeaponMeter& meter(int which) { return *meters_.at(static_cast<std::size_t>(which)); }
    const WeaponMeter& meter(int which) const { return *meters_.at(static_cast<std::size_t>(which)); }
    WarningMaster& warningMaster() { return *warningMaster_; }
    const WarningMaster& warningMaster() const { return *warningMaster_; }
    /// The wisp that flies to a meter and the thunder it sets off there.
    const eng::Image& powerUpWisp() const { return *powerUpWisp_; }
    const eng::Image& powerUp() const { return *powerUp_; }
    const Vector2D& powerUpWispTarget() const { return powerUpWispTarget_; }
    const Vector2D& powerUpWispVelocity() const { return powerUpWispVelocity_; }
    /// Whether the score shows the run as too slow.
    bool isTooSlow() const;

    // ---- end screens --------------------------------------------------------------------------------------
    /// The results screen, made once (later calls do nothing), in the back effect layer; time in whole
    /// seconds.
    void resultsScreen(std::shared_ptr<LevelEntry> lvlEntry, std::int32_t points, int life, std::int32_t time,
                       std::function<void()> retryFunc, std::function<void()> continueFunc,
                       std::function<void()> leaveFunc, std::int32_t currentHighscore);
    /// The game-over screen, made once, in the front effect layer, after every warning sign is recycled;
    /// retryFunc may be empty.
    void gameOverScreen(std::function<void()> retryFunc, std::function<void()> leaveFunc);
    bool isShowingAnEndScreen() const { return results_ || gameOver_; }
    bool isResultsReady() const;
    /// Without a results screen only a warning line.
    void getResultsReady();
    bool isResultsScoreReady() const;
    void getResultsScoreReady();
    bool isGameOverReady() const { return static_cast<bool>(gameOver_); }
    /// The end screens once made, else null.
    const ResultsScreen* results() const { return results_.get(); }
    const GameOverScreen* gameOver() const { return gameOver_.get(); }

    /// Each effect, banner or end screen shown: its class and two texts.
    eng::Signal<const std::string&, const std::string&, const std::string&> eventShown;
    void announceEvent(const std::string& className, const std::string& text1, const std::string& text2);
    /// Each world message shown: its text and colour.
    eng::Signal<const std::string&, std::uint32_t> messageShown;
    void announceMessage(const std::string& text, std::uint32_t color);

  private:
    void effectPass(double timeDelta);
    void widgetsStep(double timeDelta);
    void endScreenStep(double timeDelta);
    void wispStep(double timeDelta);

    /// The stage width W the widgets are placed by.
    double stageWidth_;

    std::shared_ptr<eng::Clock> clock_;
    std::unique_ptr<WarningMaster> warningMaster_;
    std::vector<std::shared_ptr<HUDVFX>> vfxVec_;
    std::shared_ptr<eng::Sprite> vfxBack_;
    std::shared_ptr<eng::Sprite> vfxFront_;
    std::array<std::shared_ptr<WeaponMeter>, 2> meters_;
    std::shared_ptr<LifeBar> lifeBar_;
    std::shared_ptr<Score> score_;
    std::shared_ptr<ComboScore> comboMeterText_;
    std::shared_ptr<WidgetGameWatch> gameWatch_;
    std::shared_ptr<LivesShow> lives_;
    std::shared_ptr<BossBar> bossBar_;
    std::shared_ptr<eng::Image> powerUpWisp_;
    std::shared_ptr<eng::Image> powerUp_;
    Vector2D powerUpWispTarget_;
    Vector2D powerUpWispVelocity_;
    std::shared_ptr<GodEye> godEye_;
    std::shared_ptr<ResultsScreen> results_;
    std::shared_ptr<GameOverScreen> gameOver_;
};

}  // namespace game
