/*
 * Drives a level through themed runs that follow one another, with two streams of enemies.
 * fillMinionTimeline fills the timeline with the introduction, a change of run or the current
 * run's own burst, while update counts down to screen functions, whose enemies occupy slots of a
 * grid fixed to the screen. Both streams read difficulty_, which goes up by one at each change of
 * run. A screen function returns its occupant and slots, applyScreenRunFunction counts them in
 * screenStaySlots_, and releaseSlots gives them back when the occupant dies or leaves.
 */
#include "game/levels/infinity/LevelInfinityRun.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/GameplayWorld.hpp"
#include "game/StageSize.hpp"
#include "game/Thing.hpp"
#include "game/background/ThemeBeach.hpp"
#include "game/background/ThemeFactory.hpp"
#include "game/background/ThemeForest.hpp"
#include "game/background/ThemeGrasslands.hpp"
#include "game/enemies/minions/BrawnyRoboto.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/minions/RobotoConveyer1x1.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/RobotoSnakeRingHead.hpp"
#include "game/enemies/minions/RobotoSniffer.hpp"
#include "game/enemies/minions/RunawayMan.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "game/levels/challenge/ComboTimeChallenge.hpp"
#include "game/levels/challenge/DontLiftYourFingerTimeChallenge.hpp"
#include "game/levels/challenge/PointsTimeChallenge.hpp"
#include "game/levels/infinity/BeachRun.hpp"
#include "game/weapons/HoldBlue.hpp"

