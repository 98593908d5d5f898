#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Point.hpp"
#include "engine/framework/ClassRef.hpp"
#include "game/App.hpp"
#include "game/GlobalSignals.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class DisplayObject;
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
class Finger;
class Foreground;
class GameplayWorld;
class HUD;
class HoldWeapon;
class Level;
class LevelEntry;
class PauseButton;
class PhysicsSpace;
class Piece;
class PlayerController;
class PopupPauseGame;
class ScreenFade;
class ScreenLight;
class TapWeapon;
class Theme;
class Thing;
class Weapon;

/// The screen state in which one level is played: it builds the level's world, runs the frame in a fixed
/// order, keeps the score buffer, the play clock, the pause and the level's end, and serves every gameplay
/// object through the static `state()`.
class FingerState : public App {
  public:
    /// The smallest positive double: marks remembered coordinates not set yet.
    static constexpr double UNINITIALIZED = std::numeric_limits<double>::denorm_min();
    static constexpr double WIN_DELAY = 1;
    static constexpr double GAMEOVER_DELAY = 1.5;
    static constexpr double SCORE_BUFFER_TIME = 1.25;
    static constexpr double SCORE_MULTIPLIER_STEP = 0.1;
    static constexpr int MIN_NUMBER_OF_LIVES_AT_BEGINNING = 1;
    static constexpr int MODE_GAMEPLAY = 0;
    static constexpr int MODE_WIN = 1;
    static constexpr int MODE_GAMEOVER = 2;
    /// The divisor of hitForeground.
    static constexpr double TOTAL_CITY_HEALTH = 100;
    static constexpr std::uint32_t DEFAULT_FLASH_COLOR = 0xFFFFFF;
    static constexpr double DEFAULT_FLASH_DURATION = 0.3334;
    /// The award messages' colour.
    static constexpr std::uint32_t SCORE_MESSAGE_COLOR = 0xF8F832;
    /// Render groups 0 (the background) to 13 (the spirit rocket), each with its own layer.
    static constexpr unsigned NUM_LAYERS = 14;

    /// Makes the level object for a state; the runner's --level-class puts its own here.
    using LevelMaker = std::function<std::shared_ptr<Level>(const LevelEntry&)>;

    /// A run of `level`: the start lives, weapon classes (empty: the level's standard weapons) and levels.
    explicit FingerState(std::shared_ptr<LevelEntry> level, int startLives = 3,
                         eng::ClassRef startHoldWeaponClass = {}, eng::ClassRef startTapWeaponClass = {},
                         int startHoldWeaponLevel = 0, int startTapWeaponLevel = 0);
    ~FingerState() override;

    // ---- class-level access -------------------------------------------------------------------------------
    /// The gameplay state: null until the first one initialises; still the last one after it is left.
    static FingerState* state();
    /// The same, shared.
    static const std::shared_ptr<FingerState>& stateShared();
    /// World position of the view's top-left corner; one shared vector, recomputed once per camera step.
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
    /// Points into the buffer with two floating messages at the screen point (-1: the defaults 80 and 50).
    static void addScoreMessage(std::int32_t award, const std::string& awardMessage, double XScreen = -1,
                                double YScreen = -1);
    /// Points straight into the level score: no buffer, no multiplier.
    static void addScoreImmediately(std::int32_t points);
    /// Forgets the class-level state (tests, host teardown).
    static void resetStatics();
    /// The runner's level maker for every state of the run (empty: the entry's level class).
    static void setLevelMaker(LevelMaker maker);

    // ---- stage, world and objects -------------------------------------------------------------------------
    double stageWidth = 160;
    double stageHeight = 240;
    std::shared_ptr<HUD> headsUpDisplay;
    std::unique_ptr<CameraDirector> cameraDirector;
    std::shared_ptr<GlobalSignals> globalSignals;
    std::shared_ptr<Level> level;
    std::shared_ptr<Background> bg;
    std::shared_ptr<Foreground> fg;
    /// Game-time factor: 1 normal, 0.1 during a boss show.
    double slowDown = 1;
    /// While true the player controller is not run.
    bool playerControllerDisabled = false;
    /// Makes the controller skip its next run.
    void setFreezePlayerControllerForAFrame(bool on) { freezePlayerControllerForAFrame_ = on; }
    bool freezePlayerControllerForAFrame() const { return freezePlayerControllerForAFrame_; }

