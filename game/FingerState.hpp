#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.hpp"
#include "engine/display/Point.hpp"
#include "engine/framework/ClassRef.hpp"
#include "game/App.hpp"
#include "game/GlobalSignals.hpp"
#include "game/ScoreBuffer.hpp"
#include "game/StageSize.hpp"
#include "game/WorldLayers.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class Engine;
class GameObject;
class ParticleSystem;
class SoundInstance;
class Space;
class Sprite;
}  // namespace eng

namespace game {

class Background;
class CameraDirector;
class CameraView;
class Finger;
class Foreground;
class GameplayWorld;
class HUD;
class LevelEnds;
class Level;
class LevelEntry;
class PauseButton;
class PauseControl;
class PhysicsSpace;
class Piece;
class PlayerController;
class PopupPauseGame;
class ScreenFade;
class ScreenLight;
class ScreenShake;
class Session;
class Theme;
class Thing;
class Weapon;

/// The screen state in which one level is played: it builds the level's world, runs the frame in a fixed
/// order and serves the gameplay objects through its GameplayWorld; the static helpers below forward to that
/// world. The score buffer, pausing, the level's ends, the world's layers, the screen shake and the camera's
/// view are its collaborators.
class FingerState : public App {
  public:
    /// The smallest positive double: marks remembered coordinates not set yet.
    static constexpr double UNINITIALIZED = std::numeric_limits<double>::denorm_min();
    static constexpr double WIN_DELAY = 1;
    static constexpr double GAMEOVER_DELAY = 1.5;
    static constexpr double SCORE_BUFFER_TIME = ScoreBuffer::SCORE_BUFFER_TIME;
    static constexpr double SCORE_MULTIPLIER_STEP = ScoreBuffer::SCORE_MULTIPLIER_STEP;
    static constexpr int MIN_NUMBER_OF_LIVES_AT_BEGINNING = 1;
    /// The modes: gameplay, then win or game over, never back.
    enum class Mode { Gameplay = 0, Win = 1, GameOver = 2 };
    static constexpr Mode MODE_GAMEPLAY = Mode::Gameplay;
    static constexpr Mode MODE_WIN = Mode::Win;
    static constexpr Mode MODE_GAMEOVER = Mode::GameOver;
    /// The divisor of hitForeground.
    static constexpr double TOTAL_CITY_HEALTH = 100;
    static constexpr std::uint32_t DEFAULT_FLASH_COLOR = 0xFFFFFF;
    static constexpr double DEFAULT_FLASH_DURATION = 0.3334;
    /// The award messages' colour, their seconds on screen, and the default screen point of the first.
    static constexpr std::uint32_t SCORE_MESSAGE_COLOR = 0xF8F832;
    static constexpr double SCORE_MESSAGE_DURATION = 1;
    static constexpr double SCORE_MESSAGE_Y = 50;
    /// The second award message lies this part of the first's height below it.
    static constexpr double SCORE_MESSAGE_LINE = 0.8;
    /// The game's time factor during a boss introduction.
    static constexpr double BOSS_SHOW_SLOW_DOWN = 0.1;
    static constexpr double THEME_FLASH_DURATION = 0.75;
    /// The pause button's distance from the top-right corner.
    /// Render groups 0 (the background) to 13 (the spirit rocket), each with its own layer.
    static constexpr unsigned NUM_LAYERS = WorldLayers::NUM_LAYERS;

    /// Makes the level object for a state; the runner's --level-class puts its own here.
    using LevelMaker = std::function<std::shared_ptr<Level>(const LevelEntry&)>;

    /// A run of `level`: the start lives, weapon classes (empty: the level's standard weapons) and levels.
    explicit FingerState(std::shared_ptr<LevelEntry> level, int startLives = 3,
                         eng::ClassRef startHoldWeaponClass = {}, eng::ClassRef startTapWeaponClass = {},
                         int startHoldWeaponLevel = 0, int startTapWeaponLevel = 0);
    ~FingerState() override;