namespace game {

namespace {

constexpr double W = StageSize::WIDTH;
constexpr double H = StageSize::HEIGHT;

// Writes the shortest digits that read back as the same double. to_chars adds no terminating null,
// so res.ptr marks the end of the text, and 64 characters are enough for any double in this form.
void appendShortest(std::string& to, double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    to.append(buf, res.ptr);
}

bool inLeftHalf(double x) {
    return x < W / 2;
}

}  // namespace

LevelInfinityRun::LevelInfinityRun() {
    // The base's steps read the runs: they must stand before it begins.
    setInfinityRun(true);
    // Run 0 is the opening one. All four runs get the same eleven default timeline entries; the
    // forest adds run_brawnyAttack, the beach a second entry for both catapult functions, and the
    // factory three turret entries.
    auto& grasslands = addRun(std::make_unique<Run>(*this, std::make_shared<ThemeGrasslands>()));
    addDefaultFunctions(grasslands);
    addDefaultScreenFunctions(grasslands);

    auto& forest = addRun(std::make_unique<Run>(*this, std::make_shared<ThemeForest>()));
    addDefaultFunctions(forest);
    addTimelineFunction(forest, "run_brawnyAttack", &LevelInfinityRun::run_brawnyAttack);
    addDefaultScreenFunctions(forest);

    auto& beach = addRun(std::make_unique<BeachRun>(*this, std::make_shared<ThemeBeach>()));
    addDefaultFunctions(beach);
    addTimelineFunction(beach, "run_catapult", &LevelInfinityRun::run_catapult);
    addTimelineFunction(beach, "run_doubleCatapult", &LevelInfinityRun::run_doubleCatapult);
    // No pizza conveyors on the beach.
    addScreenFunction(beach, "screen_run_singleConveyerLaser",
                      &LevelInfinityRun::screen_run_singleConveyerLaser);
    addScreenFunction(beach, "screen_run_singleConveyerLaser",
                      &LevelInfinityRun::screen_run_singleConveyerLaser);
    addScreenFunction(beach, "screen_run_snake", &LevelInfinityRun::screen_run_snake);
    addScreenFunction(beach, "screen_run_snake", &LevelInfinityRun::screen_run_snake);
    addScreenFunction(beach, "screen_run_bastard", &LevelInfinityRun::screen_run_bastard);

    auto& factory = addRun(std::make_unique<Run>(*this, std::make_shared<ThemeFactory>()));
    addDefaultFunctions(factory);
    addTimelineFunction(factory, "run_double_turrets", &LevelInfinityRun::run_double_turrets);
    addTimelineFunction(factory, "run_double_turrets", &LevelInfinityRun::run_double_turrets);
    addTimelineFunction(factory, "run_triple_turrets", &LevelInfinityRun::run_triple_turrets);
    addDefaultScreenFunctions(factory);

    possibleChallenges_ = {&LevelInfinityRun::challenge_dontLiftFinger, &LevelInfinityRun::challenge_points,
                           &LevelInfinityRun::challenge_combo};
    thisRunIndex_ = 0;
}

LevelInfinityRun::~LevelInfinityRun() {
    // The delayed call captures this, so it must not outlive the level. Once it has fired,
    // pendingChallenge_ is null and there is nothing to cancel.
    if (pendingChallenge_) pendingChallenge_->cancel();
}

// The Run lives on the heap behind its unique_ptr, so the returned reference stays good when a
// later call makes runs_ reallocate; the constructor relies on this while it fills them.
Run& LevelInfinityRun::addRun(std::unique_ptr<Run> run) {
    runs_.push_back(std::move(run));
    return *runs_.back();
}

void LevelInfinityRun::addTimelineFunction(Run& run, const std::string& name,
                                           void (LevelInfinityRun::*function)(double)) {
    run.add(name, [this, function](double d) { (this->*function)(d); });
}

void LevelInfinityRun::addScreenFunction(
    Run& run, const std::string& name,
    std::optional<ScreenRunFunctionInfo> (LevelInfinityRun::*function)(double, const Grid&)) {
    run.addScreen(name, [this, function](double d, const Grid& grid) { return (this->*function)(d, grid); });
}

void LevelInfinityRun::addDefaultFunctions(Run& run) {
    addTimelineFunction(run, "run_threePizzas", &LevelInfinityRun::run_threePizzas);
    addTimelineFunction(run, "run_threePizzas", &LevelInfinityRun::run_threePizzas);
    addTimelineFunction(run, "run_fourPizzas", &LevelInfinityRun::run_fourPizzas);
    addTimelineFunction(run, "run_fourPizzas", &LevelInfinityRun::run_fourPizzas);
    addTimelineFunction(run, "run_fivePizzas", &LevelInfinityRun::run_fivePizzas);
    addTimelineFunction(run, "run_catapult", &LevelInfinityRun::run_catapult);
    addTimelineFunction(run, "run_doubleCatapult", &LevelInfinityRun::run_doubleCatapult);
    addTimelineFunction(run, "run_middleLaser", &LevelInfinityRun::run_middleLaser);
    addTimelineFunction(run, "run_sideLaser", &LevelInfinityRun::run_sideLaser);
    addTimelineFunction(run, "run_duoOfLasers", &LevelInfinityRun::run_duoOfLasers);
    addTimelineFunction(run, "run_sniffers", &LevelInfinityRun::run_sniffers);
}

void LevelInfinityRun::addDefaultScreenFunctions(Run& run) {
    // Eight registrations in all: three pizza conveyers, two laser conveyers, two snakes and one
    // bastard. The beach registers the same set by hand without the pizzas.
    for (int i = 0; i < 3; ++i)
        addScreenFunction(run, "screen_run_singleConveyerPizza",
                          &LevelInfinityRun::screen_run_singleConveyerPizza);
    for (int i = 0; i < 2; ++i)
        addScreenFunction(run, "screen_run_singleConveyerLaser",
                          &LevelInfinityRun::screen_run_singleConveyerLaser);
    for (int i = 0; i < 2; ++i)
        addScreenFunction(run, "screen_run_snake", &LevelInfinityRun::screen_run_snake);
    addScreenFunction(run, "screen_run_bastard", &LevelInfinityRun::screen_run_bastard);
}

// ---- hooks
// -------------------------------------------------------------------------------------------------

std::shared_ptr<HoldWeapon> LevelInfinityRun::standardHoldWeapon() const {
    return std::make_shared<HoldBlue>();
}

void LevelInfinityRun::fillThemes() {
    theme = currentRun().theme();
}

void LevelInfinityRun::update(FingerState& state, double dt) {
    Level::update(state, dt);
    // Whatever went without a death or a removal hook (back to a pool) gives its slots back here.
    for (std::size_t i = slotHolders_.size(); i-- > 0;)
        if (!slotHolders_[i].occupant.alive()) releaseSlots(slotHolders_[i].id);
    timeWithoutInterlude += dt;
    timeWithoutChangingRuns += dt;
    timeWithoutScreenRun += dt;
    timeWithoutChallenge += dt;
    // A long frame places one enemy per whole delay it spans.
    const double delay = screenRunDelay(difficulty_);
    // Subtracting the delay instead of zeroing the timer carries the remainder over: with a delay
    // of 3, a timer at 7 makes two tries and keeps 1, while a timer at exactly 3 waits for a later
    // frame. A delay is spent even when the run has no function or no slot is free.
    while (timeWithoutScreenRun > delay) {
        timeWithoutScreenRun -= delay;
        if (const auto* entry = currentRun().getScreenFunction())
            applyScreenRunFunction(entry->function, difficulty_);
    }
}

void LevelInfinityRun::fillMinionTimeline() {
    // The flag is set at the end of introduction, so the first call queues the opening and later
    // calls go through the run logic.
    if (!gaveIntroduction_) {
        introduction();
        return;
    }
    // Written every burst: the line is put together in one kept buffer.
    static std::string line;
    line.assign("Minion timeline! ");
    appendShortest(line, timeWithoutChangingRuns);
    line += ' ';
    appendShortest(line, timeWithoutInterlude);
    line += ' ';
    appendShortest(line, timeWithoutScreenRun);
    eng::log::debug(line);
    auto& run = currentRun();
    // The interlude comes before the check for a change, so one that is due still belongs to the
    // run that may be ending.
    interlude();
    if (runChangeDue(timeWithoutChangingRuns, run, [] { return eng::random01(); })) {
        // changeRun asks the old run for its final fill and the new one for its initial fill, so
        // the ordinary fill is skipped this time.
        changeRun();
        return;
    }
    run.fillMinionTimeline(difficulty_);
}

template <typename T>
void LevelInfinityRun::addEnemyEntry(double delay, double xRatio, double y) {
    // The enemy is created inside the lambda, when the entry fires, at the point the timeline
    // passes in. The lambda's own y hides the outer one, which serves only as the entry's setting.
    addTimelineEntryFunction(delay, [this](double x, double y) { place(Thing::create<T>(), x, y); },
                             {.xRatio = xRatio, .y = y});
}

void LevelInfinityRun::introduction() {
    Level::fillMinionTimeline();
    addEnemyEntry<RobotoPizza>(INTRO_PIZZA_DELAY, 0.25, INTRO_PIZZA_Y);
    addEnemyEntry<RobotoPizza>(0, 0.75, INTRO_PIZZA_Y);
    nextBurst();
    kickstartCamera();
    gaveIntroduction_ = true;
}

void LevelInfinityRun::interlude() {
    if (timeWithoutInterlude <= INTERLUDE_TIME) return;
    timeWithoutInterlude = 0;
    doExtraTime(difficulty_);
    currentRun().interlude();
}

void LevelInfinityRun::changeRun() {
    // The draw repeats until the index differs from the current one, so runs_ must hold at least
    // two entries or the loop would never end.
    auto next = thisRunIndex_;
    while (next == thisRunIndex_) next = static_cast<std::int32_t>(eng::randomIndex(runs_.size()));
    difficulty_ += 1;
    // This is still the old run: its closing fill has to happen before thisRunIndex_ moves on, and
    // on the beach it is what tells the conveyor to die.
    currentRun().fillFinalMinionTimeline();
    thisRunIndex_ = next;
    timeWithoutChangingRuns = 0;
    // A challenge is scheduled only at a change of run, and the timer restarts at scheduling,
    // whether or not the challenge later goes ahead.
    if (timeWithoutChallenge > TIME_TO_CHALLENGE) {
        timeWithoutChallenge = 0;
        // The callback clears the handle before it calls challenge, so the destructor does not try
        // to cancel a call that has already fired.
        pendingChallenge_ = CustomRenderer::instance().gameClock().delayedCall(CHALLENGE_DELAY, [this] {
            pendingChallenge_ = nullptr;
            challenge();
        });
        pendingChallenge_->bindTo(guard());
    }
    currentRun().fillInitialMinionTimeline();
    runChanged.dispatch(thisRunIndex_, difficulty_);
}

// ---- the rules
// ---------------------------------------------------------------------------------------------

double LevelInfinityRun::extraTime(double difficulty) {
    // The bonus shrinks as difficulty grows and stops at zero, so the result never falls below
    // BASE_EXTRA_TIME. If the base were 2, the maximum 3 and the step 0.5, difficulty 4 would give
    // 2 + 1 = 3 and difficulty 8 just 2.
    return BASE_EXTRA_TIME + std::max(MAX_EXTRA_TIME - EXTRA_TIME_PER_DIFFICULTY * difficulty, 0.0);
}

double LevelInfinityRun::screenRunDelay(double difficulty) {
    // MIN_SCREEN_RUN_DELAY must stay above zero: update subtracts this delay until its timer is
    // used up, and a delay of zero would keep that loop running forever.
    return std::max(MIN_SCREEN_RUN_DELAY,
                    MAX_SCREEN_RUN_DELAY - SCREEN_RUN_DELAY_PER_DIFFICULTY * difficulty);
}

bool LevelInfinityRun::runChangeDue(double timeInRun, const Run& run, const std::function<double()>& roll) {
    // No roll is drawn until minTime has passed. From then on the chance at each check is
    // timeInRun / maxTime: with a maxTime of 60, a time of 45 gives three in four, and at 60 any
    // roll below 1 succeeds.
    return timeInRun > run.minTime && roll() < timeInRun / run.maxTime;
}

void LevelInfinityRun::doExtraTime(double difficulty) {
    delayTimeline(extraTime(difficulty));
}

void LevelInfinityRun::kickstartCamera() {
    // Goes to the current run, whose override may do more than start the camera: BeachRun makes
    // its conveyor here.
    currentRun().kickstartCamera();
}

// ---- the screen slots
// --------------------------------------------------------------------------------------

Vector2D LevelInfinityRun::getScreenStaySlotPosition(double column, double row) {
    // Linear in column and row, so a column outside the grid has a point too; screen_run_snake
    // uses that for its entry.
    return {SLOT_LEFT + W * column / NUM_SCREEN_SLOT_COLS,
            SLOT_TOP + H * SLOT_HEIGHT_SHARE * row / NUM_SCREEN_SLOT_ROWS};
}

void LevelInfinityRun::applyScreenRunFunction(const Run::ScreenFunction& function, double difficulty) {
    if (!function) return;
    auto info = function(difficulty, screenStaySlots_);
    if (!info || !info->thingThatOcuppiesSlot) return;
    // A death or the removal from the game frees the slots, once, whichever comes first.
    auto& occupant = *info->thingThatOcuppiesSlot;
    // The holder is known by an id because its index in slotHolders_ shifts when others are
    // erased, and because the two hooks and the sweep in update can all ask for the same release.
    const std::uint64_t id = ++nextHolderId_;
    slotHolders_.push_back({id, occupant.ref(), std::move(info->slotsToOccupy)});
    occupant.signalDead().addOnce(guard(), [this, id] { releaseSlots(id); });
    occupant.addDestroyEvent(guard(), [this, id] { releaseSlots(id); });
    addToASequenceOfSlots(slotHolders_.back().slots);
}

// Erasing the holder is what makes a release happen once: a second call with the same id finds
// nothing and returns, so the counts are not lowered twice. The slots are moved out first because
// erase destroys them with the holder.
void LevelInfinityRun::releaseSlots(std::uint64_t id) {
    const auto it = std::find_if(slotHolders_.begin(), slotHolders_.end(),
                                 [id](const SlotHolder& h) { return h.id == id; });
    if (it == slotHolders_.end()) return;
    const auto slots = std::move(it->slots);
    slotHolders_.erase(it);
    removeToSequenceOfSlots(slots);
}

// Slots hold counts, not flags, because holders can overlap: if a conveyer sits in row 0 when the
// tsunami books the whole row, its slot goes to 2, and its death leaves 1, so the slot stays
// taken. Positions outside the grid are ignored.
void LevelInfinityRun::addToScreenSlot(int column, int row, std::int32_t quantity) {
    if (column < 0 || column >= NUM_SCREEN_SLOT_COLS || row < 0 || row >= NUM_SCREEN_SLOT_ROWS) return;
    screenStaySlots_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] += quantity;
}

