#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "game/Thing.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/infinity/Run.hpp"
#include "game/levels/infinity/ScreenRunFunctionInfo.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class DelayedCall;
}

namespace game {

class Challenge;
class LaseRoboto;
class Piece;

/// The endless Survival level. Its timeline never runs dry: every fill takes one attack from the current
/// run. Runs change at fills from 30 s into a run on (certainly from 60 s), each change raising the
/// difficulty, and 5 s later a timed challenge of the new difficulty starts. Interludes bring a weapon altar
/// at most every 8 s. On a clock of its own, faster as the difficulty grows, the level places enemies that
/// stay on screen in a 5 x 4 grid of screen slots; an enemy holds its slots until it dies or leaves the
/// game (a snake winding off screen, a carrier that flees). It has no boss
/// and is never won: the avatar's last life ends it.
class LevelInfinityRun final : public Level {
  public:
    static constexpr double INTERLUDE_TIME = 8;
    static constexpr double TIME_TO_CHALLENGE = 30;
    /// The extra time is BASE_EXTRA_TIME plus MAX_EXTRA_TIME - 0.5 d, that part at least 0.
    static constexpr double BASE_EXTRA_TIME = 1.5;
    static constexpr double MAX_EXTRA_TIME = 2;
    static constexpr double EXTRA_TIME_PER_DIFFICULTY = 0.5;
    /// The screen-run delay is MAX_SCREEN_RUN_DELAY - 0.5 d, at least MIN_SCREEN_RUN_DELAY.
    static constexpr double MAX_SCREEN_RUN_DELAY = 11;
    static constexpr double MIN_SCREEN_RUN_DELAY = 1.5;
    static constexpr double SCREEN_RUN_DELAY_PER_DIFFICULTY = 0.5;
    /// Game-clock seconds from a run change to its challenge.
    static constexpr double CHALLENGE_DELAY = 5;
    static constexpr int NUM_SCREEN_SLOT_COLS = ScreenRunFunctionInfo::COLUMNS;
    static constexpr int NUM_SCREEN_SLOT_ROWS = ScreenRunFunctionInfo::ROWS;
    /// Slot positions: x = SLOT_LEFT + W x column / 5, y = SLOT_TOP + H x SLOT_HEIGHT_SHARE x row / 4.
    static constexpr double SLOT_LEFT = 15;
    static constexpr double SLOT_TOP = 20;
    static constexpr double SLOT_HEIGHT_SHARE = 0.55;
    /// The opening pizzas: 0.5 s in, just above the view.
    static constexpr double INTRO_PIZZA_DELAY = 0.5;
    static constexpr double INTRO_PIZZA_Y = -20;
    /// Where the attacks of the timeline functions come from, above the view.
    static constexpr double ATTACK_Y = -60;
    static constexpr double CATAPULT_Y = -50;
    /// The mended turrets: this far above the view's top when the fill makes them.
    static constexpr double TURRET_ABOVE_VIEW = 50;
    static constexpr double TURRET_TIME_TO_SHOOT = 0.5;
    static constexpr double BRAWNY_WAIT = 2;
    static constexpr double BRAWNY_STOP_TIME = 2;
    /// A laser robot stops to fire this far below its entry.
    static constexpr double LASER_STOP_DROP = 60;
    /// Conveyors come in from above the view and slide to their slot.
    static constexpr double CONVEYER_ENTRY_Y = -40;
    static constexpr double CONVEYER_TWEEN_TIME = 3;
    /// Snakes enter their row from beside the grid.
    static constexpr int SNAKE_RIGHT_COLUMN = 5;
    static constexpr int SNAKE_LEFT_COLUMN = -1;
    static constexpr double SNAKE_LEFTWARDS = 90;
    static constexpr double SNAKE_RIGHTWARDS = 270;

