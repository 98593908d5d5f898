/*
 * Checks the Survival level from its bare formulas up to ten minutes of play. The level keeps a 5
 * by 4 grid of slot counts: a screen function looks for room, makes an enemy and takes its slots,
 * which come free when that enemy dies or leaves. A timeline function writes entries into a burst,
 * which fire once its clock passes their time, or makes turrets at once. quietSurvival() serves
 * tests that call such functions themselves, survival() largely those that let the level play.
 * Both kinds read the list made, which tests clear to set a new starting point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/App.hpp"
#include "game/CameraDirector.hpp"
#include "game/Finger.hpp"
#include "game/background/Theme.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/RobotoConveyer1x1.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/RobotoSnakeRingHead.hpp"
#include "game/enemies/minions/RunawayMan.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/vfx/HudVfxChallengeWin.hpp"
#include "game/levels/challenge/Challenge.hpp"
#include "game/levels/infinity/BeachRun.hpp"
#include "game/powers/Power.hpp"
#include "game/utils/ClassOperations.hpp"
#include "tests/game/levels/SurvivalFixture.hpp"

namespace {

using game::LevelInfinityRun;
using Slot = LevelInfinityRun::Slot;
using survivaltest::Made;
// One frame, 1/64 s. The value is exact in binary, so multiples of it bring no rounding error into
// the times compared here.
constexpr double DT = 0.015625;

// ---- the rules of time
// --------------------------------------------------------------------------------------

TEST(SurvivalRules, ExtraTimeAndScreenRunDelayShrinkWithTheDifficultyToTheirFloors) {
    struct Case {
        double difficulty, extra, delay;
    };
    // Both lose 0.5 s per difficulty and stop at 1.5 s: the extra time, from 3.5, gets there at 4
    // and the delay, from 11, at 19. Without the floor, 25 would give a delay of -1.5.
    for (const auto& c : {Case{0, 3.5, 11}, Case{1, 3, 10.5}, Case{2, 2.5, 10}, Case{3, 2, 9.5},
                          Case{4, 1.5, 9}, Case{19, 1.5, 1.5}, Case{25, 1.5, 1.5}}) {
        EXPECT_DOUBLE_EQ(LevelInfinityRun::extraTime(c.difficulty), c.extra) << c.difficulty;
        EXPECT_DOUBLE_EQ(LevelInfinityRun::screenRunDelay(c.difficulty), c.delay) << c.difficulty;
    }
}

TEST(SurvivalRules, ARunChangesNeverAtThirtySecondsByChanceAtFortyFiveAndAlwaysAtSixty) {
    game::Level host;
    const game::Run run(host);
    struct Case {
        double time, roll;
        bool change;
        int draws;
    };
    // 30 s exactly is still too early. At 45 s a roll of 0.74 brings the change and 0.76 does not,
    // so the chance lies between them. From 60 s on even a roll near 1 brings it, though the roll
    // is still drawn.
    for (const auto& c : {Case{30, 0, false, 0}, Case{45, 0.74, true, 1}, Case{45, 0.76, false, 1},
                          Case{60, 0.999999, true, 1}, Case{75, 0.999999, true, 1}}) {
        int draws = 0;
        const bool change = LevelInfinityRun::runChangeDue(c.time, run, [&] {
            ++draws;
            return c.roll;
        });
        EXPECT_EQ(change, c.change) << c.time << " " << c.roll;
        EXPECT_EQ(draws, c.draws) << "the roll is drawn only past the run's least time: " << c.time;
    }
}

TEST(SurvivalRules, ADrawNeverRepeatsTheListPositionDrawnLastAndReachesEveryPosition) {
    game::Level host;
    game::Run run(host);
    std::vector<int> drawn;
    // The five entries share one name, so it is the position in the list that must differ, not the
    // name. Weighted lists hold the same function several times, and such entries may follow each
    // other.
    for (int i = 0; i < 5; ++i) run.add("f", [&drawn, i](double) { drawn.push_back(i); });
    for (int i = 0; i < 5; ++i) run.addScreen("s", [](double, const auto&) { return std::nullopt; });
    eng::seedRandom(3);
    std::vector<int> screens;
    // A timeline draw runs its function at once, which notes its own position; a screen draw only
    // hands the function back, so its position is read from lastScreenIndex().
    for (int i = 0; i < 400; ++i) {
        run.fillMinionTimeline(0);
        run.getScreenFunction();
        screens.push_back(run.lastScreenIndex());
    }
    for (const auto* list : {&drawn, &screens}) {
        ASSERT_EQ(list->size(), 400u);
        // Every draw is compared with the one before. 400 draws over five positions leave next to
        // no chance that one is missed, which the set then checks.
        for (std::size_t i = 1; i < list->size(); ++i) ASSERT_NE((*list)[i], (*list)[i - 1]) << i;
        EXPECT_EQ(std::set<int>(list->begin(), list->end()).size(), 5u);
    }
    EXPECT_EQ(run.lastIndex(), drawn.back());
}

// ---- the level
// ------------------------------------------------------------------------------------------------

class SurvivalTest : public survivaltest::SurvivalFixture {};

TEST_F(SurvivalTest, TheFourRunsHoldTheirThemesAndWeightedLists) {
    auto& l = survival();
    struct Case {
        const char* theme;
        std::size_t timeline, screen;
        std::vector<std::string> extraTimeline;
        std::size_t pizzaConveyers;
    };
    const std::vector<Case> cases = {
        {"ThemeGrasslands", 11, 8, {}, 3},
        {"ThemeForest", 12, 8, {"run_brawnyAttack"}, 3},
        {"ThemeBeach", 13, 5, {"run_catapult", "run_doubleCatapult"}, 0},
        {"ThemeFactory", 14, 8, {"run_double_turrets", "run_double_turrets", "run_triple_turrets"}, 3}};
    ASSERT_EQ(l.runs().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& run = *l.runs()[i];
        const auto& c = cases[i];
        ASSERT_TRUE(run.theme());
        EXPECT_EQ(game::ClassOperations::getClassName(*run.theme()), c.theme);
        for (std::size_t k = 0; k < i; ++k) EXPECT_NE(l.runs()[k]->theme(), run.theme()) << "a theme each";
        ASSERT_EQ(run.fillMinionTimelineFunctions().size(), c.timeline) << c.theme;
        EXPECT_EQ(run.screenFunctions().size(), c.screen) << c.theme;
        std::vector<std::string> tail;
        // The first 11 entries are skipped by position, and what a run adds has to come after
        // them; the grasslands add nothing.
        for (std::size_t k = 11; k < run.fillMinionTimelineFunctions().size(); ++k)
            tail.push_back(run.fillMinionTimelineFunctions()[k].name);
        EXPECT_EQ(tail, c.extraTimeline) << c.theme;
        // An entry listed three times is drawn more often than one listed once, so the count is
        // its weight.
        EXPECT_EQ(std::count_if(run.screenFunctions().begin(), run.screenFunctions().end(),
                                [](const auto& f) { return f.name == "screen_run_singleConveyerPizza"; }),
                  static_cast<long>(c.pizzaConveyers))
            << c.theme;
    }
    EXPECT_TRUE(dynamic_cast<const game::BeachRun*>(l.runs()[2].get()));
    EXPECT_EQ(l.levelTheme(), l.runs()[0]->theme()) << "the first run's theme shows from the start";
}

TEST_F(SurvivalTest, SlotPositionsLieOnTheGridAndTheSnakesEntriesBesideIt) {
    struct Case {
        double column, row, x, y;
    };
    // Columns lie 32 px apart from x 15 and rows 33 px apart from y 20: (4, 3) gives 15 + 128 =
    // 143 and 20 + 99 = 119. Columns -1 and 5 give points outside the 160 px view, where snakes
    // start.
    for (const auto& c : {Case{0, 0, 15, 20}, Case{1, 1, 47, 53}, Case{2, 2, 79, 86}, Case{4, 3, 143, 119},
                          Case{-1, 2, -17, 86}, Case{5, 1, 175, 53}}) {
        const auto p = LevelInfinityRun::getScreenStaySlotPosition(c.column, c.row);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.column;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.row;
    }
}

TEST_F(SurvivalTest, RowsAreFreeUntilOneSlotIsTakenAndTheRowSearchWrapsFromItsStart) {
    auto& l = quietSurvival();
    struct Case {
        std::vector<int> takenRows;
        // The row expected from a search starting at rows 0 to 3, in that order; -1 means none is
        // free.
        std::array<int, 4> fromEachStart;
    };
    // With rows 2 and 3 taken, a search from 2 tries 3 and then wraps to 0.
    for (const auto& c : {Case{{}, {0, 1, 2, 3}}, Case{{2}, {0, 1, 3, 3}}, Case{{2, 3}, {0, 1, 0, 0}},
                          Case{{0, 1, 3}, {2, 2, 2, 2}}, Case{{0, 1, 2, 3}, {-1, -1, -1, -1}}}) {
        auto taken = c.takenRows;
        // One slot in a different column of each taken row.
        for (int row : taken) l.addToScreenSlot(row, row);
        for (int row = 0; row < 4; ++row) {
            const bool isTaken = std::find(taken.begin(), taken.end(), row) != taken.end();
            EXPECT_EQ(l.isFreeRow(row), !isTaken) << row;
            EXPECT_EQ(l.lookForFreeRow(row), c.fromEachStart[static_cast<std::size_t>(row)])
                << "from " << row;
        }
        // The level is shared by the cases, so each puts the grid back to empty.
        for (int row : taken) l.removeToScreenSlot(row, row);
    }
    // Rows outside the grid count as not free, which keeps an enemy from being placed there.
    EXPECT_FALSE(l.isFreeRow(-1));
    EXPECT_FALSE(l.isFreeRow(4));
}

TEST_F(SurvivalTest, TheSlotSearchFindsTheOneFreeSlotWhereverItIs) {
    auto& l = quietSurvival();
    auto fill = [&l](int amount) {
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 4; ++r) l.addToScreenSlot(c, r, amount);
    };
    EXPECT_EQ(l.lookForFreeSlot(2, 2), std::optional<Slot>(Slot(2, 2))) << "an empty grid gives the start";
    fill(1);
    EXPECT_EQ(l.lookForFreeSlot(2, 2), std::nullopt) << "a full grid gives none";
    // From (2, 2), one free slot in each of the four regions around the start.
    for (const auto& free : {Slot(4, 3), Slot(1, 0), Slot(3, 1), Slot(0, 3), Slot(2, 2)}) {
        // Just this slot is free during the search. It is taken again afterwards, so the next
        // round once more has a single answer.
        l.removeToScreenSlot(static_cast<int>(free.x), static_cast<int>(free.y));
        EXPECT_EQ(l.lookForFreeSlot(2, 2), std::optional<Slot>(free)) << free.x << "," << free.y;
        l.addToScreenSlot(static_cast<int>(free.x), static_cast<int>(free.y));
    }
    // Two free: the columns before the start with the rows before it come before the rest.
    l.removeToScreenSlot(3, 0);
    l.removeToScreenSlot(0, 1);
    // Column 0 lies before the start and row 1 does too, so (0, 1) wins over (3, 0), whose column
    // comes after the start.
    EXPECT_EQ(l.lookForFreeSlot(2, 2), std::optional<Slot>(Slot(0, 1)));
    EXPECT_EQ(l.lookForFreeSlot(3, 0), std::optional<Slot>(Slot(3, 0)));
}

TEST_F(SurvivalTest, SlotCountsStayInsideTheGridAndNeverFallBelowZero) {
    auto& l = quietSurvival();
    // Removing from an empty slot must not store -1: the next enemy's count would then bring it to
    // 0 and the slot would look free while in use.
    l.removeToScreenSlot(1, 1);
    EXPECT_EQ(l.screenStaySlots()[1][1], 0);
    l.addToScreenSlot(1, 1, 2);
    // 2 less 3 stops at 0, also when one slot is named several times in a sequence.
    l.removeToSequenceOfSlots(std::array{Slot(1, 1), Slot(1, 1), Slot(1, 1)});
    EXPECT_EQ(l.screenStaySlots()[1][1], 0);
    // Slots just past each edge are ignored on adding and removing and are not free. The sum at
    // the end shows that none of these calls reached a slot inside.
    for (const auto& outside : {Slot(-1, 0), Slot(5, 0), Slot(0, -1), Slot(0, 4)}) {
        l.addToASequenceOfSlots(std::array{outside});
        l.removeToSequenceOfSlots(std::array{outside});
        EXPECT_FALSE(l.isFreeSlot(static_cast<int>(outside.x), static_cast<int>(outside.y)));
    }
    EXPECT_EQ(occupied(l), 0);
}

// ---- the screen functions
// ------------------------------------------------------------------------------------

struct ScreenCase {
    // One of the screen function names, turned into a member pointer by function(); it also forms
    // the test's name, without its first 11 characters.
    const char* function;
    double difficulty;
    const char* made;
    /// Slots to take first, so that there is no room.
    std::vector<Slot> blockers;
};

class SurvivalScreenTest : public survivaltest::SurvivalFixture,
                           public ::testing::WithParamInterface<ScreenCase> {
  protected:
    using Fn = std::optional<game::ScreenRunFunctionInfo> (LevelInfinityRun::*)(
        double, const LevelInfinityRun::Grid&);
    // The last return serves every name besides the three tested above it, so a further screen
    // function needs its own line here.
    static Fn function(const std::string& name) {
        if (name == "screen_run_singleConveyerPizza")
            return &LevelInfinityRun::screen_run_singleConveyerPizza;
        if (name == "screen_run_singleConveyerLaser")
            return &LevelInfinityRun::screen_run_singleConveyerLaser;
        if (name == "screen_run_snake") return &LevelInfinityRun::screen_run_snake;
        return &LevelInfinityRun::screen_run_bastard;
    }
    void apply(LevelInfinityRun& l, const ScreenCase& c) {
        const auto fn = function(c.function);
        l.applyScreenRunFunction([&l, fn](double d, const auto& grid) { return (l.*fn)(d, grid); },
                                 c.difficulty);
    }
};

std::vector<Slot> everySlot() {
    std::vector<Slot> out;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 4; ++r) out.emplace_back(c, r);
    return out;
}

TEST_P(SurvivalScreenTest, WithRoomItMakesItsEnemyWhichHoldsItsSlotsUntilItDies) {
    const auto& c = GetParam();
    auto& l = quietSurvival();
    // Slots and sides are drawn at random, so the case is played six times on the same level; for
    // that, each round has to leave the grid empty.
    for (int round = 0; round < 6; ++round) {
        made.clear();
        apply(l, c);
        ASSERT_EQ(made.size(), 1u) << round;
        const auto& m = made[0];
        EXPECT_EQ(m.className, c.made);
        std::vector<Slot> taken;
        // Walks the grid column by column, so taken comes out ordered by column, which the snake's
        // expected lists depend on. A count above 1 would mean that a slot was taken twice.
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < 4; ++row) {
                ASSERT_LE(l.screenStaySlots()[col][row], 1);
                if (l.screenStaySlots()[col][row] == 1) taken.emplace_back(col, row);
            }
        const std::string f = c.function;
        if (f == "screen_run_bastard") {
            // The runaway man fills the whole top row, five slots, whatever the difficulty; his
            // life goes from 30 at difficulty 0 to 50 at 2.
            EXPECT_EQ(taken.size(), 5u);
            EXPECT_TRUE(std::all_of(taken.begin(), taken.end(), [](const Slot& s) { return s.y == 0; }));
            auto* man = m.as<game::RunawayMan>();
            ASSERT_TRUE(man);
            EXPECT_DOUBLE_EQ(man->maxLife(), 30 + 10 * c.difficulty);
            EXPECT_EQ(man->generatingType(), game::RunawayMan::TYPE_NONE);
        } else if (f == "screen_run_snake") {
            ASSERT_EQ(taken.size(), 3u);
            auto* head = m.as<game::RobotoSnakeRingHead>();
            ASSERT_TRUE(head);
            const auto& snake = head->settings();
            // A snake from the right starts at column 5, x 175, with direction 90; one from the
            // left at column -1, x -17, with 270. It takes the three columns nearest its side, so
            // column 2 is used either way.
            const bool fromRight = snake.startDir == 90;
            EXPECT_DOUBLE_EQ(snake.x, fromRight ? 175 : -17);
            EXPECT_DOUBLE_EQ(snake.startDir, fromRight ? 90 : 270);
            const auto row = taken[0].y;
            const std::vector<Slot> expected = fromRight
                                                   ? std::vector{Slot(2, row), Slot(3, row), Slot(4, row)}
                                                   : std::vector{Slot(0, row), Slot(1, row), Slot(2, row)};
            EXPECT_EQ(taken, expected);
            EXPECT_DOUBLE_EQ(snake.y, LevelInfinityRun::getScreenStaySlotPosition(0, row).y);
            const auto tail = snake.tailSize;
            if (c.difficulty == 0) {
                EXPECT_EQ(tail, 3u);
            }
            if (c.difficulty == 10) {
                EXPECT_TRUE(tail == 4u || tail == 5u) << tail;
            }
            EXPECT_GE(snake.startTime, 0);
            EXPECT_LT(snake.startTime, 0.5);
        } else {
            ASSERT_EQ(taken.size(), 1u);
            // The slot taken must be the very place the conveyer glides to, starting at y -40 and
            // taking 3 s.
            const auto to = LevelInfinityRun::getScreenStaySlotPosition(taken[0].x, taken[0].y);
            auto* conveyer = m.as<game::RobotoConveyer1x1>();
            ASSERT_TRUE(conveyer);
            EXPECT_DOUBLE_EQ(conveyer->glide().toX, to.x);
            EXPECT_DOUBLE_EQ(conveyer->glide().toY, to.y);
            EXPECT_DOUBLE_EQ(conveyer->glide().y, -40);
            EXPECT_DOUBLE_EQ(conveyer->glide().tweenTime, 3);
            ASSERT_EQ(conveyer->nPieces(), 1);
            auto* rider = conveyer->slot(0, 0).attachedPiece();
            ASSERT_TRUE(rider);
            if (f == "screen_run_singleConveyerPizza") {
                EXPECT_TRUE(dynamic_cast<game::RobotoPizzaStopped*>(rider)) << rider->className();
            } else {
                auto* laser = dynamic_cast<game::LaseRobotoStopped*>(rider);
                ASSERT_TRUE(laser) << rider->className();
                const auto& s = laser->settings();
                EXPECT_FALSE(s.hasWheel);
                EXPECT_FALSE(s.immediateLaser);
                EXPECT_FALSE(s.blinksWhenLaserIsFired);
                EXPECT_EQ(s.durationFire, 2);
                EXPECT_EQ(s.durationAfter, 2);
                EXPECT_EQ(s.durationCharge, 1);
                const double rotation = laser->rotation();
                // The middle is x 80, so column 2 at x 79 belongs to the left half. A laser there
                // leans to a negative angle, and 0 itself counts as right.
                if (to.x < 80) {
                    EXPECT_GE(rotation, -30);
                    EXPECT_LT(rotation, 0);
                } else {
                    EXPECT_GE(rotation, 0);
                    EXPECT_LT(rotation, 30);
                }
            }
        }
        // Its death frees them, however often it is told to die.
        m.thing->die(false);
        m.thing->die(false);
        // Checked without running a frame, so the slots must be released inside die().
        EXPECT_EQ(occupied(l), 0);
    }
}

TEST_P(SurvivalScreenTest, WithoutRoomItMakesNothingAndTakesNothing) {
    const auto& c = GetParam();
    auto& l = quietSurvival();
    l.addToASequenceOfSlots(c.blockers);
    const int before = occupied(l);
    for (int round = 0; round < 6; ++round) apply(l, c);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(occupied(l), before);
}

// A snake winding off screen or a carrier that flees leaves the game alive: its slots come free all the
// same, and once, whatever it is told afterwards.
TEST_P(SurvivalScreenTest, AnEnemyThatLeavesWithoutDyingFreesItsSlotsOnce) {
    const auto& c = GetParam();
    auto& l = quietSurvival();
    apply(l, c);
    ASSERT_EQ(made.size(), 1u);
    const int taken = occupied(l);
    ASSERT_GT(taken, 0);
    // The level keeps one holder for the enemy with the list of slots it took; that list is used
    // here to take the same slots a second time.
    ASSERT_EQ(l.slotHolders().size(), 1u);
    // Another holder's count on the same slots shows a second release.
    l.addToASequenceOfSlots(l.slotHolders()[0].slots);
    // kill() takes the enemy away without die(), and its slots must still come free within the two
    // frames below. A snake's three slots stand at 2 each here and must drop to 1; a second
    // release would bring them to 0.
    made[0].thing->kill();
    run(2);
    EXPECT_FALSE(isLive(*made[0].thing));
    EXPECT_EQ(occupied(l), taken) << "its own count freed";
    EXPECT_TRUE(l.slotHolders().empty());
    made[0].thing->die(true);  // told to die once gone: nothing more to free
    run(1);
    EXPECT_EQ(occupied(l), taken);
}

// The blockers: every slot for a conveyor, one slot of every row for a snake, one of row 0 for the runaway
// man.
INSTANTIATE_TEST_SUITE_P(
    Functions, SurvivalScreenTest,
    ::testing::Values(
        ScreenCase{"screen_run_singleConveyerPizza", 0, "RobotoConveyer1x1", everySlot()},
        ScreenCase{"screen_run_singleConveyerLaser", 3, "RobotoConveyer1x1", everySlot()},
        ScreenCase{
            "screen_run_snake", 0, "RobotoSnakeRingHead", {Slot(4, 0), Slot(0, 1), Slot(2, 2), Slot(1, 3)}},
        ScreenCase{
            "screen_run_snake", 10, "RobotoSnakeRingHead", {Slot(4, 0), Slot(0, 1), Slot(2, 2), Slot(1, 3)}},
        ScreenCase{"screen_run_bastard", 0, "RunawayMan", {Slot(3, 0)}},
        ScreenCase{"screen_run_bastard", 2, "RunawayMan", {Slot(0, 0)}}),
    [](const auto& info) {
        // Cuts off screen_run_, 11 characters, and adds the difficulty, since googletest needs
        // each name to be unique: snake_0 and snake_10.
        return std::string(info.param.function).substr(11) + "_" +
               std::to_string(static_cast<int>(info.param.difficulty));
    });

// ---- the timeline functions
// ----------------------------------------------------------------------------------

struct TimelineCase {
    void (LevelInfinityRun::*function)(double);
    const char* name;
    double difficulty;
    const char* made;
    /// The x ratios in the order of making; empty: random, checked against the range.
    std::vector<double> xRatios;
    // Bounds as parts of the 160 px view width, low included and high not; used only when xRatios
    // is empty.
    double lowRatio, highRatio;
    // Height relative to the camera's top; a value of -1000 or less means it is not checked, as
    // for the sniffers, whose height is random.
    double y;
    /// Burst seconds after which the entries fire (the extra time); < 0: made during the call.
    double after;
};

class SurvivalTimelineTest : public survivaltest::SurvivalFixture,
                             public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(SurvivalTimelineTest, EachAttackComesWhereAndWhenItShould) {
    const auto& c = GetParam();
    auto& l = quietSurvival();
    runFor(1);  // the opening pizzas are out
    made.clear();
    const auto cam = game::FingerState::getCameraPosition();
    // An entry fires when the burst's clock passes its time. With the clock near 1 s, an extra
    // time of 3.5 gives a due time of 3.5, while 0 has already passed and gives the present time.
    const double due = std::max(c.after, l.timeNowSeconds());
    (l.*c.function)(c.difficulty);
    // Counted before any frame runs: turrets exist by now, the other attacks have only written
    // entries.
    const auto atOnce = made.size();
    runFor(5);
    const auto got = madeOf(c.made);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.size(), made.size()) << "only " << c.made;
    if (!c.xRatios.empty()) {
        ASSERT_EQ(got.size(), c.xRatios.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i].x, cam.x + 160 * c.xRatios[i]);
    } else {
        for (const auto& m : got) {
            EXPECT_GE(m.x, cam.x + 160 * c.lowRatio);
            EXPECT_LT(m.x, cam.x + 160 * c.highRatio);
        }
    }
    for (const auto& m : got) {
        if (c.y > -1000) {
            EXPECT_DOUBLE_EQ(m.y, cam.y + c.y);
        }
        if (c.after < 0) {
            EXPECT_EQ(atOnce, got.size());
        } else {
            EXPECT_EQ(atOnce, 0u);
            // The first frame whose burst clock passes the extra time (or the next one).
            EXPECT_GT(m.burstTime, due);
            EXPECT_LE(m.burstTime, due + DT);
        }
    }
}

// The attacks are written into the held opening burst, whose clock stands at about a second: one without
// extra time fires on the next frame.
INSTANTIATE_TEST_SUITE_P(
    Functions, SurvivalTimelineTest,
    ::testing::Values(
        TimelineCase{&LevelInfinityRun::run_threePizzas,
                     "threePizzas",
                     0,
                     "RobotoPizza",
                     {0.25, 0.5, 0.75},
                     0,
                     0,
                     -60,
                     3.5},
        TimelineCase{&LevelInfinityRun::run_fourPizzas,
                     "fourPizzas",
                     1,
                     "RobotoPizza",
                     {0.2, 0.4, 0.6, 0.8},
                     0,
                     0,
                     -60,
                     3},
        TimelineCase{&LevelInfinityRun::run_fivePizzas,
                     "fivePizzas",
                     4,
                     "RobotoPizza",
                     {0.1, 0.3, 0.5, 0.7, 0.9},
                     0,
                     0,
                     -60,
                     1.5},
        TimelineCase{
            &LevelInfinityRun::run_catapult, "catapult", 2, "RobotoCatapult", {}, 0.1, 0.9, -50, 2.5},
        TimelineCase{&LevelInfinityRun::run_middleLaser, "middleLaser", 3, "LaseRoboto", {0.5}, 0, 0, -60, 2},
        TimelineCase{&LevelInfinityRun::run_sniffers, "sniffers", 0, "RobotoSniffer", {}, 0, 1, -1e9, 0},
        TimelineCase{
            &LevelInfinityRun::run_double_turrets, "doubleTurrets", 3, "Turret", {0.3, 0.7}, 0, 0, -50, -1},
        TimelineCase{&LevelInfinityRun::run_triple_turrets,
                     "tripleTurrets",
                     5,
                     "Turret",
                     {0.15, 0.5, 0.85},
                     0,
                     0,
                     -50,
                     -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurvivalTest, SniffersComeDPlusTwoAtOnceAtTheirOwnRandomPointsAboveTheView) {
    auto& l = quietSurvival();
    runFor(1);
    for (const double d : {0.0, 3.0}) {
        made.clear();
        l.run_sniffers(d);
        run(1);
        const auto got = madeOf("RobotoSniffer");
        ASSERT_EQ(got.size(), static_cast<std::size_t>(d) + 2);
        std::set<double> xs;
        for (const auto& m : got) {
            // A set drops duplicates, so its size equals the count only when no two sniffers share
            // an x.
            xs.insert(m.x);
            EXPECT_LE(m.y, -20);
            EXPECT_GT(m.y, -40);
        }
        EXPECT_EQ(xs.size(), got.size());
    }
}

TEST_F(SurvivalTest, LasersTurnTowardsTheMiddleAndTheRotatingOneSweepsWideAndFast) {
    struct Case {
        double x;
        bool rotating;
        double start, stop, after, laserSpeed, rearmSpeed;
    };
    quietSurvival();
    // 79.9 and 80 stand on either side of the border: from 80 on the laser counts as on the right
    // and its angles change sign. The last two numbers are factors of ROTATION_SPEED, not speeds
    // themselves.
    for (const auto& c : {Case{32, false, 0, -30, 0.5, 1, 1}, Case{80, false, 0, 30, 0.5, 1, 1},
                          Case{79.9, true, 60, -60, 1, 2, 3}, Case{80, true, -60, 60, 1, 2, 3}}) {
        const auto laser = c.rotating ? LevelInfinityRun::createAReallyRotatingLaser(c.x, -100)
                                      : LevelInfinityRun::createALaser(c.x, -100);
        const auto& o = laser->settings();
        EXPECT_DOUBLE_EQ(laser->x(), c.x);
        EXPECT_DOUBLE_EQ(laser->y(), -100);
        EXPECT_DOUBLE_EQ(o.yToStopAndFire, -40);
        EXPECT_DOUBLE_EQ(o.startAngle, c.start) << c.x;
        EXPECT_DOUBLE_EQ(o.stopAngle, c.stop) << c.x;
        EXPECT_DOUBLE_EQ(o.durationCharge, 1);
        EXPECT_DOUBLE_EQ(o.durationAfter, c.after);
        EXPECT_DOUBLE_EQ(o.laserRotationSpeed, c.laserSpeed * game::LaseRoboto::ROTATION_SPEED);
        EXPECT_DOUBLE_EQ(o.rearmingRotationSpeed, c.rearmSpeed * game::LaseRoboto::ROTATION_SPEED);
    }
}

TEST_F(SurvivalTest, TurretShotsGrowWithTheDifficulty) {
    struct Case {
        bool triple;
        double difficulty, shots;
    };
    auto& l = quietSurvival();
    // The values for two turrets fit one more shot for every 3 of difficulty: 2 gives 3 + 0, 3
    // gives 3 + 1, 9 gives 3 + 3. Three turrets gain more slowly: 4 still gives 3, 5 gives 4 and 9
    // gives 5.
    for (const auto& c : {Case{false, 0, 3}, Case{false, 2, 3}, Case{false, 3, 4}, Case{false, 9, 6},
                          Case{true, 4, 3}, Case{true, 5, 4}, Case{true, 9, 5}}) {
        made.clear();
        if (c.triple)
            l.run_triple_turrets(c.difficulty);
        else
            l.run_double_turrets(c.difficulty);
        ASSERT_EQ(made.size(), c.triple ? 3u : 2u);
        for (const auto& m : made) {
            auto* turret = m.as<game::Turret>();
            ASSERT_TRUE(turret);
            EXPECT_EQ(turret->settings().numberOfShots, c.shots) << c.difficulty;
            EXPECT_DOUBLE_EQ(turret->settings().timeToShoot, 0.5);
            EXPECT_DOUBLE_EQ(turret->settings().x, m.x);
            EXPECT_DOUBLE_EQ(turret->settings().y, m.y);
        }
    }
}

TEST_F(SurvivalTest, ABrawnyAttackStopsTheScrollingAndHoldsTheTimelineUntilTheRobotIsGone) {
    auto& l = quietSurvival();
    runFor(1);
    made.clear();
    // One slot is enough to make the row count as taken, and so to call the attack off.
    l.addToScreenSlot(2, 0);
    l.run_brawnyAttack(0);
    // Longer than the 3.5 s of extra time and the 2 s of waiting together, so a robot that had
    // been written would have come.
    runFor(8);
    EXPECT_TRUE(made.empty()) << "no brawny robot while row 0 is taken";
    const auto bursts = l.burstsLeft();
    EXPECT_EQ(bursts, 2u) << "nothing written";

    l.removeToScreenSlot(2, 0);
    l.run_brawnyAttack(0);
    EXPECT_EQ(l.burstsLeft(), 3u) << "the camera start waits in a burst of its own";
    // The burst clock stood past the 5.5 s of the extra time and the wait when the attack was written: it is
    // due at once.
    run(1);
    ASSERT_EQ(madeOf("BrawnyRoboto").size(), 1u);
    // The robot counts as a minion, and a burst with minions left does not end.
    EXPECT_EQ(l.minionsLeft(), 1);
    EXPECT_DOUBLE_EQ(state->cameraDirector().velocityTarget.y, 0);
    // The hold on the bursts is lifted here, so from now on the robot alone keeps the timeline
    // from moving on.
    l.unlockBurstPass();
    runFor(3);
    EXPECT_EQ(l.burstsLeft(), 3u) << "held by the robot";
    madeOf("BrawnyRoboto")[0].thing->die(true);
    runFor(game::BrawnyRoboto::DEAD_EXPLOSION_DELAY + 0.1);  // its death show comes first
    EXPECT_EQ(l.minionsLeft(), 0);
    EXPECT_LT(l.burstsLeft(), 3u);
}

// ---- the challenges
// ------------------------------------------------------------------------------------------

TEST_F(SurvivalTest, ChallengeMakersGrowWithTheDifficulty) {
    struct Case {
        double difficulty;
        const char *dontLift, *points, *combo;
        double pointsPar, comboPar;
    };
    quietSurvival();
    // Per difficulty the finger challenge grows by 3 s and the other two by 2 s, from 10 s; the
    // points grow by 250 and the combo by 0.2. At 4 that is 22 s, 18 s, 1500 points and 2.3 hits.
    for (const auto& c : {Case{0, "Don't lift your finger for 10 seconds!", "Make 500 POINTS in 10seconds!",
                               "Make a COMBO of 1.5 hits in 10seconds!", 500, 1.5},
                          Case{1, "Don't lift your finger for 13 seconds!", "Make 750 POINTS in 12seconds!",
                               "Make a COMBO of 1.7 hits in 12seconds!", 750, 1.7},
                          Case{4, "Don't lift your finger for 22 seconds!", "Make 1500 POINTS in 18seconds!",
                               "Make a COMBO of 2.3 hits in 18seconds!", 1500, 2.3}}) {
        EXPECT_EQ(LevelInfinityRun::challenge_dontLiftFinger(c.difficulty)->instruction(), c.dontLift);
        const auto points = LevelInfinityRun::challenge_points(c.difficulty);
        EXPECT_EQ(points->instruction(), c.points);
        EXPECT_DOUBLE_EQ(points->scorePar, c.pointsPar);
        const auto combo = LevelInfinityRun::challenge_combo(c.difficulty);
        EXPECT_EQ(combo->instruction(), c.combo);
        // Steps of 0.2 are not exact in binary, hence a tolerance.
        EXPECT_NEAR(combo->scorePar, c.comboPar, 1e-9);
    }
}

// ---- whole runs
// -----------------------------------------------------------------------------------------------

TEST_F(SurvivalTest, TheOpeningSendsTwoPizzasAndStartsTheScrolling) {
    auto& l = survival();
    EXPECT_TRUE(l.isInfinityRun());
    runFor(0.5);
    EXPECT_TRUE(made.empty());
    run(2);
    const auto pizzas = madeOf("RobotoPizza");
    ASSERT_EQ(pizzas.size(), 2u);
    EXPECT_DOUBLE_EQ(pizzas[0].x, 40);
    EXPECT_DOUBLE_EQ(pizzas[1].x, 120);
    for (const auto& p : pizzas) EXPECT_DOUBLE_EQ(p.y, -20);
    run(2);
    // Upwards is negative y, so -20 scrolls up at 20 px/s.
    EXPECT_DOUBLE_EQ(state->cameraDirector().velocityTarget.y, -20);
    EXPECT_TRUE(l.gaveIntroduction());
    // rfind with position 0 tests for a prefix; lines that merely contain the words do not count.
    const auto fills = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& s) {
        return s.rfind("Minion timeline! ", 0) == 0;
    });
    EXPECT_EQ(fills, 1) << "the first ordinary fill follows the opening's two bursts";
}

TEST_F(SurvivalTest, ALongFrameAppliesOneScreenFunctionPerWholeDelay) {
    auto& l = survival();
    // One frame of 25 s holds the 11 s delay of difficulty 0 twice; 25 - 22 leaves 3 s on the
    // clock, which are kept and not dropped.
    run(1, 25);
    EXPECT_DOUBLE_EQ(l.timeWithoutScreenRun, 3);
    // Only the classes made by screen functions count, since timeline pieces may come in the same
    // long frame.
    std::size_t placed = 0;
    for (const auto& m : made)
        if (m.className == "RobotoConveyer1x1" || m.className == "RobotoSnakeRingHead" ||
            m.className == "RunawayMan")
            ++placed;
    EXPECT_EQ(placed, 2u);
    EXPECT_GE(occupied(l), 2);
}

TEST_F(SurvivalTest, TheTsunamiConveyerTakesEveryTopSlotUntestedSoNothingElseUsesRowZero) {
    auto& l = quietSurvival();
    auto& beach = dynamic_cast<game::BeachRun&>(*l.runs()[2]);
    beach.kickstartCamera();
    const auto conveyers = madeOf("RobotoConveyerTsunamiStone");
    ASSERT_EQ(conveyers.size(), 1u);
    EXPECT_EQ(beach.tsunami(), conveyers[0].thing.get());
    // Column 2 goes back to 0 while the other four stay at 1; the second conveyer then adds 1 to
    // all five, which gives 1 and 2.
    l.removeToScreenSlot(2, 0);
    beach.kickstartCamera();  // a second conveyer takes the taken row all the same
    for (int c = 0; c < 5; ++c) EXPECT_EQ(l.screenStaySlots()[c][0], c == 2 ? 1 : 2) << c;
    EXPECT_FALSE(l.isFreeRow(0));
    // Rows 1 to 3 full: nothing more can come.
    for (int c = 0; c < 5; ++c)
        for (int r = 1; r < 4; ++r) l.addToScreenSlot(c, r);
    made.clear();
    for (int i = 0; i < 4; ++i) {
        // The runaway man fails on row 0, the snake and the conveyer for want of a free slot
        // anywhere in the grid.
        for (auto fn : {&LevelInfinityRun::screen_run_bastard, &LevelInfinityRun::screen_run_snake,
                        &LevelInfinityRun::screen_run_singleConveyerLaser})
            l.applyScreenRunFunction([&l, fn](double d, const auto& g) { return (l.*fn)(d, g); }, 0);
    }
    EXPECT_TRUE(made.empty());
}

TEST_F(SurvivalTest, APhaseStartClearsTheFieldMovesTheCameraOnAndChangesTheThemeBehindAFlash) {
    auto& l = quietSurvival();
    auto piece = game::Thing::create<game::RobotoPizza>();
    piece->setPosition(80, 50);
    auto power = game::Thing::create<game::Power>();
    // The run already showing writes only its camera start.
    l.runs()[0]->fillInitialMinionTimeline();
    EXPECT_FALSE(piece->killed());
    EXPECT_FALSE(power->killed());

    auto& forest = *l.runs()[1];
    forest.fillInitialMinionTimeline();
    // The forest is not the run showing, so its start kills both things inside the call, before a
    // frame runs.
    EXPECT_TRUE(piece->killed());
    EXPECT_TRUE(power->killed());
    run(2);
    EXPECT_EQ(state->scoreLevel() + state->scoreBuffer(), 0) << "no reward";
    while (l.levelTheme() != forest.theme() && frames < 400) run(1);
    ASSERT_EQ(l.levelTheme(), forest.theme());
    ASSERT_FALSE(shown.flashes.empty());
    EXPECT_EQ(shown.flashes.back().color, 0xFFFFFFu);
    // frames - 1 is the last frame run, so the flash and the change of theme fall in the same
    // frame.
    EXPECT_EQ(shown.flashes.back().frame, frames - 1);
    // The 3 s move began with the pizzas' entries, which were written before it; then the scrolling.
    runFor(2.5);
    // The move alone covers 600 px upwards; the scrolling that follows it brings the camera
    // further.
    EXPECT_LT(game::FingerState::getCameraPosition().y, -600);
    EXPECT_DOUBLE_EQ(state->cameraDirector().velocityTarget.y, -20);
}

TEST_F(SurvivalTest, FactoryTurretsScrollIntoViewAndNeverCountAgainstABurst) {
    auto& l = survival();
    runFor(8);  // the camera scrolls
    ASSERT_LT(game::FingerState::getCameraPosition().y, -60);
    made.clear();
    const auto top = game::FingerState::getCameraPosition().y;
    l.run_double_turrets(0);
    const auto turrets = madeOf("Turret");
    ASSERT_EQ(turrets.size(), 2u);
    for (const auto& t : turrets) EXPECT_DOUBLE_EQ(t.y, top - 50);
    const auto minions = l.minionsLeft();
    EXPECT_EQ(minions, 0) << "the turrets hold nothing";
    // At 20 px/s the view climbs 80 px in 4 s, past the 50 px at which the turrets stood above it,
    // so they end about 30 px below the top edge.
    runFor(4);
    for (const auto& t : turrets) {
        EXPECT_TRUE(t.thing->hasBeenOnScreen());
        EXPECT_GT(t.thing->screenY(), 0);
    }
    for (const auto& t : turrets) t.thing->die(true);
    run(2);
    // The turrets were not added to the minion count, so their deaths must not be taken off it, or
    // it would drop below 0.
    EXPECT_GE(l.minionsLeft(), 0);
}

// Plays the level for minutes at a time and notes its run changes. listen() has to be called
// before frames run, or changes go unnoticed and runUntilChanges() waits until its limit. That
// helper advances through step(), which keeps the avatar alive and declines prize offers.
class SurvivalRunTest : public survivaltest::SurvivalFixture {
  protected:
    // A snapshot taken inside the runChanged signal, before later frames can alter the level.
    struct Change {
        double time;
        std::int32_t run;
        double difficulty;
        std::size_t piecesAlive;
        /// What the level made before the change.
        std::size_t made;
        /// The grid as the change left it.
        LevelInfinityRun::Grid slots;
    };
    /// Frames until the level has changed runs `count` times in all, at most `limit` seconds.
    void runUntilChanges(std::size_t count, double limit = 200) {
        const double end = seconds() + limit;
        while (changes.size() < count && seconds() < end) step();
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_EQ(changes.size(), count);
    }
    /// One frame; a won challenge's prize offer is declined, as nobody here plays. The enemies are the
    /// real ones: until the test takes the avatar's life itself, their hits do not count.
    void step() {
        // Set to 1 s again before each frame, far longer than the frame itself, so it cannot run
        // out.
        if (untouchable) state->finger()->invincibilityTime = 1;
        run(1);
        for (const auto& e : state->headsUpDisplay().effects())
            if (auto w = std::dynamic_pointer_cast<game::HudVfxChallengeWin>(e); w && !w->offered().empty())
                w->choose(-1);
    }
    double seconds() const { return static_cast<double>(frames) * DT; }
    // The grid and the counts are copied inside the signal, because the rest of the frame may
    // already change them before runUntilChanges() returns.
    void listen(LevelInfinityRun& l) {
        l.runChanged.add([this](std::int32_t run, double difficulty) {
            changes.push_back(
                {seconds(), run, difficulty, madeAlive(), made.size(), level().screenStaySlots()});
        });
        state->globalSignals()->everyoneShouldDieSignal.add([this] { ++everyoneDied; });
    }
    std::vector<std::string> startedChallenges() const {
        std::vector<std::string> out;
        for (const auto& c : shown.challenges)
            if (c.event == "start") out.push_back(c.instruction);
        return out;
    }
    /// The avatar's last life ends only by the test's own damage.
    void lastLifeLost() {
        // Both guards have to go before the damage: step() would renew the protection, and a hit
        // during it would not count.
        untouchable = false;
        state->finger()->invincibilityTime = 0;
        state->finger()->damageFinger(1);
    }
    std::vector<Change> changes;
    int everyoneDied = 0;
    // Cleared by lastLifeLost(); from then on step() no longer protects the avatar.
    bool untouchable = true;
};

TEST_F(SurvivalRunTest, RunsChangeAfterThirtyToSixtySecondsEachRaisingTheDifficultyAndEndingWithTheDeath) {
    auto& l = survival(1);
    listen(l);
    const double startY = game::FingerState::getCameraPosition().y;
    runUntilChanges(1);
    const auto first = changes[0];
    EXPECT_GT(first.time, 30);
    EXPECT_LT(first.time, 60 + 4);  // the first fill from 60 s on, which waits at most an attack
    EXPECT_NE(first.run, 0);
    EXPECT_EQ(first.difficulty, 1);
    EXPECT_EQ(l.difficulty(), 1);
    EXPECT_EQ(first.piecesAlive, 0u) << "every piece died at the change";
    EXPECT_EQ(everyoneDied, 1);
    // The camera moves on 600 px over 3 s and the theme changes behind a white flash halfway, after the
    // extra time of an interlude written first in the same fill.
    const double before = game::FingerState::getCameraPosition().y;
    EXPECT_LT(before, startY - 400) << "it has been scrolling";
    const auto& newTheme = l.runs()[static_cast<std::size_t>(first.run)]->theme();
    while (l.levelTheme() != newTheme && seconds() < first.time + 6) run(1);
    // 1.5 s is the middle of the 3 s camera move. If an interlude was written first, its extra
    // time of 3.5 s comes before it, which gives 5 s.
    const double themeAfter = seconds() - first.time;
    ASSERT_FALSE(shown.flashes.empty());
    EXPECT_EQ(shown.flashes.back().color, 0xFFFFFFu);
    EXPECT_EQ(shown.flashes.back().frame, frames - 1);
    // Stamped as the frames before: the entry fires on the first frame past its time after the fill's frame.
    EXPECT_TRUE(std::abs(themeAfter - 1.5) <= 2 * DT || std::abs(themeAfter - 5) <= 2 * DT) << themeAfter;
    runFor(1.6);
    EXPECT_LT(game::FingerState::getCameraPosition().y, before - 600);
    // 5 s after the change, one challenge of difficulty 1.
    runFor(2);
    ASSERT_FALSE(shown.challenges.empty());
    EXPECT_NEAR(static_cast<double>(shown.challenges[0].frame) * DT - first.time, 5, DT);
    const std::set<std::string> ofOne = {"Don't lift your finger for 13 seconds!",
                                         "Make 750 POINTS in 12seconds!",
                                         "Make a COMBO of 1.7 hits in 12seconds!"};
    ASSERT_EQ(startedChallenges().size(), 1u);
    EXPECT_TRUE(ofOne.count(startedChallenges()[0])) << startedChallenges()[0];

    runUntilChanges(2);
    const auto second = changes[1];
    EXPECT_GT(second.time - first.time, 30);
    EXPECT_NE(second.run, first.run);
    EXPECT_EQ(second.difficulty, 2);
    runFor(5.5);
    ASSERT_EQ(startedChallenges().size(), 2u);
    EXPECT_NE(startedChallenges()[1].find("1"), std::string::npos);
    ASSERT_TRUE(l.runningChallenge());

    // The last life: everyone dies, the challenge ends unjudged, the timeline freezes, results 1 s later.
    lastLifeLost();
    runFor(0.5);  // through the hit's freeze
    EXPECT_TRUE(game::Level::isTimelineFrozen());
    EXPECT_FALSE(l.runningChallenge());
    ASSERT_FALSE(shown.challenges.empty());
    EXPECT_EQ(shown.challenges.back().event, "ended");
    // Losing the last life ends Survival in the mode Win, which leads to the results and not to a
    // game over.
    EXPECT_EQ(state->mode(), game::FingerState::Mode::Win);
    EXPECT_FALSE(state->headsUpDisplay().isShowingAnEndScreen());
    runFor(1.1);
    EXPECT_TRUE(state->headsUpDisplay().isShowingAnEndScreen());
    // The level's clocks go on: enemies still come while the results show.
    const auto placed = made.size();
    const auto bursts = l.burstsEnded();
    // A full delay at difficulty 2 is 10 s, so within this time at least one screen function falls
    // due.
    runFor(LevelInfinityRun::screenRunDelay(l.difficulty()) + 0.1);
    EXPECT_GT(made.size(), placed);
    // The timeline is frozen: no burst ends, so no new fill comes that could change the run.
    EXPECT_EQ(l.burstsEnded(), bursts);
    EXPECT_EQ(changes.size(), 2u);
    // Survival has no next chapter: continuing leads to the credits.
    int credits = 0;
    // The hook is shared by all states and holds a reference to the local counter, so it is
    // cleared before the test ends.
    game::FingerState::exits().credits = [&credits] {
        ++credits;
        return std::make_shared<game::App>();
    };
    state->endWinContinue();
    run(1);
    EXPECT_EQ(credits, 1);
    game::FingerState::exits().credits = nullptr;
}

TEST_F(SurvivalRunTest, TheChallengeOfARunChangeDoesNotStartWithoutLife) {
    auto& l = survival(1);
    listen(l);
    runUntilChanges(1);
    lastLifeLost();
    runFor(6);
    EXPECT_TRUE(startedChallenges().empty());
    EXPECT_TRUE(game::Level::isTimelineFrozen());
}

TEST_F(SurvivalRunTest, ABeachPhaseHoldsRowZeroWithItsTsunamiConveyerFromItsStartToItsEnd) {
    auto& l = survival(100);
    listen(l);
    // Run changes until a beach phase has begun.
    for (std::size_t n = 1; n <= 12 && (changes.empty() || changes.back().run != 2); ++n) runUntilChanges(n);
    // The loop may also stop because 12 changes brought no beach; the rest only makes sense inside
    // a beach phase.
    ASSERT_EQ(changes.back().run, 2);
    const auto start = changes.size();
    auto conveyers = madeOf("RobotoConveyerTsunamiStone");
    ASSERT_EQ(conveyers.size(), 1u);
    auto tsunami = conveyers[0].thing;
    EXPECT_FALSE(tsunami->killed()) << "made after the start's everyone-dies";
    for (int c = 0; c < 5; ++c) EXPECT_GE(l.screenStaySlots()[c][0], 1) << c;
    int deaths = 0;
    tsunami->signalDead().add([&deaths] { ++deaths; });

    // Through the beach phase nothing else comes to row 0.
    const auto madeBefore = made.size();
    const double row0 = LevelInfinityRun::getScreenStaySlotPosition(0, 0).y;
    // A count that no death releases, to see how often the conveyor's death releases row 0.
    l.addToScreenSlot(1, 0);
    while (changes.size() == start && seconds() < changes.back().time + 80) step();
    ASSERT_EQ(changes.size(), start + 1);
    ASSERT_GT(changes.back().made, madeBefore);
    // The upper bound is the count noted at the change, so things made after it are left out.
    for (std::size_t i = madeBefore; i < changes.back().made; ++i) {
        const auto& o = made[i];
        EXPECT_NE(o.className, "RunawayMan");
        if (auto* conveyer = o.as<game::RobotoConveyer1x1>()) {
            EXPECT_NE(conveyer->glide().toY, row0) << o.className;
        }
        if (auto* head = o.as<game::RobotoSnakeRingHead>()) {
            EXPECT_NE(head->settings().y, row0) << o.className;
        }
    }
    EXPECT_EQ(madeOf("RobotoConveyerTsunamiStone").size(), 1u) << "one conveyer for the phase";
    // Told to die by the beach's end and by the next phase's everyone-dies; row 0 released once.
    EXPECT_EQ(deaths, 2);
    // Slots kept by enemies that left the view alive stay taken.
    const auto& begun = changes[start - 1].slots;
    const auto& after = changes.back().slots;
    // Each column loses the conveyer's one count. Column 1 also has the one added by hand: from 1
    // it went to 2 and must end at 1, where a second release would leave 0.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(after[c][0], begun[c][0] - 1 + (c == 1 ? 1 : 0)) << c;
}

// Snakes wind off screen and the runaway villain flees: both leave the game alive. Their slots must come
// free all the same, or the grid fills with nothing and what needs row 0 never comes again.
TEST_F(SurvivalRunTest, OverTenMinutesNoSlotIsHeldByAnOccupantThatDiedOrLeft) {
    auto& l = survival(1000);
    listen(l);
    int checked = 0;
    while (seconds() < 600) {
        step();
        // The grid is built afresh from the holders after each frame and compared as a whole, so
        // both a count without a holder and a holder without its count show up.
        LevelInfinityRun::Grid held{};
        for (const auto& h : l.slotHolders()) {
            // Checked after every step: the level has to drop a holder in the same frame in which
            // its occupant dies or leaves.
            const auto* occupant = h.occupant.get();
            ASSERT_TRUE(occupant && !occupant->killed()) << "a holder gone or dead at " << seconds() << " s";
            // Slots outside the grid are ignored by the level as well, and would index past the
            // array here.
            for (const auto& s : h.slots)
                if (s.x >= 0 && s.x < 5 && s.y >= 0 && s.y < 4)
                    ++held[static_cast<std::size_t>(s.x)][static_cast<std::size_t>(s.y)];
        }
        ASSERT_EQ(held, l.screenStaySlots()) << "at " << seconds() << " s";
        ++checked;
    }
    // At 64 frames a second, 600 s make 38400 checks, above the 36000 asked for.
    EXPECT_GT(checked, 600 * 60);
    // Without snakes or runaway men the test would pass while proving little, so some must have
    // come.
    EXPECT_GE(madeOf("RunawayMan").size() + madeOf("RobotoSnakeRingHead").size(), 3u)
        << "snakes and the runaway villain came again and again";
}

}  // namespace