void LevelInfinityRun::addToASequenceOfSlots(std::span<const Slot> slots) {
    for (const auto& s : slots) addToScreenSlot(static_cast<int>(s.x), static_cast<int>(s.y));
}

void LevelInfinityRun::removeToScreenSlot(int column, int row) {
    if (column < 0 || column >= NUM_SCREEN_SLOT_COLS || row < 0 || row >= NUM_SCREEN_SLOT_ROWS) return;
    auto& count = screenStaySlots_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    // Stopping at zero matters: a negative count would swallow the next booking and leave a taken
    // slot looking free.
    count = std::max(0, count - 1);
}

void LevelInfinityRun::removeToSequenceOfSlots(std::span<const Slot> slots) {
    for (const auto& s : slots) removeToScreenSlot(static_cast<int>(s.x), static_cast<int>(s.y));
}

bool LevelInfinityRun::isFreeSlot(int column, int row) const {
    // A position outside the grid counts as taken, so a search cannot return it.
    if (column < 0 || column >= NUM_SCREEN_SLOT_COLS || row < 0 || row >= NUM_SCREEN_SLOT_ROWS) return false;
    return screenStaySlots_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] <= 0;
}

bool LevelInfinityRun::isFreeRow(int row) const {
    if (row < 0 || row >= NUM_SCREEN_SLOT_ROWS) return false;
    for (int column = 0; column < NUM_SCREEN_SLOT_COLS; ++column)
        if (!isFreeSlot(column, row)) return false;
    return true;
}

