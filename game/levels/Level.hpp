#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "engine/framework/ClassRef.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "game/levels/LevelAction.hpp"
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
class IEffect;
class TapWeapon;
class Theme;
class Thing;
class Wave;

/// The base of every level: a queue of bursts, each a list of timed entries that create the level's objects.
/// Only the first burst plays; it ends when its entries are spent, every object it counts is gone and it is
/// not locked. With no burst left a story level is won. Built through Level::create, which runs the hooks of
/// the most derived class in order (a C++ base constructor cannot).
class Level {
  public:
    static constexpr int MAX_NUMBER_OF_OBSERVING_DUDES = 20;
    static constexpr double CHEERING_INTERVAL = 2;
    /// Seconds from the first frame of the win to the first cheer.
    static constexpr double FIRST_CHEER = 6;
    static constexpr double DEFAULT_Y = -20;

    using UpdateFunction = std::function<void(double dt)>;
    using Trail = std::vector<Vector2D>;
    /// Level classes as values, by which the registry's entries name them.
    using ClassValue = eng::ClassValue<Level>;
    using Registry = eng::ClassRegistry<Level>;

    /// Makes a T and runs the construction sequence with T's hooks.
    template <typename T, typename... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto level = std::make_shared<T>(std::forward<Args>(args)...);
        level->construct();
        return level;
    }
    /// The class value of T under its name, built through create.
    template <typename T>
    static ClassValue classOf(std::string name) {
        return ClassValue::of<T>(std::move(name),
                                 [] { return std::static_pointer_cast<Level>(create<T>()); });
    }
    /// Registers the base "Level", the runner's "Empty" (the base with its burst locked), and "Empty" under
    /// the name of every chapter and test level whose script has not registered itself yet.
    static void registerClasses();
    /// A new level of the class registered under the name, or null.
    static std::shared_ptr<Level> make(const std::string& className);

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
    bool isInfinityRun() const { return isInfintyRun_; }
    void setInfinityRun(bool on) { isInfintyRun_ = on; }

    // ---- timeline operations: each adds its delay to the cursor and appends one entry --------------------
    void delayTimeline(double delay) { spawnCount += delay; }
    void addTimelineEntry(double delay, const eng::ClassRef& minionClass, double xRatio, double y = DEFAULT_Y,
                          std::shared_ptr<Wave> wave = nullptr, std::shared_ptr<IEffect> effect = nullptr,
                          LevelAction action = {});
    void addTimelineEntryFunction(double delay, LevelAction action, double xRatio = 0, double y = DEFAULT_Y,
                                  std::any extraParams = {});
    void addTimelineGenerator(double delay, std::shared_ptr<Generator> generator, double xRatio,
                              double y = DEFAULT_Y);
    void addTimelineUpdate(double delay, UpdateFunction function);
    void addTimelineChallenge(double delay, std::shared_ptr<Challenge> challenge);
    virtual void addTimelineBoss(double delay, double xRatio = 0.5, double y = DEFAULT_Y);
    void addTimelineThemeChangeFlash(double delay, std::shared_ptr<Theme> theme);
    void addTimelineWaveStart(double delay, std::shared_ptr<Wave> wave);
    void addTimelineKillAllPowers(double delay);
    void addTimelineCameraTarget(double delay, double targetY, double seconds, std::string transition);
    void addTimelineCameraMove(double delay, double moveY, double seconds, std::string transition);
    void addTimelineCameraSetVelocity(double delay, double velocity, double seconds = 0);
    void addTimelineCameraStop(double delay);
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
    void lockBurstPass() { lockedBurst = true; }
    void unlockBurstPass() { lockedBurst = false; }
    void changeThemeInstantly(std::shared_ptr<Theme> theme);
    void leaveSafeGroundEffect(Finger& finger);
    /// The timeline's frozen flag of the running gameplay (false, and unchangeable, outside one).
    static void freezeTimeline();
    static void unfreezeTimeline();
    static bool isTimelineFrozen();

    // ---- what the gameplay state and the dump read --------------------------------------------------------
    /// Bursts still in the queue, the playing one included.
    std::size_t burstsLeft() const { return mainTimeline.size(); }
    /// Bursts that have ended so far.
    int burstsEnded() const { return burstsEnded_; }
    /// Entries of the playing burst not yet fired.
    std::size_t entriesLeft() const { return mainTimeline.empty() ? 0 : mainTimeline.front().size(); }
    double timeNowSeconds() const { return timeNow; }
    std::int32_t minionsLeft() const { return minionsInBurst; }
    bool isBurstLocked() const { return lockedBurst; }
    const std::shared_ptr<Challenge>& runningChallenge() const { return challengeNow; }
    const std::shared_ptr<Theme>& levelTheme() const { return theme; }
    int observingDudes() const { return numOfObservingDudes; }
    /// The life ratio the boss bar shows (1 before any boss).
    double bossLifeRatio() const { return lastBossRatio_; }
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
    void createEnemyLinesHelper(const eng::ClassRef& minionClass, const std::vector<double>& xRatios,
                                double timeSpace, int numLines, std::shared_ptr<Wave> wave = nullptr);
    void createFunctionLinesHelper(LevelAction function, const std::vector<double>& xRatios,
                                   double y = DEFAULT_Y, double timeSpace = 1, int numLines = 1,
                                   std::any extraParams = {});
    void createFunctionColumnHelper(LevelAction function, const std::vector<double>& ys, double xRatio = -0.1,
                                    double timeSpace = 1, int numLines = 1, std::any extraParams = {});
    /// An action that makes a copter on a copy of the trail at screen (originX, originY).
    LevelAction createAHelicopterFunction(double originX, double originY, const Trail& trail,
                                          std::shared_ptr<Wave> wave = nullptr,
                                          std::shared_ptr<IEffect> effect = nullptr, bool gun = false,
                                          bool inBurst = false);
    static Trail cloneTrail(const Trail& trail) { return trail; }
    /// A function that makes the thing die without reward while it is still in play.
    std::function<void()> destroyAThingFunction(const std::shared_ptr<Thing>& thing) const;
    double getScreenWidth() const;
    virtual void generateCheeringDudes(FingerState& state, double dt, bool clean);

    struct TimelineEntry {
        double seconds = 0;
        eng::ClassRef minionClass;
        double xPosition = 0;
        double yPosition = 0;
        std::shared_ptr<Wave> waveToAdd;
        std::shared_ptr<IEffect> enemyEffect;
        LevelAction action;
        std::any extraParams;
    };
    using Burst = std::deque<TimelineEntry>;

    std::deque<Burst> mainTimeline;
    bool lockedBurst = false;
    double spawnCount = 0;
    std::int32_t burstSelected = 0;
    double timeNow = 0;
    std::int32_t minionsInBurst = 0;
    std::unique_ptr<std::vector<UpdateFunction>> updatesInBurst;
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
    void construct();
    void append(TimelineEntry entry);
    void fireDueEntries(FingerState& state);
    void fire(const TimelineEntry& entry, double x, double y);
    void endBurst();
    void giveEffect(Thing& thing, const std::shared_ptr<IEffect>& effect);

    bool isInfintyRun_ = false;
    int burstsEnded_ = 0;
    double lastBossRatio_ = 1;
    bool hasBoss_ = false;
    // Listeners on game objects hold this weakly: none reaches a level that is gone.
    std::shared_ptr<char> guard_ = std::make_shared<char>();
};

}  // namespace game
