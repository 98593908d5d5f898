#pragma once

#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/RecyclingAllocator.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/SignalGuard.hpp"
#include "engine/framework/ClassRef.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "game/adornments/people/ObservingDude.hpp"
#include "game/levels/LevelAction.hpp"
#include "game/levels/TimelineView.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class GameObject;
}

namespace game {

class Challenge;
class FingerState;
class Finger;
class Generator;
class HoldWeapon;
class LevelEntry;
class IEffect;
class TapWeapon;
class Theme;
class Thing;
class Wave;

/// The base of every level: a queue of bursts, each a list of timed entries that create the level's objects.
/// Only the first burst plays; it ends when its entries are spent, every object it counts is gone and it is
/// not locked. With no burst left a story level is won. Built through Level::create, which runs the hooks of
/// the most derived class in order (a C++ base constructor cannot).
///
/// A script reads like its timeline: each operation waits its delay after the entry written before it in the
/// same burst, then fires. Entries with several settings take a record filled by name:
///
///     addTimelineEntry(1.5, {.cls = Thing::classOf<RobotoPizza>(), .xRatio = 0.25, .y = 40});
///     addTimelineEntryFunction(0.7, createAHelicopterFunction({.originX = -20, .trail = trail}));
///     createEnemyLinesHelper({.cls = runner, .xRatios = {0.25, 0.75}, .timeSpace = 0.8, .numLines = 2});
class Level {
  public:
    static constexpr int MAX_NUMBER_OF_OBSERVING_DUDES = 20;
    static constexpr double CHEERING_INTERVAL = 2;
    /// Seconds from the first frame of the win to the first cheer.
    static constexpr double FIRST_CHEER = 6;
    /// Pixels below the view's top edge where entries fire unless told otherwise: just above the view.
    static constexpr double DEFAULT_Y = -20;
    /// Where a boss entry fires unless told otherwise: the middle of the view.
    static constexpr double BOSS_X_RATIO = 0.5;
    /// Where a function column stands unless told otherwise: just left of the view.
    static constexpr double COLUMN_X_RATIO = -0.1;
    /// The screen fade-in of the base script at time 0.
    static constexpr double START_FADE_TIME = 2;
    static constexpr std::uint32_t START_FADE_COLOR = 0x000000;
    /// The flash behind a theme change.
    static constexpr std::uint32_t THEME_FLASH_COLOR = 0xFFFFFF;
    /// The music fade when a level is made.
    static constexpr double MUSIC_FADE_TIME = 2;

    using Action = LevelAction;
    using UpdateFunction = std::function<void(double dt)>;
    using Trail = std::vector<Vector2D>;
    /// Level classes as values, by which the registry's entries name them.
    using ClassValue = eng::ClassValue<Level>;
    using Registry = eng::ClassRegistry<Level>;

    /// Where an entry fires: a ratio of the stage width from the view's left edge, and pixels below the
    /// view's top edge, both read from the camera when the entry fires.
    struct At {
        double xRatio = 0;
        double y = DEFAULT_Y;
    };
    /// Where a boss entry fires (its own default: the middle of the view).
    struct BossAt {
        double xRatio = BOSS_X_RATIO;
        double y = DEFAULT_Y;
    };
    /// A class entry: what to make, where, and what it joins.
    struct TimelineEntry {
        /// Made through its construction path at the entry's point; none makes nothing.
        eng::ClassRef cls{};
        double xRatio = 0;
        double y = DEFAULT_Y;
        /// The wave the object joins.
        std::shared_ptr<Wave> wave{};
        /// A status effect the object takes if it is an enemy piece.
        std::shared_ptr<IEffect> effect{};
        /// Called first, with the entry's world point.
        Action action{};
    };
    /// Lines of class entries: numLines times a pause of timeSpace, then one entry at each ratio at once.
    struct EnemyLines {
        eng::ClassRef cls{};
        std::vector<double> xRatios{};
        double timeSpace = 1;
        int numLines = 1;
        std::shared_ptr<Wave> wave{};
    };
    /// Lines of function entries: numLines times a pause of timeSpace, then one entry at each ratio at once.
    struct FunctionLines {
        std::vector<double> xRatios{};
        double y = DEFAULT_Y;
        double timeSpace = 1;
        int numLines = 1;
    };
    /// Columns of function entries: numLines times a pause of timeSpace, then one entry at each y at once.
    struct FunctionColumn {
        std::vector<double> ys{};
        double xRatio = COLUMN_X_RATIO;
        double timeSpace = 1;
        int numLines = 1;
    };
    /// Which copter createAHelicopterFunction makes.
    enum class CopterKind { Plain, Gunner };
    /// Whether an object holds the playing burst until it is gone.
    enum class HoldsBurst { No, Yes };
    /// A copter of createAHelicopterFunction.
    struct Copter {
        /// The screen point where it starts.
        double originX = 0;
        double originY = 0;
        /// The screen points it flies through; every copter flies a copy of its own.
        Trail trail{};
        std::shared_ptr<Wave> wave{};
        std::shared_ptr<IEffect> effect{};
        CopterKind kind = CopterKind::Plain;
        HoldsBurst holdsBurst = HoldsBurst::No;
    };
    /// The looks of the cheering crowd.
    using CrowdLook = ObservingDude::Look;