int LevelInfinityRun::lookForFreeRow(int startingRow) const {
    // Tries every row once from the clamped start, wrapping round: with four rows and a start of 2
    // the order is 2, 3, 0, 1. The first wholly free row wins, and -1 means there is none.
    const int start = std::clamp(startingRow, 0, NUM_SCREEN_SLOT_ROWS - 1);
    for (int i = 0; i < NUM_SCREEN_SLOT_ROWS; ++i) {
        const int row = (start + i) % NUM_SCREEN_SLOT_ROWS;
        if (isFreeRow(row)) return row;
    }
    return -1;
}

std::optional<LevelInfinityRun::Slot> LevelInfinityRun::lookForFreeSlot(int startingColumn,
                                                                        int startingRow) const {
    // The clamped start splits the grid into four blocks that together cover each slot once. With
    // five columns, four rows and a start of (3, 1), the order is columns 3 to 4 with rows 1 to 3,
    // columns 0 to 2 with row 0, columns 3 to 4 with row 0, then columns 0 to 2 with rows 1 to 3.
    // A start of 0 leaves some ranges empty, and their loops do nothing.
    const int c0 = std::clamp(startingColumn, 0, NUM_SCREEN_SLOT_COLS - 1);
    const int r0 = std::clamp(startingRow, 0, NUM_SCREEN_SLOT_ROWS - 1);
    struct Range {
        int from, to;
    };
    const Range after{c0, NUM_SCREEN_SLOT_COLS}, before{0, c0};
    const Range from{r0, NUM_SCREEN_SLOT_ROWS}, under{0, r0};
    // Columns outer, rows inner, each ascending.
    for (const auto& [columns, rows] :
         {std::pair{after, from}, std::pair{before, under}, std::pair{after, under}, std::pair{before, from}})
        for (int column = columns.from; column < columns.to; ++column)
            for (int row = rows.from; row < rows.to; ++row)
                if (isFreeSlot(column, row)) return Slot(column, row);
    return std::nullopt;
}