    using Slot = Vector2D;
    using Grid = ScreenRunFunctionInfo::Grid;
    /// An enemy placed by a screen function and the slots it holds.
    struct SlotHolder {
        std::uint64_t id = 0;
        eng::Ref<Thing> occupant;
        ScreenRunFunctionInfo::Slots slots;
    };
    using ChallengeMaker = std::function<std::shared_ptr<Challenge>(double difficulty)>;

    LevelInfinityRun();
    ~LevelInfinityRun() override;

    // ---- hooks --------------------------------------------------------------------------------------------
    std::shared_ptr<HoldWeapon> standardHoldWeapon() const override;
    std::string chapterTitle() const override { return "Infinity Run"; }
    std::string chapterSubtitle() const override { return "Go for points!!"; }
    void fillThemes() override;
    void update(FingerState& state, double dt) override;
    void fillMinionTimeline() override;

    // ---- the rules ----------------------------------------------------------------------------------------
    /// Seconds an attack or an interlude waits at difficulty d: 3.5 at 0, down to 1.5 from 4 on.
    static double extraTime(double difficulty);
    /// Seconds between screen functions at difficulty d: 11 at 0, down to 1.5 from 19 on.
    static double screenRunDelay(double difficulty);
    /// Whether a fill after that long in the run changes it; roll is drawn only past the run's minTime.
    static bool runChangeDue(double timeInRun, const Run& run, const std::function<double()>& roll);
    /// Adds the extra time for d to the burst being written.
    void doExtraTime(double difficulty);
    /// The current run's camera start.
    void kickstartCamera();

    // ---- the screen slots ---------------------------------------------------------------------------------
    /// The screen point of a slot; the snake's entry columns -1 and 5 lie beside the grid.
    static Vector2D getScreenStaySlotPosition(double column, double row);
    /// Runs the screen function; what it reports is occupied until its occupant dies or leaves the game.
    void applyScreenRunFunction(const Run::ScreenFunction& function, double difficulty);
    /// Slots outside the grid are ignored.
    void addToScreenSlot(int column, int row, std::int32_t quantity = 1);
    void addToASequenceOfSlots(std::span<const Slot> slots);
    /// One less, never below 0.
    void removeToScreenSlot(int column, int row);
    void removeToSequenceOfSlots(std::span<const Slot> slots);
    /// A count of 0 or less; a slot outside the grid is never free.
    bool isFreeSlot(int column, int row) const;
    bool isFreeRow(int row) const;
    /// The first free row from the starting one to the last, then from 0 on; -1 when none is free.
    int lookForFreeRow(int startingRow = 0) const;
    /// The first free slot met from the starting one: its column and those after it with the rows from the
    /// starting row, the columns before it with the rows before it, the columns from it with the rows before
    /// it, the columns before it with the rows from it; none only when no slot is free.
    std::optional<Slot> lookForFreeSlot(int startingColumn, int startingRow) const;
    static int getRandomColumnFromSlots();
    static int getRandomRowFromSlots();
    std::optional<Slot> getRandomFreeSlot() const;
    int getRandomFreeRow() const;
    const Grid& screenStaySlots() const { return screenStaySlots_; }
    /// The occupants holding slots now.
    const std::vector<SlotHolder>& slotHolders() const { return slotHolders_; }

    // ---- the timeline functions ---------------------------------------------------------------------------
    void run_threePizzas(double difficulty);
    void run_fourPizzas(double difficulty);
    void run_fivePizzas(double difficulty);
    void run_sideLaser(double difficulty);
    void run_duoOfLasers(double difficulty);
    void run_middleLaser(double difficulty);
    void run_catapult(double difficulty);
    void run_doubleCatapult(double difficulty);
    void run_sniffers(double difficulty);
    void run_brawnyAttack(double difficulty);
    void run_double_turrets(double difficulty);
    void run_triple_turrets(double difficulty);
    /// The laser robots the entries make at their world point.
    static std::shared_ptr<LaseRoboto> createALaser(double x, double y);
    static std::shared_ptr<LaseRoboto> createAReallyRotatingLaser(double x, double y);