    /// Makes a T and runs the construction sequence with T's hooks.
    template <typename T, typename... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto level = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<Level&>(*level).construct();
        return level;
    }
    /// The class value of T under its name, built through create.
    template <typename T>
    static ClassValue classOf(std::string name) {
        return ClassValue::of<T>(std::move(name));
    }
    /// Registers the base "Level", the runner's "Empty" (the base with its burst locked), and every chapter,
    /// story and test level under its class name.
    static void registerClasses();
    /// A new level of the class registered under the name, or null.
    static std::shared_ptr<Level> make(const std::string& className);
    /// Makes the level a gameplay plays: the maker's when one is given, else the entry's class; a class not
    /// built yet plays the empty field (the base level held by its lock), and no entry the base level.
    using Maker = std::function<std::shared_ptr<Level>(const LevelEntry&)>;
    static std::shared_ptr<Level> makeFor(const LevelEntry* entry, const Maker& maker);

    Level() = default;
    virtual ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // ---- hooks and getters --------------------------------------------------------------------------------
    virtual void reset();
    virtual std::string chapterSubtitle() const { return "Probably this is a test"; }
    virtual std::string chapterTitle() const { return "Chapter with no name"; }
    virtual void initLevel();
    /// A new weapon the avatar starts with when none is carried over, or null.
    virtual std::shared_ptr<HoldWeapon> standardHoldWeapon() const { return nullptr; }
    virtual std::shared_ptr<TapWeapon> standardTapWeapon() const { return nullptr; }
    virtual void fillClasses() {}
    virtual void fillThemes();
    virtual void fillMinionTimeline();
    /// The frame step with the slowed frame time, in every mode of the gameplay state.
    virtual void update(FingerState& state, double dt);
    /// World position of the view's top-left corner in the running gameplay ((0, 0) without one).
    static Vector2D cameraPosition();
    bool isInfinityRun() const { return isInfintyRun_; }
    void setInfinityRun(bool on) { isInfintyRun_ = on; }