int LevelInfinityRun::getRandomColumnFromSlots() {
    return static_cast<int>(eng::randomIndex(NUM_SCREEN_SLOT_COLS));
}

int LevelInfinityRun::getRandomRowFromSlots() {
    return static_cast<int>(eng::randomIndex(NUM_SCREEN_SLOT_ROWS));
}

// Chance sets only where the search begins. The result is the first free slot from there, not an
// even draw among the free ones, and no value means the grid is full.
std::optional<LevelInfinityRun::Slot> LevelInfinityRun::getRandomFreeSlot() const {
    const int column = getRandomColumnFromSlots();
    const int row = getRandomRowFromSlots();
    return lookForFreeSlot(column, row);
}

int LevelInfinityRun::getRandomFreeRow() const {
    return lookForFreeRow(getRandomRowFromSlots());
}

// ---- the timeline functions
// --------------------------------------------------------------------------------

void LevelInfinityRun::run_threePizzas(double difficulty) {
    doExtraTime(difficulty);
    for (double r : {0.25, 0.5, 0.75}) addEnemyEntry<RobotoPizza>(0, r, ATTACK_Y);
}

void LevelInfinityRun::run_fourPizzas(double difficulty) {
    doExtraTime(difficulty);
    for (double r : {0.2, 0.4, 0.6, 0.8}) addEnemyEntry<RobotoPizza>(0, r, ATTACK_Y);
}