    // ---- the screen functions -----------------------------------------------------------------------------
    std::optional<ScreenRunFunctionInfo> screen_run_singleConveyerPizza(double difficulty, const Grid& grid);
    std::optional<ScreenRunFunctionInfo> screen_run_singleConveyerLaser(double difficulty, const Grid& grid);
    std::optional<ScreenRunFunctionInfo> screen_run_snake(double difficulty, const Grid& grid);
    std::optional<ScreenRunFunctionInfo> screen_run_bastard(double difficulty, const Grid& grid);

    // ---- the challenges -----------------------------------------------------------------------------------
    static std::shared_ptr<Challenge> challenge_dontLiftFinger(double difficulty);
    static std::shared_ptr<Challenge> challenge_points(double difficulty);
    static std::shared_ptr<Challenge> challenge_combo(double difficulty);
    /// One of the three makers, drawn uniformly, starts its challenge of the current difficulty, unless the
    /// avatar has no life left.
    void challenge();

    // ---- state --------------------------------------------------------------------------------------------
    const std::vector<std::unique_ptr<Run>>& runs() const { return runs_; }
    Run& currentRun() const { return *runs_[static_cast<std::size_t>(thisRunIndex_)]; }
    std::int32_t thisRunIndex() const { return thisRunIndex_; }
    double difficulty() const { return difficulty_; }
    bool gaveIntroduction() const { return gaveIntroduction_; }
    const std::vector<ChallengeMaker>& possibleChallenges() const { return possibleChallenges_; }
    /// Each run change, with the new run's index and difficulty.
    eng::Signal<std::int32_t, double> runChanged;
    /// Each enemy and altar the level makes, once placed (a carrier's rider comes with its carrier).
    eng::Signal<Thing&> made;

    /// The thing at world (x, y), told to `made`.
    template <typename T>
    std::shared_ptr<T> place(std::shared_ptr<T> thing, double x, double y) {
        thing->setPosition(x, y);
        return announce(std::move(thing));
    }
    /// A thing that places itself, told to `made`.
    template <typename T>
    std::shared_ptr<T> announce(std::shared_ptr<T> thing) {
        made.dispatch(*thing);
        return thing;
    }

    // The level's own clocks, in the level's slowed time.
    double timeWithoutInterlude = 0;
    double timeWithoutChangingRuns = 0;
    double timeWithoutScreenRun = 0;
    double timeWithoutChallenge = 0;

  private:
    /// An entry that makes a T with its defaults at the entry's point.
    template <typename T>
    void addEnemyEntry(double delay, double xRatio, double y);
    void introduction();
    void interlude();
    void changeRun();
    /// A conveyor to the slot with the rider made for it, the slot and the conveyor reported.
    std::optional<ScreenRunFunctionInfo> conveyerTo(const Slot& slot,
                                                    const std::function<std::shared_ptr<Piece>()>& rider);
    void makeTurrets(const std::vector<double>& xRatios, double shotsPerDifficulty, double difficulty);
    Run& addRun(std::unique_ptr<Run> run);
    void addDefaultFunctions(Run& run);
    void addDefaultScreenFunctions(Run& run);
    void addTimelineFunction(Run& run, const std::string& name, void (LevelInfinityRun::*function)(double));
    void addScreenFunction(Run& run, const std::string& name,
                           std::optional<ScreenRunFunctionInfo> (LevelInfinityRun::*function)(double,
                                                                                              const Grid&));

    std::vector<std::unique_ptr<Run>> runs_;
    std::int32_t thisRunIndex_ = 0;
    double difficulty_ = 0;
    bool gaveIntroduction_ = false;
    std::vector<ChallengeMaker> possibleChallenges_;
    /// Frees the holder's slots, once; an id already freed is ignored.
    void releaseSlots(std::uint64_t id);

    Grid screenStaySlots_{};
    std::vector<SlotHolder> slotHolders_;
    std::uint64_t nextHolderId_ = 0;
    std::shared_ptr<eng::DelayedCall> pendingChallenge_;
};

}  // namespace game