    const std::shared_ptr<LevelEntry>& levelEntry() const { return entry_; }
    Finger* finger() const { return finger_.get(); }
    const std::shared_ptr<Finger>& fingerShared() const { return finger_; }
    PlayerController* playerController() const { return playerController_.get(); }
    ScreenLight* screenLight() const { return screenLight_.get(); }
    ScreenFade* screenFade() const { return screenFade_.get(); }
    PauseButton* pauseButton() const { return pauseButton_.get(); }
    PopupPauseGame* pausePopup() const { return pausePopup_.get(); }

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

    /// Boss introduction: slow-down 0.1 for duration real seconds of play, banner, boss music, boss bar.
    void startBossShow(const std::string& title, const std::string& subTitle, double duration = 4);
    void changeTheme(const std::shared_ptr<Theme>& newTheme);
    void changeThemeFlash(const std::shared_ptr<Theme>& newTheme, std::uint32_t flashColor);
    void hitForeground(double value);
    /// The level's penalty for leaving safe ground.
    void leaveSafeGroundEffect(Finger& finger);
    bool isInfinityRun() const;
    bool isRegularGameplay() const { return mode_ == MODE_GAMEPLAY; }

    // ---- display ------------------------------------------------------------------------------------------
    /// The state's display: the world layers, then the HUD and the pause button.
    eng::Sprite& display() const { return *display_; }
    /// The world: the render-group layers, moved with the camera.
    eng::Sprite& worldLayer() const { return *worldLayer_; }
    /// The layer that draws render group g (clamped to 0..13).
    eng::Sprite& layer(int group) const;
    /// Files the object's view into the layer of its group (again after a group change).
    void fileView(eng::GameObject& object);

    // ---- score --------------------------------------------------------------------------------------------
    double scoreLevel() const { return scoreLevel_; }
    void setScoreLevel(double value) { scoreLevel_ = value; }
    /// The running state's combo multiplier, 0 while its buffer is empty (callable without a state too).
    static double scoreMultiplier();
    double scoreBuffer() const { return scoreBuffer_; }
    double scoreCountdown() const { return scoreCountdown_; }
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
    void pause(bool playMusic = true);
    void unpause();
    void leaveGame();
    bool paused() const { return paused_; }
    const std::shared_ptr<eng::SoundInstance>& pauseMusic() const { return pauseMusic_; }
    void onBackKeyPressed() override;
    void onDeactivateApp() override;
    void onActivateApp() override;

    // ---- modes and ends -----------------------------------------------------------------------------------
    int mode() const { return mode_; }
    void setMode(int mode);
    double modeDelay() const { return modeDelay_; }
    double freezeCount() const { return freezeCount_; }
    double bossDelay() const { return bossDelay_; }
    double shakeForce() const { return shakeForce_; }
    double shakeTime() const { return shakeTime_; }
    bool saved() const { return saved_; }
    void handleFingerDeath();
    void beginGameOver();
    void beginWin();
    void saveHighscoresAndUnlockNextLevel();
    void endWinRetry();
    void endWinContinue();
    void endWinLeave();
    void endGameOverRetry();
    void endGameOverLeave();

    /// Flashes asked for in this state: (frame of the engine's count, colour, seconds), for the dump.
    struct FlashRecord {
        long frame;
        std::uint32_t color;
        double seconds;
    };
    const std::vector<FlashRecord>& flashes() const { return flashes_; }
    /// Objects made for this state by class name (pooled ones are counted by their pools).
    const std::map<std::string, std::size_t>& made() const { return made_; }
    /// What the gameplay signals dispatched in this state.
    struct SignalCounts {
        std::size_t fingerEnterScreen = 0;
        std::size_t everyoneShouldDie = 0;
        std::vector<double> addPoints;
    };
    const SignalCounts& signalCounts() const { return signalCounts_; }
    /// The frame the records are stamped with: the host's count of frames completed (0 without a host).
    static long currentFrame();
    static void setFrameCounter(std::function<long()> counter);