void LevelInfinityRun::run_fivePizzas(double difficulty) {
    doExtraTime(difficulty);
    for (double r : {0.1, 0.3, 0.5, 0.7, 0.9}) addEnemyEntry<RobotoPizza>(0, r, ATTACK_Y);
}

void LevelInfinityRun::run_sideLaser(double difficulty) {
    doExtraTime(difficulty);
    const double r = eng::random01() < 0.5 ? 0.2 : 0.8;
    addTimelineEntryFunction(0, [this](double x, double y) { announce(createALaser(x, y)); },
                             {.xRatio = r, .y = ATTACK_Y});
}

void LevelInfinityRun::run_duoOfLasers(double difficulty) {
    doExtraTime(difficulty);
    // The offset runs from 0.1 to 0.45, so the mirrored pair stays at least 0.2 of the width apart
    // and 0.05 from the edges: an offset of 0.3 gives ratios 0.8 and 0.2.
    const double o = 0.1 + 0.35 * eng::random01();
    for (double r : {0.5 + o, 0.5 - o})
        addTimelineEntryFunction(0, [this](double x, double y) { announce(createALaser(x, y)); },
                                 {.xRatio = r, .y = ATTACK_Y});
}

void LevelInfinityRun::run_middleLaser(double difficulty) {
    doExtraTime(difficulty);
    addTimelineEntryFunction(0, [this](double x, double y) { announce(createAReallyRotatingLaser(x, y)); },
                             {.xRatio = 0.5, .y = ATTACK_Y});
}

void LevelInfinityRun::run_catapult(double difficulty) {
    doExtraTime(difficulty);
    addEnemyEntry<RobotoCatapult>(0, 0.1 + 0.8 * eng::random01(), CATAPULT_Y);
}

void LevelInfinityRun::run_doubleCatapult(double difficulty) {
    doExtraTime(difficulty);
    // Left falls between 0.1 and 0.4 and right between 0.6 and 0.9, so the two are at least 0.2 of
    // the width apart.
    const double left = 0.4 - 0.3 * eng::random01();
    const double right = 0.6 + 0.3 * eng::random01();
    addEnemyEntry<RobotoCatapult>(0, left, CATAPULT_Y);
    addEnemyEntry<RobotoCatapult>(0, right, CATAPULT_Y);
}

void LevelInfinityRun::run_sniffers(double difficulty) {
    // The fraction of the difficulty is dropped: 0 gives two sniffers and 3 gives five. Unlike the
    // other functions here that queue entries, this one asks for no extra time.
    const int count = static_cast<int>(difficulty) + 2;
    for (int i = 0; i < count; ++i) {
        const double r = eng::random01();
        const double y = -20 - 20 * eng::random01();
        addEnemyEntry<RobotoSniffer>(0, r, y);
    }
}

void LevelInfinityRun::run_brawnyAttack(double difficulty) {
    // It lands on the top row: wait for that row to clear.
    if (!isFreeRow(0)) return;
    doExtraTime(difficulty);
    delayTimeline(BRAWNY_WAIT);
    // The camera is stopped ahead of the entry; the kickstartCamera call at the end is there to
    // set it going again after this zero velocity.
    addTimelineCameraSetVelocity(0, 0, BRAWNY_STOP_TIME);
    addTimelineEntryFunction(0,
                             [this](double /*x*/, double /*y*/) {
                                 // It falls onto its own screen point and holds the timeline, so every fill
                                 // waits until it is gone.
                                 addBurstMinion(*announce(Thing::create<BrawnyRoboto>()));
                             },
                             {.xRatio = 0.5, .y = ATTACK_Y});
    nextBurst();
    kickstartCamera();
}

void LevelInfinityRun::makeTurrets(const std::vector<double>& xRatios, double shotsPerDifficulty,
                                   double difficulty) {
    // Just above the view as it stands now, so they scroll into it; they do not hold the timeline.
    const auto cam = cameraPosition();
    // The factor 0.334 is just over a third, so the pair fires 3 shots at difficulty 2 and 3 +
    // floor(1.002) = 4 at 3. With 0.234 the trio still has 3 shots at difficulty 4 and reaches 4
    // at 5.
    const double shots = 3 + std::floor(shotsPerDifficulty * difficulty);
    for (double r : xRatios) {
        const double x = cam.x + r * W;
        const double y = cam.y - TURRET_ABOVE_VIEW;
        announce(Thing::create<Turret>(Turret::Settings{
            .x = x, .y = y, .timeToShoot = TURRET_TIME_TO_SHOOT, .numberOfShots = static_cast<int>(shots)}));
    }
}

