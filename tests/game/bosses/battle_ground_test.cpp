// The hand's arena: its ten ground sets, their moves at each earthquake, the floating platforms from the
// fourth, the tap-weapon gifts until the fifth and the wave after it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "game/CameraDirector.hpp"
#include "game/GlobalSignals.hpp"
#include "game/enemies/bosses/hand/BattleGround.hpp"
#include "game/enemies/generators/GroundGenerator.hpp"
#include "game/objects/grounds/GroundSet.hpp"
#include "game/objects/grounds/SafeGround.hpp"
#include "tests/game/bosses/BossFixture.hpp"

namespace {

using game::BattleGround;
using Set = BattleGround::Set;

// Drives a BattleGround through its stages by dispatching the earthquake signal, then reads back
// the places of its sets, its generators and the sets floating across. A stage begins inside the
// dispatch itself, so stage() can be read at once, while moves and timers need frames from run or
// runFor. The tests go from the arena at rest, through the offsets of the five stages, to the
// lanes and gifts of the last two.
class Arena : public bosstest::BossFixture {
  protected:
    void SetUp() override {
        // The base goes first because it starts the state whose camera director is asked for the
        // height here.
        BossFixture::SetUp();
        top = state->cameraDirector().y();
        arena = BattleGround::make(top);
    }
    void quake() { state->globalSignals()->earthquakeLikeEvent.dispatch(); }
    /// The origin of a set, relative to the arena's starting origin (80, top).
    std::pair<double, double> offset(Set s) const {
        const auto& set = arena->set(s);
        // A set starts at x 80, so one standing at (80, top - 15) gives {0, -15}, the form used in
        // the table of stages.
        return {set->x() - 80, set->y() - top};
    }
    double top = 0;
    std::shared_ptr<BattleGround> arena;
};

// Columns are compared with the tiles' x as they stand, not as distances from the set's origin at
// 80; only the rows are added to top.
TEST_F(Arena, ItsTenSetsTileTheWholeViewFromItsTopLine) {
    struct Case {
        Set set;
        std::vector<double> xs;
        std::vector<double> rows;
    };
    const std::vector<double> upper = {0, 30, 60, 90, 120, 150};
    for (const auto& c : {
             Case{Set::Engs, {35, 65, 95, 125}, {0, 30, 60, 90}},
             Case{Set::Ulgs, {35, 65}, {120, 150}},
             Case{Set::Urgs, {95, 125}, {120, 150}},
             Case{Set::Dlgs, {20, 50}, {180, 210, 240}},
             Case{Set::Dcgs, {80}, {180, 210, 240}},
             Case{Set::Drgs, {110, 140}, {180, 210, 240}},
             Case{Set::Ags, {5}, upper},
             Case{Set::Bgs, {-10}, {180, 210, 240}},
             Case{Set::Cgs, {155}, upper},
             Case{Set::Dgs, {170}, {180, 210, 240}},
         }) {
        SCOPED_TRACE(static_cast<int>(c.set));
        const auto& set = arena->set(c.set);
        ASSERT_TRUE(set);
        EXPECT_EQ(std::pair(set->x(), set->y()), std::pair(80.0, top));
        // The length is asserted before the loops so that no index below runs past the end of the
        // set.
        ASSERT_EQ(set->length(), static_cast<int>(c.xs.size() * c.rows.size()));
        for (std::size_t col = 0; col < c.xs.size(); ++col)
            for (std::size_t row = 0; row < c.rows.size(); ++row) {
                // With the two columns and three rows of Dlgs, index 4 is column 1, row 1, the
                // tile at (50, top + 210).
                const auto tile = set->at(col * c.rows.size() + row);  // column by column
                ASSERT_TRUE(tile);
                EXPECT_EQ(std::pair(tile->x(), tile->y()), std::pair(c.xs[col], top + c.rows[row]));
            }
    }
    EXPECT_EQ(arena->stage(), 0);
    EXPECT_FALSE((state->first<BattleGround>() == arena)) << "not in the gameplay before its fourth stage";
}

// The table holds whole offsets, not steps: Dcgs stands at 20, 30, 80 and then 100 below its
// start, so its moves are 20, 10, 50 and 20 px.
TEST_F(Arena, EachEarthquakeRunsTheNextStageMovingSetsToOffsetsFromTheStartingOrigin) {
    using Offsets = std::map<Set, std::pair<double, double>>;
    // The places after each stage (a set not named keeps its last place).
    const std::vector<Offsets> after = {
        {{Set::Engs, {0, -15}},
         {Set::Ulgs, {0, 5}},
         {Set::Urgs, {0, 5}},
         {Set::Dcgs, {0, 20}},
         {Set::Dlgs, {-15, 20}},
         {Set::Drgs, {15, 20}},
         {Set::Ags, {-30, -30}},
         {Set::Bgs, {-30, 30}},
         {Set::Cgs, {30, -30}},
         {Set::Dgs, {30, 30}}},
        {},  // the second stage moves nothing
        {{Set::Ulgs, {-30, 50}},
         {Set::Urgs, {30, 50}},
         {Set::Dcgs, {0, 30}},
         {Set::Dlgs, {-20, 70}},
         {Set::Drgs, {20, 70}}},
        {{Set::Ulgs, {-100, 50}},
         {Set::Urgs, {100, 50}},
         {Set::Dcgs, {0, 80}},
         {Set::Dlgs, {0, 100}},
         {Set::Drgs, {0, 100}}},
        {{Set::Dcgs, {0, 100}}},
    };
    // Only a weak hold: the arena lives on its listener until the gameplay takes it.
    std::weak_ptr<BattleGround> weak = arena;
    // Dropping the fixture's own pointer leaves the arena to its other owners, so the expiry check
    // at the head of each round shows that something else keeps it alive.
    arena.reset();
    Offsets expected;
    for (Set s : {Set::Engs, Set::Ulgs, Set::Urgs, Set::Dlgs, Set::Dcgs, Set::Drgs, Set::Ags, Set::Bgs,
                  Set::Cgs, Set::Dgs})
        expected[s] = {0, 0};
    for (std::size_t stage = 0; stage < after.size(); ++stage) {
        SCOPED_TRACE(stage + 1);
        ASSERT_FALSE(weak.expired());
        arena = weak.lock();
        quake();
        EXPECT_EQ(arena->stage(), static_cast<int>(stage + 1));
        runFor(1);
        for (const auto& [s, o] : after[stage])
            if (o != expected[s]) {
                // An entry equal to the last place would not move, so the half-way check is made
                // just for sets with a new target.
                EXPECT_NE(offset(s), o) << "a 2 s move is half way at 1 s";
            }
        // Together with the first second this makes 2.1 s, past the end of the 2 s move, so the
        // final offsets can be compared exactly.
        runFor(1.1);
        for (const auto& [s, o] : after[stage]) expected[s] = o;
        // All ten sets are compared, not just those the stage names, which catches a set that
        // moved when it should have stayed.
        for (const auto& [s, o] : expected) EXPECT_EQ(offset(s), o) << static_cast<int>(s);
        arena.reset();
    }
    arena = weak.lock();
    quake();  // there is no sixth stage
    EXPECT_EQ(arena->stage(), 5);
}

TEST_F(Arena, FromTheFourthPairsFloatAcrossGiftsComeEveryFiveSecondsUntilTheFifthThenAWave) {
    // No frame runs between the four dispatches, so the timers checked below start together with
    // the fourth stage.
    for (int i = 0; i < 4; ++i) quake();
    EXPECT_TRUE((state->first<BattleGround>() == arena));
    EXPECT_EQ(arena->tapCount(), 5);
    ASSERT_TRUE(arena->generatorTop());
    EXPECT_FALSE(arena->generatorBottom()) << "the bottom lane comes 1.5 s later";
    // The extra 1/32 s carries the clock just past the 1.5 s mark, so the check does not hang on
    // the exact frame.
    runFor(1.5 + 1.0 / 32);
    ASSERT_TRUE(arena->generatorBottom());
    // The first top pair comes 3 s after the fourth stage, just left of the view at screen y 144.
    runFor(1.5);
    // About 3.03 s have passed since the fourth stage, so the first set has drifted by a pixel at
    // most, which the tolerance on x below allows for.
    ASSERT_EQ(arena->groundsFalling().size(), 1u);
    const auto first = arena->groundsFalling()[0];
    EXPECT_NEAR(first->x() - state->cameraPosition().x, -32, 1);
    EXPECT_NEAR(first->y() - state->cameraPosition().y, 144, 1e-9);
    const double x0 = first->x();
    runFor(1);
    EXPECT_NEAR(first->x() - x0, 30, 0.5) << "30 px a second to the right";

    // A gift every 5 s: one tap weapon queued on one of the two generators each time.
    auto queued = [&] {
        // The two queues are added up because a gift may land on either generator.
        return arena->generatorTop()->nextButtons.size() + arena->generatorBottom()->nextButtons.size();
    };
    const auto made = [&] { return arena->groundsFalling().size(); };
    std::size_t gifts = 0;
    // These 648 frames run from about 4.03 s to 14.16 s after the fourth stage, a window with the
    // gifts at 5 and 10 s in it but not one at 15 s.
    for (int i = 0; i < 2 * 64 * 5 + 8; ++i) {
        const auto q = queued();
        run(1);
        // Only a rise counts, since the sum can also fall when a generator uses up a queued
        // button.
        if (queued() > q) ++gifts;
    }
    EXPECT_EQ(gifts, 2u) << "at 5 and 10 s";
    EXPECT_GE(made(), 5u);

    quake();
    EXPECT_TRUE(arena->crazy());
    gifts = 0;
    // Twelve seconds would hold at least two gifts at the old pace, so a count of zero means that
    // they have stopped.
    for (int i = 0; i < 64 * 12; ++i) {
        const auto q = queued();
        run(1);
        if (queued() > q) ++gifts;
    }
    EXPECT_EQ(gifts, 0u) << "no gift after the fifth stage";
    // Without this check an empty list would let both loops below pass with nothing compared.
    ASSERT_FALSE(arena->groundsFalling().empty());
    for (const auto& s : arena->groundsFalling())
        if (s->x() > state->cameraPosition().x - 31) {  // moved at least once since it was made
            // The wave swings 30 px about top + 170 and repeats every 160 px, so sets 80 px apart
            // sit on opposite sides of the middle. One frame's phase step is taken off because the
            // number read here is already a step ahead of the one the sets were placed with.
            EXPECT_NEAR(s->y(),
                        top + 170 +
                            30 * std::sin(arena->crazyLocoNumber() - DT * std::numbers::pi / 2 +
                                          s->x() * std::numbers::pi / 80),
                        1e-9)
                << "both lanes ride one wave";
        }
    // A set may cross 200 in its last move before it is dropped, so one frame's travel at 30 px a
    // second is allowed beyond it.
    for (const auto& s : arena->groundsFalling()) EXPECT_LE(s->x(), 200 + 30 * DT) << "gone past 200";
}

}  // namespace