    // ---- the screen base ----------------------------------------------------------------------------------
    void initialize() override;
    void update(double timeDelta) override;
    void changeState(std::shared_ptr<App> next) override;

    /// Where the ways out lead; the menus put their screens here (null: nowhere, the state stays).
    struct Exits {
        std::function<std::shared_ptr<App>()> chapterPicker;
        std::function<std::shared_ptr<App>()> mainMenu;
        std::function<std::shared_ptr<App>()> credits;
    };
    static Exits& exits();

  private:
    void placeDisplay();
    void placeViews(const std::vector<std::shared_ptr<eng::GameObject>>& objects, double camX, double camY);
    void makeFinger();
    class World;
    void shakeStep(double timeDelta);
    void addToBuffer(double amount);
    void scoreBufferHud();
    void scoreCountdownStep(double timeDelta);
    void playClockStep(double timeDelta);
    void winStep(double timeDelta);
    void gameOverStep(double timeDelta);
    void startPauseMusic();
    void goTo(std::shared_ptr<App> next);
    std::shared_ptr<FingerState> sameEntryWithDefaults() const;
    void onObjectAdded(eng::GameObject& object);
    void onObjectRemoved(eng::GameObject& object);
    std::shared_ptr<eng::GameObject> addChecked(std::shared_ptr<eng::GameObject> object, const char* kind);

    // start values
    std::shared_ptr<LevelEntry> entry_;
    int startLives_;
    eng::ClassRef startHoldWeaponClass_;
    eng::ClassRef startTapWeaponClass_;
    int startHoldWeaponLevel_;
    int startTapWeaponLevel_;

    // owned parts
    std::shared_ptr<eng::Sprite> display_;
    std::shared_ptr<eng::Sprite> worldLayer_;
    std::array<std::shared_ptr<eng::Sprite>, NUM_LAYERS> layers_;
    std::array<std::shared_ptr<eng::GameObject>, 4> particleLayers_;
    std::shared_ptr<PauseButton> pauseButton_;
    std::shared_ptr<PopupPauseGame> pausePopup_;
    std::unique_ptr<GameplayWorld> gameplayWorld_;
    std::shared_ptr<PhysicsSpace> physics_;
    std::shared_ptr<Finger> finger_;
    std::shared_ptr<ScreenLight> screenLight_;
    std::shared_ptr<ScreenFade> screenFade_;
    std::shared_ptr<PlayerController> playerController_;
    std::shared_ptr<eng::Point> cameraTarget_;
    // Callbacks on the HUD clock hold this weakly: none reaches a state that is gone.
    std::shared_ptr<char> guard_ = std::make_shared<char>();
    std::uint64_t addedListener_ = 0;
    std::uint64_t removedListener_ = 0;

    // frame
    double shakeForce_ = 0;
    double shakeTime_ = 0;
    double freezeCount_ = 0;
    double bossDelay_ = 0;
    int mode_ = MODE_GAMEPLAY;
    double modeDelay_ = 0;
    bool additionEnabled_ = false;
    bool freezePlayerControllerForAFrame_ = false;

    // score, play clock, pause, save
    double scoreLevel_ = 0;
    double scoreBuffer_ = 0;
    double scoreCountdown_ = 0;
    double scoreMultiplier_ = 0;
    double playClock_ = 0;
    bool playClockRunning_ = false;
    bool paused_ = false;
    bool focused_ = true;
    std::shared_ptr<eng::SoundInstance> pauseMusic_;
    bool saved_ = false;
    std::int32_t highscoreBeforeSave_ = 0;

    std::vector<FlashRecord> flashes_;
    std::map<std::string, std::size_t> made_;
    SignalCounts signalCounts_;
};

}  // namespace game