void LevelInfinityRun::run_double_turrets(double difficulty) {
    makeTurrets({0.3, 0.7}, 0.334, difficulty);
}

void LevelInfinityRun::run_triple_turrets(double difficulty) {
    makeTurrets({0.15, 0.5, 0.85}, 0.234, difficulty);
}

std::shared_ptr<LaseRoboto> LevelInfinityRun::createALaser(double x, double y) {
    // The stop height is measured from the entry's own y and moves with it. The sweep starts at 0
    // and ends at -30 in the left half, at 30 otherwise.
    auto laser = Thing::create<LaseRoboto>(LaseRoboto::Settings{.startAngle = 0,
                                                                .stopAngle = inLeftHalf(x) ? -30.0 : 30.0,
                                                                .durationAfter = 0.5,
                                                                .durationCharge = 1,
                                                                .yToStopAndFire = y + LASER_STOP_DROP});
    laser->setPosition(x, y);
    return laser;
}

std::shared_ptr<LaseRoboto> LevelInfinityRun::createAReallyRotatingLaser(double x, double y) {
    // The sweep covers 120 between its two angles, against 30 in createALaser. An x of exactly W /
    // 2 is not in the left half, so it goes from -60 to 60.
    const bool left = inLeftHalf(x);
    auto laser = Thing::create<LaseRoboto>(
        LaseRoboto::Settings{.startAngle = left ? 60.0 : -60.0,
                             .stopAngle = left ? -60.0 : 60.0,
                             .laserRotationSpeed = 2 * LaseRoboto::ROTATION_SPEED,
                             .rearmingRotationSpeed = 3 * LaseRoboto::ROTATION_SPEED,
                             .durationAfter = 1,
                             .durationCharge = 1,
                             .yToStopAndFire = y + LASER_STOP_DROP});
    laser->setPosition(x, y);
    return laser;
}

// ---- the screen functions
// ----------------------------------------------------------------------------------

std::optional<ScreenRunFunctionInfo> LevelInfinityRun::conveyerTo(
    const Slot& slot, const std::function<std::shared_ptr<Piece>()>& rider) {
    // The slot is reported with the conveyer as soon as it is made, so it counts as taken during
    // the glide and no later search offers it while the conveyer lives.
    const auto to = getScreenStaySlotPosition(slot.x, slot.y);
    const double fromX = eng::random01() * W;
    // It lives on the screen: the glide is in screen points.
    auto conveyer = Thing::create<RobotoConveyer1x1>(RobotoConveyer1x1::Glide{
        .x = fromX, .y = CONVEYER_ENTRY_Y, .toX = to.x, .toY = to.y, .tweenTime = CONVEYER_TWEEN_TIME});
    conveyer->attachPiece(0, 0, rider());
    return ScreenRunFunctionInfo(ScreenRunFunctionInfo::Slots{slot}, announce(conveyer));
}

std::optional<ScreenRunFunctionInfo> LevelInfinityRun::screen_run_singleConveyerPizza(double /*difficulty*/,
                                                                                      const Grid& /*grid*/) {
    const auto slot = getRandomFreeSlot();
    // With no free slot nothing is made, and the next try from update comes one delay later, since
    // this delay is already spent.
    if (!slot) return std::nullopt;
    return conveyerTo(*slot, [] { return Thing::create<RobotoPizzaStopped>(); });
}

std::optional<ScreenRunFunctionInfo> LevelInfinityRun::screen_run_singleConveyerLaser(double /*difficulty*/,
                                                                                      const Grid& /*grid*/) {
    const auto slot = getRandomFreeSlot();
    if (!slot) return std::nullopt;
    // Slots in the left half turn the laser by -30 to 0 and the others by 0 to 30, matching the
    // signs in createALaser. The lambda keeps a copy of the value and runs inside conveyerTo.
    const double rotation = inLeftHalf(getScreenStaySlotPosition(slot->x, slot->y).x)
                                ? -30 + 30 * eng::random01()
                                : 30 * eng::random01();
    return conveyerTo(*slot, [rotation] {
        auto laser =
            Thing::create<LaseRobotoStopped>(LaseRobotoStopped::Settings{.hasWheel = false,
                                                                         .immediateLaser = false,
                                                                         .blinksWhenLaserIsFired = false,
                                                                         .durationAfter = 2,
                                                                         .durationCharge = 1,
                                                                         .durationFire = 2});
        laser->setRotation(rotation);
        return laser;
    });
}

