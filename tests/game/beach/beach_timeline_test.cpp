// The beach's script read back from its built timeline, burst by burst, as its tables write it: delay, time
// from the burst's start, what each entry makes or calls, where, whether it holds the burst and its wave.
// Values drawn when the timeline is written are checked against their ranges, and the pairs that add up to
// a fixed time against that time.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/levels/beach/Level3.hpp"
#include "tests/game/beach/BeachFixture.hpp"

namespace {

using beachtest::addLines;
using beachtest::expectLines;
using beachtest::Line;
using beachtest::Span;

constexpr const char* RUNNER = "RobotoPizzaRunner";

// Reads the script without playing it: no frame runs, so a row is checked for when it fires and
// what it names, while what the call then does on the field is left to tests that play the burst.
class BeachTimeline : public beachtest::BeachFixture {
  protected:
    // Each call builds a new level and so draws the script's random values again. A test that
    // compares rows with values taken from other rows must therefore keep one view and read both
    // from it, as bursts 12 and 13 do.
    game::TimelineView view() { return game::Level::create<game::Level3>()->timeline(); }
};

// The other tests address bursts by index from 0, so burst 12 is index 11. A burst added or
// removed in the middle shifts every index after it.
TEST_F(BeachTimeline, TheChapterHasItsBurstsInPlayingOrder) {
    const auto v = view();
    ASSERT_EQ(v.bursts(), 15u);
}

TEST_F(BeachTimeline, Burst1OpensWithRockGatesEdgeHolesAndStoppedPizzasInAWave) {
    const Span left(0, 0.1), right(0.9, 1.0);
    const auto hole = [](Span delay, Span at, Span x) { return Line{delay, at, "createHole", x}; };
    // The pizzas belong to wave 1 but do not hold the burst. Their fixed delay follows a drawn
    // hole, so they inherit its spread: a hole at 5.5 s puts the pair at 6.3 s. The second pair
    // comes at 10 s at the latest, which is when waveStart fires, and its rows stand before that
    // one, so all four are made before the wave starts.
    const auto pizza = [](Span delay, Span at, double x) {
        return Line{delay, at, "createPizzaStoppedWithWave", x, -20, false, 1};
    };
    expectLines(view(), 0,
                {{0, 0, "showLevelTitle", 0, 0},
                 {0, 0, "screenFadeOut", 0},
                 {0, 0, "music", 0, 0},
                 {0, 0, "cameraSetVelocity", 0, 0},
                 {0.5, 0.5, "fleeingDudes", 0, 0},
                 {0.5, 1.0, "createStone", 0.3},
                 {0, 1.0, "createStone", 0.7},
                 hole({0, 1.2}, {1.0, 2.2}, left),
                 hole({0, 1.2}, 2.2, right),
                 {1, 3.2, "createStone", 0.3},
                 {0, 3.2, "createStone", 0.7},
                 hole({0, 1.2}, {3.2, 4.4}, left),
                 {0, {3.2, 4.4}, "createButton TapRed", 0.5},
                 hole({0, 1.2}, 4.4, right),
                 {1, 5.4, "createStone", 0.3},
                 {0, 5.4, "createStone", 0.7},
                 hole({0, 0.4}, {5.4, 5.8}, left),
                 pizza(0.8, {6.2, 6.6}, 0.3),
                 pizza(0, {6.2, 6.6}, 0.7),
                 hole({0, 0.4}, 6.6, right),
                 {1, 7.6, "createStone", 0.3},
                 {0, 7.6, "createStone", 0.7},
                 hole({0, 1.2}, {7.6, 8.8}, left),
                 {0, {7.6, 8.8}, "createButton TapGreen", 0.5},
                 hole({0, 1.2}, 8.8, right),
                 hole({0, 0.6}, {8.8, 9.4}, left),
                 pizza(0.6, {9.4, 10}, 0.3),
                 pizza(0, {9.4, 10}, 0.7),
                 hole({0, 0.6}, 10, right),
                 {0, 10, "waveStart", 0, 0, false, 1},
                 {1, 11, "createStone", 0.3},
                 {0, 11, "createStone", 0.7}});
}

TEST_F(BeachTimeline, Burst2RunnersCatapultsAndTheSnakePair) {
    // Rows are in firing order and each delay counts from the row before, so a changed delay moves
    // everything after it.
    std::vector<Line> t = {
        {0, 0, "cameraSetVelocity", 0, 0}, {1, 1, "cameraMove", 0, 0}, {0, 1, "createHole", 0.5, -160}};
    // A pause of 0.5 s first: the first lines come at 2.5 and 3.5 s.
    addLines(t, RUNNER, 2, 1, {0.25, 0.75}, 1.5);
    t.push_back({0, 3.5, "RobotoCatapult", 0.5, -20, true});
    addLines(t, RUNNER, 4, 1, {0.25, 0.75});
    t.push_back({0, 7.5, "snakePair", 0, 0, true});
    addLines(t, RUNNER, 6, 1, {0.25, 0.75});
    t.push_back({0, 13.5, "RobotoCatapult", 0.5, -20, true});
    addLines(t, RUNNER, 2, 1, {0.25, 0.75});
    // A time is kept as a span even when it is fixed, so its low end is read here. This total
    // guards the hand-written table itself: 1 + 1.5 + 1 + 4 + 6 + 2 = 15.5 s.
    EXPECT_EQ(t.back().at.lo, 15.5);
    expectLines(view(), 1, t);
}

// The two convoys differ only in the second one's 1 s delay after the camera stops; both hold
// their burst.
TEST_F(BeachTimeline, Bursts3And14AreAltarConvoys) {
    const auto v = view();
    expectLines(v, 2, {{0, 0, "cameraStop", 0, 0}, {0, 0, "altarConvoy", 0.5, 120, true}});
    expectLines(v, 13, {{0, 0, "cameraStop", 0, 0}, {1, 1, "altarConvoy", 0.5, 120, true}});
}

TEST_F(BeachTimeline, Burst4TheFirstTsunamiStoneAndRunnerLines) {
    std::vector<Line> t = {{0, 0, "cameraMove", 0, 0}, {0, 0, "TsunamiStone", 0.5, -140}};
    // Four lines of four runners come at 2.5 to 5.5 s, and one line of four pizzas closes the
    // burst at 6.5 s. These 20 are all that holds it, since the stone does not.
    addLines(t, RUNNER, 4, 1, {0.15, 0.35, 0.65, 0.85}, 2.5);
    addLines(t, "RobotoPizza", 1, 1, {0.15, 0.35, 0.65, 0.85});
    EXPECT_EQ(t.back().at.lo, 6.5);
    expectLines(view(), 3, t);
}

TEST_F(BeachTimeline, Burst5TheInterlude) {
    std::vector<Line> t = {{0, 0, "cameraMove", 0, 0},
                           {2, 2, "cameraMove", 0, 0},
                           {0, 2, "createHole", 0.22, -140},
                           {0, 2, "createHole", 0.75, -130},
                           {2, 4, "SuicideRoboto", 0.5, -20, true},
                           {0.2, 4.2, "SuicideRoboto", 0.1, -20, true},
                           {0.2, 4.4, "SuicideRoboto", 0.9, -20, true},
                           {2, 6.4, "LaseRoboto", 0.25, -20, true},
                           {0, 6.4, "LaseRoboto", 0.75, -20, true}};
    // Ten sniffers enter in the same instant as the two lasers, in two rows 10 px apart. The outer
    // loop is over y, so the whole front row is written before the back one; the rows are compared
    // in that order.
    for (double y : {-20, -30})
        for (double x : {0.1, 0.3, 0.5, 0.7, 0.9}) t.push_back({0, 6.4, "RobotoSniffer", x, y, true});
    addLines(t, RUNNER, 4, 1, {0.4, 0.6});
    EXPECT_EQ(t.back().at.lo, 10.4);
    expectLines(view(), 4, t);
}

TEST_F(BeachTimeline, Burst6AStoneBetweenTwoHolesAndRunnersDownTheirColumns) {
    std::vector<Line> t = {{0, 0, "cameraMove", 0, 0},
                           {0, 0, "TsunamiStone", 0.5, -140},
                           {0, 0, "createHole", 0.25, -140},
                           {0, 0, "createHole", 0.75, -140}};
    // Three groups that grow while their gaps shrink. The last argument is the pause before a
    // group's first line, counted from the previous group's last: 2.8, 3.6, 4.4, then 4.4 + 3.7 =
    // 8.1 s.
    addLines(t, RUNNER, 3, 0.8, {0.25, 0.75}, 2.8);
    addLines(t, RUNNER, 4, 0.7, {0.25, 0.75}, 3.7);
    addLines(t, RUNNER, 5, 0.6, {0.25, 0.75}, 3.6);
    // Index 4 is the first runner after the four opening rows, and index 10 opens the second
    // group, as the first one adds 3 lines of 2 runners. The times are sums of tenths, hence the
    // tolerance.
    EXPECT_NEAR(t[4].at.lo, 2.8, 1e-9);
    EXPECT_NEAR(t[10].at.lo, 8.1, 1e-9);
    EXPECT_NEAR(t.back().at.lo, 16.2, 1e-9);
    expectLines(view(), 5, t);
}

TEST_F(BeachTimeline, Burst7AConvoyOfThreeThenPizzaAndCatapultConveyers) {
    const Span catapultX(0.4, 0.6);
    // Here y is the place on the screen the conveyer travels to, not where it enters. The places
    // step from 140 to 40 px, so later conveyers stop higher up.
    const auto conveyer = [](double delay, double at, double x, double y) {
        return Line{delay, at, "makeNewPizzaConveyer", x, y, true};
    };
    const auto catapult = [&](double delay, double at) {
        return Line{delay, at, "RobotoCatapult", catapultX, -20, true};
    };
    // Three entries share 12 s: the catapult carries the 2 s delay and the two conveyers after it
    // have none, so swapping them would change the delays though not the times.
    expectLines(view(), 6,
                {{0, 0, "cameraStop", 0, 0},
                 {1, 1, "altarConvoy", 0.5, 80, true},
                 {0, 1, "cameraSetVelocity", 0, 0},
                 conveyer(2, 3, 0.3, 140),
                 conveyer(2, 5, 0.7, 120),
                 catapult(1, 6),
                 conveyer(1, 7, 0.3, 100),
                 conveyer(2, 9, 0.7, 80),
                 catapult(1, 10),
                 catapult(2, 12),
                 conveyer(0, 12, 0.3, 60),
                 conveyer(0, 12, 0.7, 40),
                 catapult(2, 14),
                 {1, 15, "dualCatapultConveyer", 0, 0, true}});
}

TEST_F(BeachTimeline, Burst8TheComboChallenge) {
    // The challenge starts at 1.5 s, a second before the first runners, and does not hold the
    // burst itself.
    std::vector<Line> t = {
        {0, 0, "cameraMove", 0, 0}, {0, 0, "TsunamiStone", 0.5, -140}, {1.5, 1.5, "challenge", 0, 0}};
    addLines(t, RUNNER, 2, 1, {0.25, 0.75});
    t.push_back({0, 3.5, "snakesDown", 0, 0, true});
    addLines(t, RUNNER, 6, 1, {0.25, 0.75});
    addLines(t, "RobotoPizza", 1, 1, {0.25, 0.75});
    EXPECT_EQ(t.back().at.lo, 10.5);
    expectLines(view(), 7, t);
}

TEST_F(BeachTimeline, Bursts9And10BringTheFirstWhales) {
    const auto v = view();
    std::vector<Line> t9 = {{1, 1, "cameraMove", 0, 0},
                            {0, 1, "stonesAroundHole", 0.5, -170},
                            {0, 1, "RobotoWhale", 1.3, -120, true}};
    // The runners start 1.15 s after the whale and then come every 0.65 s: 2.15 + 4 × 0.65 = 4.75
    // s.
    addLines(t9, RUNNER, 5, 0.65, {0.5}, 1.15);
    EXPECT_NEAR(t9.back().at.lo, 4.75, 1e-9);
    expectLines(v, 8, t9);

    std::vector<Line> t10 = {{0, 0, "RobotoWhale", 1.3, 120, true},
                             {0, 0, "createLaserobotoPairDuo", 0, 0, true},
                             {1.5, 1.5, "createLaserobotoPair", 0, 0, true},
                             {0, 1.5, "VFXWarning", 0.5, 30}};
    addLines(t10, RUNNER, 8, 0.65, {0.5});
    t10.push_back({1, 7.7, "RobotoCatapult", 0.5, -20, true});
    // The catapult is the last row, so the last runner is the one before it: 1.5 + 8 × 0.65 = 6.7
    // s.
    EXPECT_NEAR(t10[t10.size() - 2].at.lo, 6.7, 1e-9);
    expectLines(v, 9, t10);
}

TEST_F(BeachTimeline, Burst11TheWhalesRoadInFourSegmentsAndACopterWave) {
    const auto copter = [](double delay, double at) {
        return Line{delay, at, "Robotocopter", 0, -20, false, 2};
    };
    // A segment is a single row here because its objects are only made when it fires. The copters
    // form wave 2 without holding the burst, and the wave starts in the same instant as the fifth.
    // Segment 3 is the one segment that does not hold.
    expectLines(view(), 10,
                {{0, 0, "cameraSetVelocity", 0, 0},
                 {0, 0, "roadSegment1", 0, -20, true},
                 copter(5, 5),
                 copter(0.7, 5.7),
                 copter(0.7, 6.4),
                 copter(0.7, 7.1),
                 copter(0.7, 7.8),
                 {0, 7.8, "waveStart", 0, 0, false, 2},
                 {3, 10.8, "roadSegment2", 0, -20, true},
                 {8, 18.8, "roadSegment3", 0, -20, false},
                 {5, 23.8, "roadSegment4", 0, -20, true}});
}

TEST_F(BeachTimeline, Burst12TheHideChallengeHolesRunnersAndTheConveyerStone) {
    const auto v = view();
    const auto& rows = v.burst(11);
    // The fixed indices below rest on this count: holes at 2 to 6, the drawn runners at 21 to 40
    // and the explosion at 41.
    ASSERT_EQ(rows.size(), 2u + 5 + 1 + 5 + 5 + 3 + 20 + 1) << "burst reads many rows";
    // The five holes stand in the five columns in an order where no column keeps its place; the first
    // runners come down the same columns in the same order.
    std::vector<double> holeX;
    for (int i = 0; i < 5; ++i) {
        const auto& row = rows[2 + i];
        EXPECT_EQ(row.what, "HideoutHole");
        EXPECT_TRUE(row.holdsBurst);
        EXPECT_NEAR(row.at, 2 + i, 1e-9);
        holeX.push_back(row.xRatio);
        // Turns the ratio back into a column number: 0.5 gives (0.5 - 0.1) / 0.2 = 2, which may be
        // any hole but the third.
        EXPECT_NE(std::lround((row.xRatio - 0.1) / 0.2), i) << "the column kept its place";
    }
    // Five different ratios mean that no column is used twice.
    EXPECT_EQ(std::set<double>(holeX.begin(), holeX.end()).size(), 5u);

    std::vector<Line> head = {{0, 0, "cameraSetVelocity", 0, 0}, {1, 1, "challenge", 0, 0}};
    for (int i = 0; i < 5; ++i) head.push_back({1, 2.0 + i, "HideoutHole", holeX[i], -20, true});
    head.push_back({1, 7, "cameraSetVelocity", 0, 0});
    // The columns read from the holes are reused, which ties each runner to the hole of the same
    // turn.
    for (int i = 0; i < 5; ++i) head.push_back({i == 0 ? 2.0 : 1.0, 9.0 + i, RUNNER, holeX[i], -20, true});
    addLines(head, RUNNER, 1, 1, {0.1, 0.3, 0.5, 0.7, 0.9});
    head.push_back({4, 18, "cameraMove", 0, 0});
    head.push_back({0, 18, "challengeHoles", 0, 0});
    head.push_back({1, 19, "conveyerStone", 0, 0});
    // Ten runners 0.5 to 1.5 s apart, ten more 0.5 to 1 s apart, each in a column drawn when written.
    double lo = 19.75, hi = 19.75;
    // Each gap adds to the uncertainty of all later times, so the window widens: the first runner
    // comes at 20.25 to 21.25 s, the twentieth at 29.75 to 44.75 s. The starting 19.75 is the
    // stone's 19 s plus an extra 0.75 s, which the first delay also contains.
    for (int i = 0; i < 20; ++i) {
        const double gapHi = i < 10 ? 1.5 : 1.0;
        lo += 0.5;
        hi += gapHi;
        head.push_back(
            {{i == 0 ? 1.25 : 0.5, i == 0 ? 2.25 : gapHi}, {lo, hi}, RUNNER, {0.1, 0.9}, -20, true});
    }
    head.push_back({4, {lo + 4, hi + 4}, "explodeHiddenGuests", 0, 0});
    expectLines(v, 11, head);
    // The table above only bounds these ratios to 0.1 to 0.9; this checks that each one is exactly
    // on a column.
    for (std::size_t i = 21; i < 41; ++i) {
        const double column = (rows[i].xRatio - 0.1) / 0.2;
        EXPECT_NEAR(column, std::round(column), 1e-9) << "a runner off the columns: " << rows[i].text();
    }
    // The five holes hold the burst too, so only runners are counted: 5 + 5 + 20.
    int held = 0;
    for (const auto& row : rows) held += row.holdsBurst && row.what == RUNNER;
    EXPECT_EQ(held, 30) << "the runners of the table";
}

TEST_F(BeachTimeline, Burst13TheUpwardRoadOfRandomObstacles) {
    const auto v = view();
    const auto& rows = v.burst(12);
    ASSERT_GE(rows.size(), 2u + 28 + 2);
    EXPECT_EQ(rows[0].text(), "0 | 0 | cameraSetVelocity | 0, 0 | -");
    // Each obstacle as its r chose it: two runners, a rock, a free catapult or a free whale (and a pause of
    // 0.5 s after it); the altar trio after the 15th and the snake pair after the 18th. A pause waits in
    // the next entry's delay.
    int obstacles = 0;
    // Pause still owed to the next row. It starts at 2 s, is replaced after each obstacle, and is
    // added to that row's own range: a rock after a whale waits 0.5 + 0.75 = 1.25 s.
    double pause = 2;
    const auto delayIn = [&pause](const game::TimelineView::Row& row, double lo, double hi) {
        return row.delay >= pause + lo - 1e-9 && row.delay <= pause + hi + 1e-9;
    };
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const std::string where = row.text();
        double next = 0;
        // The trio and the snakes are not obstacles and leave the count alone, so the count shows
        // how many obstacles came before them. The trio also leaves a pause of 1 s behind it.
        if (row.what == "altarTrio") {
            EXPECT_EQ(obstacles, 15) << where;
            EXPECT_TRUE(delayIn(row, 1.75, 1.75)) << where;
            EXPECT_NEAR(row.y, 120, 1e-9);
            EXPECT_TRUE(row.holdsBurst);
            next = 1;
        } else if (row.what == "snakePair") {
            EXPECT_EQ(obstacles, 18) << where;
            EXPECT_TRUE(delayIn(row, 0, 0)) << where;
            EXPECT_TRUE(row.holdsBurst);
        } else if (row.what == RUNNER) {
            ASSERT_LT(i + 1, rows.size());
            // Takes the second runner of the pair along with the first, so that two rows count as
            // one obstacle. The first comes on the right side and the second on the left in the
            // same instant.
            const auto& second = rows[++i];
            EXPECT_TRUE(delayIn(row, 0.75, 1)) << where;
            EXPECT_TRUE(row.xRatio >= 0.6 && row.xRatio < 0.9) << where;
            EXPECT_EQ(second.what, RUNNER);
            EXPECT_EQ(second.delay, 0);
            EXPECT_TRUE(second.xRatio >= 0.1 && second.xRatio < 0.4) << second.text();
            EXPECT_TRUE(row.holdsBurst && second.holdsBurst);
            ++obstacles;
        } else if (row.what == "AdornRock" || row.what == "RobotoCatapult") {
            EXPECT_TRUE(delayIn(row, 0.75, 0.75)) << where;
            EXPECT_TRUE(row.xRatio >= 0.1 && row.xRatio < 0.9) << where;
            EXPECT_FALSE(row.holdsBurst) << where;
            ++obstacles;
        } else if (row.what == "RobotoWhale") {
            // The free whales, like the rocks and catapults, do not hold the burst; only the
            // runners, the trio and the snakes do.
            EXPECT_TRUE(delayIn(row, 1, 1)) << where;
            EXPECT_NEAR(row.xRatio, 1.3, 1e-9);
            EXPECT_FALSE(row.holdsBurst) << where;
            ++obstacles;
            next = 0.5;
        } else {
            ADD_FAILURE() << "not an obstacle: " << where;
        }
        pause = next;
    }
    EXPECT_EQ(obstacles, 28);
}