    // ---- class-level access (the running GameplayWorld's, for callers outside the objects)
    // -----------------
    /// The gameplay state: set when it initialises, null once it is gone (and outside its session).
    static FingerState* state();
    /// World position of the view's top-left corner, recomputed once per camera step.
    static const Vector2D& getCameraPosition();
    /// The avatar of the state, or null.
    static Finger* getFinger();
    /// The gameplay signals of the state, or null before they are made.
    static GlobalSignals* signals();
    /// The framework engine running the state.
    static eng::Engine* gameEngine();
    /// A full-screen additive flash fading on the game clock.
    static void screenFlash(std::uint32_t color = DEFAULT_FLASH_COLOR,
                            double duration = DEFAULT_FLASH_DURATION);
    /// The cover grows opaque over duration; with a colour it takes it first at opacity 0.
    static void screenFadeIn(double duration = 1, std::optional<std::uint32_t> color = std::nullopt);
    /// The cover clears over duration; with a colour it takes it first fully opaque.
    static void screenFadeOut(double duration = 1, std::optional<std::uint32_t> color = std::nullopt);
    /// The cover's colour and opacity at once.
    static void screenColor(std::uint32_t color = 0xFFFFFF, double alpha = 1);
    /// Adds force to the running shake and keeps the longer duration.
    static void shakeScreen(double force, double duration);
    /// Hit-freeze: for duration seconds the gameplay update stops after the HUD.
    static void freezeScreen(double duration);
    /// Points into the score buffer with a score pop-up at world (originX, originY).
    static void addScore(std::int32_t amount, double originX, double originY);
    /// Points into the buffer with two floating messages at the screen point (-1: the defaults, the middle
    /// and 50).
    static void addScoreMessage(std::int32_t award, const std::string& awardMessage, double XScreen = -1,
                                double YScreen = -1);
    /// Points straight into the level score: no buffer, no multiplier.
    static void addScoreImmediately(std::int32_t points);
    /// The running state's combo multiplier, 0 while its buffer is empty (callable without a state too).
    static double scoreMultiplier();
    /// Starts the run's settings of every gameplay state (ways out, level maker) in the session.
    static void startIn(Session& session);
    /// The runner's level maker for every state of the run (empty: the entry's level class).
    static void setLevelMaker(LevelMaker maker);
    /// Where the ways out lead; the menus put their screens here (null: nowhere, the state stays).
    struct Exits {
        std::function<std::shared_ptr<App>()> chapterPicker;
        std::function<std::shared_ptr<App>()> mainMenu;
        std::function<std::shared_ptr<App>()> credits;
    };
    static Exits& exits();
    /// Each gameplay state once its initialisation is done, every part in place (the runner's recorder
    /// starts its records of the state here).
    static eng::Signal<FingerState&>& initialized();

    // ---- the parts of the state ---------------------------------------------------------------------------
    /// The rendering stage's size.
    double stageWidth() const { return StageSize::WIDTH; }
    double stageHeight() const { return StageSize::HEIGHT; }
    /// The in-game display; there from the initialisation on.
    HUD& headsUpDisplay() const { return *headsUpDisplay_; }
    CameraDirector& cameraDirector() const { return *cameraDirector_; }
    /// The gameplay signals, null until the initialisation makes them (after the level).
    const std::shared_ptr<GlobalSignals>& globalSignals() const { return globalSignals_; }
    const std::shared_ptr<Level>& level() const { return level_; }
    Background* bg() const { return bg_.get(); }
    Foreground* fg() const { return fg_.get(); }
    /// Game-time factor: 1 normal, 0.1 during a boss show.
    double slowDown() const { return slowDown_; }
    void setSlowDown(double factor) { slowDown_ = factor; }
    /// While set the player controller is not run.
    bool playerControllerDisabled() const { return playerControllerDisabled_; }
    void setPlayerControllerDisabled(bool on) { playerControllerDisabled_ = on; }
    /// Makes the controller skip its next run.
    void setFreezePlayerControllerForAFrame(bool on) { freezePlayerControllerForAFrame_ = on; }
    bool freezePlayerControllerForAFrame() const { return freezePlayerControllerForAFrame_; }