    // ---- timeline operations: each waits its delay after the previous entry of the burst, then fires -----
    /// A pause before the next entry.
    void delayTimeline(double delay) {
        timeCursor_ += delay;
        sinceLastEntry_ += delay;
    }
    /// Calls the action, then makes the class at the entry's point: it holds the burst (unless it is a prop
    /// or the level is Survival), joins the wave and takes the effect.
    void addTimelineEntry(double delay, TimelineEntry entry);
    /// Calls the action with the entry's world point.
    void addTimelineEntryFunction(double delay, Action action, At at = At{0, DEFAULT_Y});
    /// The same with a typed extra parameter, handed to the action as its third argument.
    template <typename Extra, typename F>
    requires std::invocable<F&, double, double, const Extra&>
    void addTimelineEntryFunction(double delay, F action, At at, Extra extraParams) {
        addTimelineEntryFunction(delay, Action::withExtra(std::move(action), std::move(extraParams)), at);
    }
    /// Puts the generator at the entry's world point, adds it to the gameplay state and begins it.
    void addTimelineGenerator(double delay, std::shared_ptr<Generator> generator, At at);
    /// A function called every frame (also while the timeline is frozen) until the burst ends.
    void addTimelineUpdate(double delay, UpdateFunction function);
    void addTimelineChallenge(double delay, std::shared_ptr<Challenge> challenge);
    /// Makes bossClass at the entry's point; it holds the burst and is the boss the HUD's bar shows.
    virtual void addTimelineBoss(double delay, BossAt at = BossAt{BOSS_X_RATIO, DEFAULT_Y});
    void addTimelineThemeChangeFlash(double delay, std::shared_ptr<Theme> theme);
    /// Adds the wave to the gameplay state and arms its award.
    void addTimelineWaveStart(double delay, std::shared_ptr<Wave> wave);
    void addTimelineKillAllPowers(double delay);
    /// The camera to world y targetY (x unchanged) over the seconds with the named easing.
    void addTimelineCameraTarget(double delay, double targetY, double seconds, std::string transition);
    /// The camera by moveY (negative goes up the world) over the seconds with the named easing.
    void addTimelineCameraMove(double delay, double moveY, double seconds, std::string transition);
    /// The camera's vertical velocity to the value, at once with seconds <= 0, else tweened over them.
    void addTimelineCameraSetVelocity(double delay, double velocity, double seconds = 0);
    void addTimelineCameraStop(double delay);
    /// The chapter title (read when it fires) and the play clock's start.
    void addTimelineShowLevelTitle(double delay);

    // ---- immediate operations -----------------------------------------------------------------------------
    /// The playing burst waits for the thing until it is destroyed; offered to the running challenge too.
    Thing& addBurstMinion(Thing& thing);
    std::shared_ptr<Thing> addBurstMinion(std::shared_ptr<Thing> thing);
    void addChallengeMinion(Thing& thing);
    std::shared_ptr<Generator> addBurstGenerator(std::shared_ptr<Generator> generator);
    /// Judges the running challenge, then starts this one.
    std::shared_ptr<Challenge> addBurstChallenge(std::shared_ptr<Challenge> challenge);
    void addUpdateFunctionToBurst(UpdateFunction function);
    void forceFinishOfChallenge();
    void forceEndOfChallenge();
    void interruptChallenge();
    void assignBoss(const std::shared_ptr<Thing>& thing);
    void lockBurstPass() { lockedBurst_ = true; }
    void unlockBurstPass() { lockedBurst_ = false; }
    void changeThemeInstantly(std::shared_ptr<Theme> theme);
    void leaveSafeGroundEffect(Finger& finger);
    /// The timeline's frozen flag of the running gameplay (false, and unchangeable, outside one).
    static void freezeTimeline();
    static void unfreezeTimeline();
    static bool isTimelineFrozen();

    // ---- what the gameplay state and the dump read --------------------------------------------------------
    /// A read-only copy of the timeline as it stands (built and not yet played: the whole script).
    TimelineView timeline() const { return TimelineView(*this); }
    /// Bursts still in the queue, the playing one included.
    std::size_t burstsLeft() const { return mainTimeline_.size(); }
    /// Bursts that have ended so far.
    int burstsEnded() const { return burstsEnded_; }
    /// Entries of the playing burst not yet fired.
    std::size_t entriesLeft() const { return mainTimeline_.empty() ? 0 : mainTimeline_.front().size(); }
    double timeNowSeconds() const { return timeNow_; }
    std::int32_t minionsLeft() const { return minionsInBurst_; }
    bool isBurstLocked() const { return lockedBurst_; }
    const std::shared_ptr<Challenge>& runningChallenge() const { return challengeNow; }
    const std::shared_ptr<Theme>& levelTheme() const { return theme; }
    int observingDudes() const { return numOfObservingDudes; }
    /// The life ratio the boss bar shows (1 before any boss).
    double bossLifeRatio() const { return lastBossRatio_; }
    /// The level's assigned boss while it is in the game, else null.
    Thing* assignedBoss() const { return hasBoss_ ? boss.get() : nullptr; }
    /// Each challenge of the level as it starts and ends: the challenge and "start", "won", "lost" or
    /// "ended".
    eng::Signal<const Challenge&, const std::string&> challengeSignal;
    /// Called by challenges as they start and end.
    void announceChallenge(const Challenge& challenge, const std::string& event);