TEST_F(BeachTimeline, Burst15FadesTheMusicKillsTheConveyerStoneAndClimbsToTheCrab) {
    // The boss's 4 s delay has to match the length of the camera's climb, so that the boss is
    // built as the camera comes to rest.
    expectLines(view(), 14,
                {{0, 0, "musicFadeOut", 0, 0},
                 {0, 0, "killConveyerStone", 0, 0},
                 {0, 0, "cameraMove", 0, 0},
                 {4, 4, "boss", 0.5, -20, true}});
}

TEST_F(BeachTimeline, ValuesDrawnWhenWrittenAreFixedForTheRunAndFollowTheSeed) {
    // The generator is shared, so it is seeded directly before each view; a draw in between would
    // shift the values of the script.
    eng::seedRandom(11);
    const auto a = view();
    eng::seedRandom(11);
    const auto b = view();
    eng::seedRandom(12);
    const auto c = view();
    bool differs = false;
    // Equal seeds must agree in every burst, while another seed needs to differ in only one, as
    // several bursts hold no drawn value.
    for (std::size_t burst = 0; burst < a.bursts(); ++burst) {
        EXPECT_EQ(a.lines(burst), b.lines(burst)) << "burst " << burst;
        differs = differs || a.lines(burst) != c.lines(burst);
    }
    EXPECT_TRUE(differs) << "another seed writes another beach";
}

}  // namespace