    const std::shared_ptr<LevelEntry>& levelEntry() const { return entry_; }
    Finger* finger() const { return finger_.get(); }
    const std::shared_ptr<Finger>& fingerShared() const { return finger_; }
    PlayerController* playerController() const { return playerController_.get(); }
    ScreenLight* screenLight() const { return screenLight_.get(); }
    ScreenFade* screenFade() const { return screenFade_.get(); }
    PauseButton* pauseButton() const;
    PopupPauseGame* pausePopup() const;

    /// Adds a framework object while addition is open (initialize to changeState); otherwise a "WARNING:"
    /// line and nothing added. Returns the object.
    std::shared_ptr<eng::GameObject> add(std::shared_ptr<eng::GameObject> object);
    std::shared_ptr<eng::GameObject> addThing(std::shared_ptr<Thing> thing);
    std::shared_ptr<eng::GameObject> addWeapon(std::shared_ptr<Weapon> weapon);
    std::shared_ptr<eng::GameObject> addVFX(std::shared_ptr<eng::GameObject> pem);
    std::shared_ptr<eng::GameObject> addShadow(std::shared_ptr<eng::GameObject> shadow);
    /// Whether objects may be added now.
    bool objectAdditionEnabled() const { return additionEnabled_; }

    /// Puts a particle system into the layer that draws the group; above 12 nowhere.
    void addParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group);
    void removeParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group);
    /// The particle layer's container of index 0..3 ("ps_Back", "ps_Ground", "ps_Air", "ps_Front").
    eng::Sprite* particleLayer(unsigned index) const;

    /// Whether a world point lies in the view grown by distFromBorder (edges inside).
    bool isInCamera(double objX, double objY, double distFromBorder = 0, double parallaxX = 1,
                    double parallaxY = 1) const;
    /// The in-game enemy piece nearest to the point (of class type when given), or null; ties go to the
    /// first added.
    Piece* searchNearestPiece(double fromX, double fromY, const eng::ClassRef& type = {}) const;
    /// A screen point (stage pixels) in the world, with the zoom.
    Vector2D screenToWorld(double sx, double sy) const;
    /// The physics space of the state's world, or null before it is made.
    std::shared_ptr<eng::Space> space() const;
    /// The shared camera target (the middle of the view's top edge).
    const std::shared_ptr<eng::Point>& cameraTarget() const { return cameraTarget_; }
    /// World position of the view's top-left corner, recomputed once per camera step; while the state is
    /// left, the last one (with a debug line).
    const Vector2D& cameraPosition() const;

    /// Boss introduction: slow-down 0.1 for duration real seconds of play, banner, boss music, boss bar.
    void startBossShow(const std::string& title, const std::string& subTitle, double duration = 4);
    void changeTheme(const std::shared_ptr<Theme>& newTheme);
    void changeThemeFlash(const std::shared_ptr<Theme>& newTheme, std::uint32_t flashColor);
    void hitForeground(double value);
    /// The level's penalty for leaving safe ground.
    void leaveSafeGroundEffect(Finger& finger);
    bool isInfinityRun() const;
    bool isRegularGameplay() const { return mode_ == Mode::Gameplay; }

    // ---- display ------------------------------------------------------------------------------------------
    /// The state's display: the world layers, then the HUD and the pause button.
    eng::Sprite& display() const { return layers_->display(); }
    /// The world: the render-group layers, moved with the camera.
    eng::Sprite& worldLayer() const { return layers_->world(); }
    /// The layer that draws render group g (clamped to 0..13).
    eng::Sprite& layer(int group) const { return layers_->layer(group); }
    /// Files the object's view into the layer of its group (again after a group change).
    void fileView(eng::GameObject& object);

    // ---- score --------------------------------------------------------------------------------------------
    /// The level's score buffer and combo.
    ScoreBuffer& score() const { return *score_; }
    double scoreLevel() const { return score_->level(); }
    void setScoreLevel(double value) { score_->setLevel(value); }
    double scoreBuffer() const { return score_->buffer(); }
    double scoreCountdown() const { return score_->countdown(); }
    /// The pay-out of the buffer into the level score.
    void scoreFromBuffer();
    /// The loss of the buffer (the avatar is hurt).
    void dontScoreFromBuffer();
    /// Whether the HUD's score display was made too slow.
    bool isTooSlow() const;

    // ---- play clock ---------------------------------------------------------------------------------------
    void startGameClock();
    void stopGameClock();
    double playClock() const { return playClock_; }
    bool playClockRunning() const { return playClockRunning_; }

    // ---- pause --------------------------------------------------------------------------------------------
    /// Only in the gameplay mode.
    void pause(bool playMusic = true);
    void unpause();
    void leaveGame();
    bool paused() const;
    const std::shared_ptr<eng::SoundInstance>& pauseMusic() const;
    void onBackKeyPressed() override;
    void onDeactivateApp() override;
    void onActivateApp() override;

    // ---- modes and ends -----------------------------------------------------------------------------------
    Mode mode() const { return mode_; }
    /// Setting the current mode does nothing; any mode but gameplay hides the pause button.
    void setMode(Mode mode);
    double modeDelay() const;
    double freezeCount() const { return freezeCount_; }
    double bossDelay() const { return bossDelay_; }
    double shakeForce() const;
    double shakeTime() const;
    bool saved() const;
    void handleFingerDeath();
    void beginGameOver();
    void beginWin();
    void saveHighscoresAndUnlockNextLevel();
    void endWinRetry();
    void endWinContinue();
    void endWinLeave();
    void endGameOverRetry();
    void endGameOverLeave();

    // ---- the screen base ----------------------------------------------------------------------------------
    void initialize() override;
    void update(double timeDelta) override;
    void changeState(std::shared_ptr<App> next) override;

  protected:
    void leave() override;

  private:
    friend class FingerStateWorld;

    void placeDisplay();
    void makeFinger();
    void playClockStep(double timeDelta);
    void bossShowStep(double timeDelta);
    void playerControllerStep(double timeDelta);
    std::shared_ptr<eng::GameObject> addChecked(std::shared_ptr<eng::GameObject> object, const char* kind);

    // start values
    std::shared_ptr<LevelEntry> entry_;
    int startLives_;
    eng::ClassRef startHoldWeaponClass_;
    eng::ClassRef startTapWeaponClass_;
    int startHoldWeaponLevel_;
    int startTapWeaponLevel_;

    // owned parts, made by initialize
    std::unique_ptr<WorldLayers> layers_;
    std::unique_ptr<GameplayWorld> gameplayWorld_;
    std::shared_ptr<HUD> headsUpDisplay_;
    std::unique_ptr<ScoreBuffer> score_;
    std::unique_ptr<PauseControl> pause_;
    std::unique_ptr<LevelEnds> ends_;
    std::shared_ptr<PhysicsSpace> physics_;
    std::shared_ptr<Level> level_;
    std::shared_ptr<Background> bg_;
    std::shared_ptr<Foreground> fg_;
    std::shared_ptr<GlobalSignals> globalSignals_;
    std::shared_ptr<Finger> finger_;
    std::shared_ptr<ScreenLight> screenLight_;
    std::shared_ptr<ScreenFade> screenFade_;
    std::shared_ptr<PlayerController> playerController_;
    std::shared_ptr<eng::Point> cameraTarget_;
    std::unique_ptr<CameraView> view_;
    std::unique_ptr<CameraDirector> cameraDirector_;
    std::unique_ptr<ScreenShake> shake_;

    // frame
    Mode mode_ = Mode::Gameplay;
    double slowDown_ = 1;
    bool playerControllerDisabled_ = false;
    bool freezePlayerControllerForAFrame_ = false;
    double freezeCount_ = 0;
    double bossDelay_ = 0;
    bool additionEnabled_ = false;
    bool changeAsked_ = false;  // the first change asked for wins
    double playClock_ = 0;
    bool playClockRunning_ = false;
};

}  // namespace game