    eng::ClassRef bossClass;
    std::shared_ptr<Theme> theme;
    bool appearWithHUD = false;
    bool appearWithLevelTitle = false;
    bool startWithFade = true;
    bool isGroundSafe = true;

  protected:
    /// Starts writing a new burst; later delays count from its start.
    void nextBurst();
    /// The authoring cursor: the time, from the start of the burst being written, at which an entry written
    /// now with delay 0 fires.
    double timeCursor() const { return timeCursor_; }
    /// The index of the burst being written.
    std::int32_t burstSelected() const { return burstSelected_; }
    void createEnemyLinesHelper(const EnemyLines& lines);
    void createFunctionLinesHelper(Action function, const FunctionLines& lines);
    template <typename Extra, typename F>
    requires std::invocable<F&, double, double, const Extra&>
    void createFunctionLinesHelper(F function, const FunctionLines& lines, Extra extraParams) {
        createFunctionLinesHelper(Action::withExtra(std::move(function), std::move(extraParams)), lines);
    }
    void createFunctionColumnHelper(Action function, const FunctionColumn& column);
    template <typename Extra, typename F>
    requires std::invocable<F&, double, double, const Extra&>
    void createFunctionColumnHelper(F function, const FunctionColumn& column, Extra extraParams) {
        createFunctionColumnHelper(Action::withExtra(std::move(function), std::move(extraParams)), column);
    }
    /// An action that makes the copter on a copy of its trail at its screen origin.
    Action createAHelicopterFunction(Copter copter);
    static Trail cloneTrail(const Trail& trail) { return trail; }
    /// A function that makes the thing die without reward while it is still in play.
    std::function<void()> destroyAThingFunction(const std::shared_ptr<Thing>& thing) const;
    double getScreenWidth() const;
    /// One step of the win's crowd; the prologue's crowd always has the clean look.
    virtual void generateCheeringDudes(FingerState& state, double dt, CrowdLook look);
    /// Bounds the level's listeners on other objects to its life.
    const eng::SignalGuard& guard() const { return guard_; }

    double w = 0;
    double h = 0;
    int numOfObservingDudes = 0;
    double countToAppearNextObservingDude = 0;
    double cheeringCount = FIRST_CHEER;
    std::shared_ptr<Challenge> challengeNow;
    eng::Ref<Thing> boss;
    bool firstFrameOnLevel = true;
    Vector2D creationdudePos;

  private:
    friend class TimelineView;

    /// An entry as the timeline keeps it: its time from the start of its burst, and the time after the entry
    /// before it (pauses included), as written.
    struct Scheduled {
        double seconds = 0;
        double delay = 0;
        TimelineEntry entry;
    };
    // Survival schedules entries all the time: the timeline's memory is recycled.
    using Burst = std::deque<Scheduled, eng::RecyclingAllocator<Scheduled>>;

    void construct();
    void append(double delay, TimelineEntry entry);
    void fireDueEntries(FingerState& state);
    void fire(const TimelineEntry& entry, double x, double y);
    void endBurst();
    void giveEffect(Thing& thing, const std::shared_ptr<IEffect>& effect);

    std::deque<Burst, eng::RecyclingAllocator<Burst>> mainTimeline_;
    // Entries fired in one frame: room made at the start, so a crowded frame does not allocate.
    static constexpr std::size_t kFiringRoom = 64;
    std::vector<Scheduled, eng::RecyclingAllocator<Scheduled>> firing_;  // the entries being fired
    bool lockedBurst_ = false;
    double timeCursor_ = 0;
    double sinceLastEntry_ = 0;
    std::int32_t burstSelected_ = 0;
    double timeNow_ = 0;
    std::int32_t minionsInBurst_ = 0;
    std::unique_ptr<std::vector<UpdateFunction>> updatesInBurst_;

    bool isInfintyRun_ = false;
    int burstsEnded_ = 0;
    double lastBossRatio_ = 1;
    bool hasBoss_ = false;
    eng::SignalGuard guard_;
};

}  // namespace game