std::optional<ScreenRunFunctionInfo> LevelInfinityRun::screen_run_snake(double difficulty,
                                                                        const Grid& /*grid*/) {
    // The row must be wholly free, though the snake books just three slots of it; the others stay
    // open to single-slot enemies.
    const int row = getRandomFreeRow();
    if (row < 0) return std::nullopt;
    const bool fromRight = eng::random01() < 0.5;
    const int column = fromRight ? SNAKE_RIGHT_COLUMN : SNAKE_LEFT_COLUMN;
    const auto at = getScreenStaySlotPosition(column, row);
    const double startTime = 0.5 * eng::random01();
    // Half of the growth is fixed and half is random: difficulty 0 gives 3, while 10 gives a value
    // from 4.5 up towards 6, which floor turns into 4 or 5.
    const double tail = std::floor(3 + 0.15 * difficulty + 0.15 * difficulty * eng::random01());
    // It lives on the screen: its start is a screen point.
    auto head = announce(Thing::create<RobotoSnakeRingHead>(
        RobotoSnakeRingHead::Settings{.x = at.x,
                                      .y = at.y,
                                      .startDir = fromRight ? SNAKE_LEFTWARDS : SNAKE_RIGHTWARDS,
                                      .startTime = startTime,
                                      .tailSize = static_cast<std::uint32_t>(tail)}));
    // The three slots on its entry side; the entry column itself lies outside the grid.
    ScreenRunFunctionInfo::Slots slots;
    for (int c : fromRight ? std::array{4, 3, 2} : std::array{0, 1, 2}) slots.emplace_back(c, row);
    return ScreenRunFunctionInfo(std::move(slots), head);
}

std::optional<ScreenRunFunctionInfo> LevelInfinityRun::screen_run_bastard(double difficulty,
                                                                          const Grid& /*grid*/) {
    // On the beach the tsunami conveyor holds row 0, so nothing comes from here while it rides.
    // Elsewhere the man books that whole row, which makes run_brawnyAttack and a second man give
    // way.
    if (!isFreeRow(0)) return std::nullopt;
    // It comes down to the top of the screen by itself.
    auto man = announce(Thing::create<RunawayMan>(
        RunawayMan::Settings{.type = RunawayMan::TYPE_NONE, .maxLife = 30 + 10 * difficulty}));
    ScreenRunFunctionInfo::Slots slots;
    for (int c = 0; c < NUM_SCREEN_SLOT_COLS; ++c) slots.emplace_back(c, 0);
    return ScreenRunFunctionInfo(std::move(slots), man);
}

// ---- the challenges
// ----------------------------------------------------------------------------------------

std::shared_ptr<Challenge> LevelInfinityRun::challenge_dontLiftFinger(double difficulty) {
    return std::make_shared<DontLiftYourFingerTimeChallenge>(10 + 3 * difficulty);
}

std::shared_ptr<Challenge> LevelInfinityRun::challenge_points(double difficulty) {
    // Both numbers grow with difficulty: 2 passes 1000 and 14. The cast drops a fraction of the
    // first.
    return std::make_shared<PointsTimeChallenge>(static_cast<int>(500 + 250 * difficulty),
                                                 10 + 2 * difficulty);
}

std::shared_ptr<Challenge> LevelInfinityRun::challenge_combo(double difficulty) {
    return std::make_shared<ComboTimeChallenge>(6 + 2 * difficulty, 10 + 2 * difficulty);
}

// Runs from the delayed call, so the world or the finger may have gone since it was scheduled.
// Without a living finger the challenge is dropped, and the next chance comes at a change of run
// once TIME_TO_CHALLENGE has passed again.
void LevelInfinityRun::challenge() {
    auto* world = GameplayWorld::current();
    auto* finger = world ? world->finger() : nullptr;
    if (!finger || finger->lifeRatio() <= 0) return;
    const auto which = eng::randomIndex(possibleChallenges_.size());
    addBurstChallenge(possibleChallenges_[which](difficulty_));
}

}  // namespace game
