// The Ruins' twenty bursts read back from the built timeline and compared with the chapter's tables: delay,
// time, what each entry makes or calls, where it fires, whether it holds the burst and its wave.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/levels/Wave.hpp"
#include "game/levels/ruins/Level1.hpp"
#include "tests/game/levels/LevelFixture.hpp"
#include "tests/support/TimelineTable.hpp"

namespace {

using testsupport::expectBurst;
using testsupport::TableLine;

/// A table line with its place: delay, time, what, x ratio, y, held, wave number (0: none).
TableLine line(double delay, double at, std::string what, double x, double y, bool holds, int wave = 0) {
    // The arguments follow the order of the chapter's tables, while TableLine stores the hold flag
    // and the wave before the place. Filling the struct here keeps that difference out of the
    // tables below.
    return {delay, at, std::move(what), holds, wave, x, y};
}
/// A class entry at y -20 that holds the burst.
TableLine made(double delay, double at, std::string what, double x, int wave = 0) {
    // Entries that need another height, or that do not hold their burst, go through line()
    // instead.
    return line(delay, at, std::move(what), x, -20, true, wave);
}
/// A function entry at its default place (0, -20).
TableLine call(double delay, double at, std::string what, bool holds = false, int wave = 0) {
    // Calls leave the burst free to end unless `holds` is passed. The wave comes after that flag,
    // so a call with a wave has to spell the flag out.
    return line(delay, at, std::move(what), 0, -20, holds, wave);
}
/// An operation of the level (camera, powers, title, challenge, wave start), placed at (0, 0).
TableLine op(double delay, double at, std::string what, int wave = 0) {
    return line(delay, at, std::move(what), 0, 0, false, wave);
}
/// Copters made by the copter operation, `count` of them `gap` apart, the first after `delay`.
void copters(std::vector<TableLine>& t, double delay, double& at, double gap, int count, int wave) {
    // `at` is the caller's running clock, passed by reference and left at the last copter's time,
    // so the next row can be placed from it. With at = 8.5, delay 4, gap 0.3 and count 5 the
    // copters come at 12.5, 12.8, 13.1, 13.4 and 13.7. They do not hold the burst.
    for (int i = 0; i < count; ++i) {
        const double d = i == 0 ? delay : gap;
        at += d;
        t.push_back(call(d, at, "Robotocopter", false, wave));
    }
}

// These tests create the level and read its timeline without playing it, so the times compared are
// the written ones, not moments measured in a run.
class RuinsTimeline : public leveltest::LevelFixture {
  protected:
    std::shared_ptr<game::Level1> build(std::uint64_t seed = 1) {
        // Seeding has to come before the level is created, because the bombs' x ratios are drawn
        // while the timeline is written. Seeded afterwards, a build would depend on whatever had
        // drawn before it.
        eng::seedRandom(seed);
        return game::Level::create<game::Level1>();
    }
};

TEST_F(RuinsTimeline, TheChapterFrameHasTwentyBurstsNoFadeNoBaseTitleAndTheRockMachine) {
    const auto level = build();
    EXPECT_EQ(level->timeline().bursts(), 20u);
    EXPECT_FALSE(level->appearWithHUD);
    EXPECT_FALSE(level->appearWithLevelTitle);
    EXPECT_FALSE(level->startWithFade);
    EXPECT_EQ(level->chapterTitle(), "Chapter 1");
    EXPECT_EQ(level->chapterSubtitle(), "Ruins of a Promise");
    EXPECT_EQ(level->bossClass.name(), "DaddyRockMachine");
    ASSERT_NE(level->theme, nullptr);
    EXPECT_EQ(level->standardHoldWeapon(), nullptr);
    EXPECT_EQ(level->standardTapWeapon(), nullptr);
}

TEST_F(RuinsTimeline, BurstsOneToFourTheAwakeningTheCrowdAndTheFirstFights) {
    // The pointer from build() lasts just for this statement; `view` is an object of its own that
    // the checks below go on reading.
    const auto view = build()->timeline();
    // Bursts are indexed from 0 in the view, so the chapter's burst 1 is index 0 and burst 20 is
    // index 19.
    expectBurst(
        view, 0,
        {op(0, 0, "cameraTarget"), line(0, 0, "Sarcophagus", 0.5, 470, true), call(0, 0, "awakening")});

    // Each row gives its delay after the row before and then the sum so far: 2, then 2 + 1 = 3, 3
    // + 1.75 = 4.75, 4.75 + 0.25 = 5 and 5 + 3.5 = 8.5. Changing one delay shifts the time of
    // every row after it in the burst.
    std::vector<TableLine> b2 = {call(0, 0, "quietIntro"),
                                 call(0, 0, "crowdScene"),
                                 op(2, 2, "cameraTarget"),
                                 op(1, 3, "killAllPowers"),
                                 call(1.75, 4.75, "hudAndMusic"),
                                 op(0.25, 5, "showLevelTitle"),
                                 line(3.5, 8.5, "pizzaRobots", 0, -30, true)};
    double at = 8.5;
    copters(b2, 4, at, 0.3, 5, 1);
    // The wave starts with no delay after its last copter, at 8.5 + 4 + 4 * 0.3 = 13.7.
    b2.push_back(op(0, 13.7, "waveStart", 1));
    expectBurst(view, 1, b2);

    expectBurst(view, 2,
                {line(1, 1, "pizzaChains", 0, -10, true, 2), op(0, 1, "waveStart", 2),
                 line(0.25, 1.25, "laserRobot", 0.5, -20, true)});
    expectBurst(view, 3, {line(1, 1, "altarTapBlue", 0, 0, true)});
}

TEST_F(RuinsTimeline, BurstsFiveToEightBrawnyRunnerWavesTheFirstChallengeAndAWeaponChoice) {
    const auto view = build()->timeline();
    std::vector<TableLine> b5 = {call(0, 0, "runningCrowd"), made(1.5, 1.5, "BrawnyRoboto", 0.5)};
    // The clock picks up at the brawny robot's time, so the seven copters come from 2 to 5 s and
    // the wave start falls on the last of them.
    double at = 1.5;
    copters(b5, 0.5, at, 0.5, 7, 3);
    b5.push_back(op(0, 5, "waveStart", 3));
    expectBurst(view, 4, b5);

    // Waves 3, 4 and 6 of the chapter are the view's 4, 5 and 7; its copter wave 5 is 6.
    const std::string R = "RobotoPizzaRunner";
    // Runners come in mirrored pairs: the left one carries the delay and the right one has 0, so
    // both appear together. Wave 4 returns in the rows at 7, 8, 12 and 13 s, after its own start
    // at 4.5 s, so a row's wave cannot be told from the latest start above it.
    std::vector<TableLine> b6 = {line(1.5, 1.5, "pizzaRobots", 0, -10, true),
                                 made(1, 2.5, R, 0.4, 4),
                                 made(0, 2.5, R, 0.6, 4),
                                 made(1, 3.5, R, 0.35, 4),
                                 made(0, 3.5, R, 0.65, 4),
                                 made(1, 4.5, R, 0.3, 4),
                                 made(0, 4.5, R, 0.7, 4),
                                 op(0, 4.5, "waveStart", 4),
                                 made(1.5, 6, R, 0.3, 5),
                                 made(0, 6, R, 0.7, 5),
                                 made(1, 7, R, 0.35, 4),
                                 made(0, 7, R, 0.65, 4),
                                 made(1, 8, R, 0.4, 4),
                                 made(0, 8, R, 0.6, 4),
                                 op(0, 8, "waveStart", 5)};
    at = 8;
    // The five copters run from 8.5 to 10.5 s, and the rows that follow count on from there.
    copters(b6, 0.5, at, 0.5, 5, 6);
    for (const auto& l :
         std::vector<TableLine>{op(0, 10.5, "waveStart", 6), made(0.5, 11, R, 0.3, 7), made(0, 11, R, 0.7, 7),
                                made(1, 12, R, 0.4, 4), made(0, 12, R, 0.6, 4), made(1, 13, R, 0.5, 4),
                                op(0, 13, "waveStart", 7)})
        b6.push_back(l);
    expectBurst(view, 5, b6);

    std::vector<TableLine> b7 = {op(2, 2, "challenge")};
    // This clock is set to 4, not to the challenge's 2 s, because the loop adds 0.8 before each
    // row. The first row then falls at 4.8 s, which is the 2.8 s delay after the challenge that
    // the loop gives it.
    at = 4;
    const std::vector<std::vector<double>> rows = {{0.15, 0.5, 0.85}, {0.15, 0.5, 0.85}, {0.325, 0.675},
                                                   {0.325, 0.675},    {0.15, 0.5, 0.85}, {0.15, 0.5, 0.85},
                                                   {0.325, 0.675},    {0.325, 0.675}};
    // Only the first runner of a row carries the delay; the others have 0 and appear beside it.
    // The eight rows run from 4.8 to 10.4 s.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        at += 0.8;
        for (std::size_t i = 0; i < rows[r].size(); ++i)
            b7.push_back(made(i == 0 ? (r == 0 ? 2.8 : 0.8) : 0, at, R, rows[r][i]));
    }
    // With a delay of 0 the first copter comes together with the last runners at 10.4 s, and the
    // fifth at 12.4 s, where the wave starts.
    copters(b7, 0, at, 0.5, 5, 8);
    b7.push_back(op(0, 12.4, "waveStart", 8));
    expectBurst(view, 6, b7);
    int runners = 0;
    // The runners are counted in the built timeline, not in the table above, so the challenge's
    // total is checked by itself: four rows of three and four of two make 20.
    for (const auto& row : view.burst(6)) runners += row.what == R ? 1 : 0;
    EXPECT_EQ(runners, 20);

    expectBurst(view, 7, {line(0, 0, "altarTapRedHoldYellow", 0, 0, true)});
}

TEST_F(RuinsTimeline, BurstsNineToTwelveBackToTheTopSniffersGeneratorsAndTwoTapWeapons) {
    const auto view = build()->timeline();
    const std::string S = "SuicideRoboto", R = "RobotoPizzaRunner", P = "RobotoPizza";
    // Fifteen robots hold burst 9: four bombs (the never-started wave 9), five runners, six pizza robots.
    expectBurst(view, 8,
                {op(0, 0, "cameraTarget"), op(0.5, 0.5, "killAllPowers"), made(1, 1.5, S, 0.5, 9),
                 made(1, 2.5, S, 0.3, 9), made(1, 3.5, S, 0.7, 9), made(0.4, 3.9, S, 0.5, 9),
                 made(1, 4.9, R, 0.4, 10), made(0, 4.9, R, 0.6, 10), made(1, 5.9, R, 0.4, 10),
                 made(0, 5.9, R, 0.6, 10), made(1, 6.9, R, 0.5, 10), op(0, 6.9, "waveStart", 10),
                 line(1, 7.9, P, 0.4, 0, true), line(0, 7.9, P, 0.6, 0, true), made(1, 8.9, P, 0.4),
                 made(0, 8.9, P, 0.6), made(0, 8.9, P, 0.2), made(0, 8.9, P, 0.8)});

    std::vector<TableLine> b10;
    // The order of the loops matters, since the rows are compared in timeline order: the five
    // places across at one height, then the next height up. All fifteen have time 0 and hold the
    // burst.
    for (double y : {-20.0, -30.0, -40.0})
        for (double x : {0.1, 0.3, 0.5, 0.7, 0.9}) b10.push_back(line(0, 0, "RobotoSniffer", x, y, true));
    expectBurst(view, 9, b10);

    // The two generators do not hold the burst; the robots listed after them do.
    expectBurst(view, 10,
                {line(0, 0, "generator", 0.15, -20, false), line(0, 0, "generator", 0.85, -20, false),
                 line(0.5, 0.5, "pizzaRobots", 0, -10, true), line(2, 2.5, "pizzaRobots", 0, -10, true),
                 line(2, 4.5, "laserRobot", 0.5, -20, true), made(2, 6.5, S, 0.7), made(1, 7.5, S, 0.3),
                 made(1, 8.5, S, 0.7), made(1, 9.5, S, 0.3)});
    expectBurst(view, 11, {line(2, 2, "altarTapYellowTapRed", 0, 0, true)});
}

TEST_F(RuinsTimeline, BurstsThirteenToSixteenButtonsBombsCoptersAndTheRunnerWaves) {
    const auto view = build()->timeline();
    const std::string S = "SuicideRoboto", R = "RobotoPizzaRunner", P = "RobotoPizza";
    // The five groups of buttons hold the burst and the four flights of sniffers do not. The last
    // group, at 15 s, comes without sniffers.
    expectBurst(
        view, 12,
        {op(0.5, 0.5, "challenge"), call(2.5, 3, "challengeButtons", true), call(0, 3, "sniffers"),
         call(3, 6, "challengeButtons", true), call(0, 6, "sniffers"), call(3, 9, "challengeButtons", true),
         call(0, 9, "sniffers"), call(3, 12, "challengeButtons", true), call(0, 12, "sniffers"),
         call(3, 15, "challengeButtons", true)});

    // The bomb wave is the view's 11, the copter pairs' waves 10 to 16 its 12 to 18.
    const auto A = [](double d, double at, int wave) { return call(d, at, "Robotocopter", false, wave); };
    // Each pair of copters is a wave of its own, and its start is mostly written after the next
    // robot, not right after the second copter: the pair at 3.3 and 3.6 s starts at 3.8 s. The six
    // bombs of wave 11 are spread from 3 to 9.2 s between the pairs, so that wave is the first to
    // appear and the last to start.
    expectBurst(view, 13,
                {made(2, 2, P, 0.1),
                 made(0, 2, P, 0.9),
                 made(1, 3, S, 0.2, 11),
                 A(0.3, 3.3, 12),
                 A(0.3, 3.6, 12),
                 made(0.2, 3.8, S, 0.4, 11),
                 op(0, 3.8, "waveStart", 12),
                 A(0.1, 3.9, 13),
                 A(0.3, 4.2, 13),
                 made(0.4, 4.6, R, 0.8),
                 op(0, 4.6, "waveStart", 13),
                 A(0.3, 4.9, 14),
                 A(0.3, 5.2, 14),
                 made(0.4, 5.6, R, 0.6),
                 op(0, 5.6, "waveStart", 14),
                 A(0.3, 5.9, 15),
                 A(0.3, 6.2, 15),
                 made(0.4, 6.6, S, 0.2, 11),
                 op(0, 6.6, "waveStart", 15),
                 A(0.3, 6.9, 16),
                 A(0.3, 7.2, 16),
                 made(0.4, 7.6, R, 0.3),
                 made(0.2, 7.8, S, 0.7, 11),
                 op(0, 7.8, "waveStart", 16),
                 A(0.3, 8.1, 17),
                 A(0.3, 8.4, 17),
                 made(0.4, 8.8, S, 0.8, 11),
                 made(0.4, 9.2, S, 0.5, 11),
                 op(0, 9.2, "waveStart", 17),
                 A(0.3, 9.5, 18),
                 A(0.3, 9.8, 18),
                 op(0, 9.8, "waveStart", 18),
                 op(0, 9.8, "waveStart", 11)});

    expectBurst(view, 14, {line(0, 0, "altarTapRedTapGreen", 0, 0, true)});

    std::vector<TableLine> b16 = {call(1, 1, "laserPair", true)};
    double at = 1;
    // `first` is the pause before a group's first pair; the later pairs follow 1 s apart. From 1 s
    // the groups run from 1.5 to 4.5, from 6.25 to 9.25 and from 11.25 to 14.25 s, with eight
    // runners in each.
    const struct {
        double first;
        double left, right;
        int wave;
    } groups[] = {{0.5, 0.4, 0.6, 19}, {1.75, 0.4, 0.6, 20}, {2, 0.35, 0.65, 21}};
    for (const auto& g : groups) {
        for (int i = 0; i < 4; ++i) {
            const double d = i == 0 ? g.first : 1;
            at += d;
            b16.push_back(made(d, at, R, g.left, g.wave));
            b16.push_back(made(0, at, R, g.right, g.wave));
        }
        // Written after the inner loop, the start shares the time of the group's last pair.
        b16.push_back(op(0, at, "waveStart", g.wave));
    }
    expectBurst(view, 15, b16);
}

TEST_F(RuinsTimeline, BurstsSeventeenToTwentyLasersTheLastCrowdTheCalmAndTheBoss) {
    const auto view = build()->timeline();
    const std::string S = "SuicideRoboto";
    // The bombs' x ratios are drawn: checked below, not here.
    const auto bomb = [&](double d, double at) { return TableLine{d, at, S, true, 22}; };
    expectBurst(view, 16,
                {line(0, 0, "laserPair", 0, 20, true), bomb(0.5, 0.5), bomb(1, 1.5),
                 line(2, 3.5, "laserPairDuo", 0, 0, true), bomb(1, 4.5),
                 line(0.5, 5, "aRobotopizza", 0.4, -20, true), bomb(1, 6), bomb(1, 7), bomb(1.5, 8.5),
                 line(0.5, 9, "aRobotopizza", 0.6, -20, true), op(0, 9, "waveStart", 22)});
    // The ratios 1.1 and -0.1 put the generators just beyond the right and left edges. The brawny
    // robot is the one entry here that holds the burst.
    expectBurst(view, 17,
                {op(0, 0, "cameraTarget"), op(0.25, 0.25, "killAllPowers"), call(1, 1.25, "runningCrowd"),
                 made(1.5, 2.75, "BrawnyRoboto", 0.5), line(0.25, 3, "generator", 1.1, 100, false),
                 line(0, 3, "generator", -0.1, 130, false)});
    // These five bombs belong to no wave, and their places are left out because they are drawn as
    // well.
    expectBurst(
        view, 18,
        {call(0, 0, "musicFade"), TableLine{0, 0, S, true, 0}, TableLine{0.6, 0.6, S, true, 0},
         TableLine{0.6, 1.2, S, true, 0}, TableLine{0.6, 1.8, S, true, 0}, TableLine{0.6, 2.4, S, true, 0}});
    expectBurst(view, 19, {line(1, 1, "boss", 0.5, -20, true)});
}

// The x ratios drawn while the timeline is written: within their ranges, the same for a seed, and another
// seed draws others.
TEST_F(RuinsTimeline, TheDrawnBombPlacesAreFixedForARunAndVaryBySeed) {
    // Indices 16 and 18 are bursts 17 and 19, the two with drawn places. The ratios keep the
    // timeline's order, which the list of ranges below relies on.
    const auto ratios = [](const game::TimelineView& view) {
        std::vector<double> out;
        for (std::size_t b : {16u, 18u})
            for (const auto& row : view.burst(b))
                if (row.what == "SuicideRoboto") out.push_back(row.xRatio);
        return out;
    };
    const auto first = ratios(build(7)->timeline());
    // Six bombs of burst 17 and five of burst 19. The assertion also keeps the loop below from
    // running past the end of `ranges`.
    ASSERT_EQ(first.size(), 11u);
    // One range for each bomb in timeline order: the first six are burst 17's, the last five burst
    // 19's. The lower end is allowed and the upper end is not.
    const std::vector<std::pair<double, double>> ranges = {
        {0.2, 0.8}, {0.2, 0.8}, {0.325, 0.525}, {0.55, 0.7}, {0.55, 0.7}, {0.55, 0.7},
        {0.1, 0.9}, {0.1, 0.9}, {0.1, 0.9},     {0.1, 0.9},  {0.1, 0.9}};
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_GE(first[i], ranges[i].first) << i;
        EXPECT_LT(first[i], ranges[i].second) << i;
    }
    // The doubles are compared exactly, since the same seed must repeat the same draws. For the
    // other seed a single different ratio is enough.
    EXPECT_EQ(ratios(build(7)->timeline()), first);
    EXPECT_NE(ratios(build(8)->timeline()), first);
}

// Every wave of the chapter: its award and message, and whether an entry starts it. The kamikaze wave is made
// and never started.
TEST_F(RuinsTimeline, TheWavesPayTheirAwardsWithTheirMessagesAndTheKamikazeWaveNeverStarts) {
    const auto view = build()->timeline();
    struct Want {
        int award;
        std::string message;
        bool started;
    };
    // The position in this list is the wave's number less one. The one false entry is the ninth,
    // the four bombs of burst 9, which no waveStart row follows.
    const std::vector<Want> want = {{100, "SENSATIONAL", true},
                                    {200, "PIZZA DESTROYER", true},
                                    {500, "ROBOTOCOPTER AVENGER", true},
                                    {100, "SENSATIONAL", true},
                                    {100, "SENSATIONAL", true},
                                    {500, "SENSATIONAL", true},
                                    {200, "SENSATIONAL", true},
                                    {200, "SENSATIONAL", true},
                                    {200, "KAMIKAZE WHAT?", false},
                                    {1000, "GOT THEM ALL!", true},
                                    {1000, "NO SUICIDES TODAY", true},
                                    {50, "SENSATIONAL", true},
                                    {50, "SENSATIONAL", true},
                                    {50, "SENSATIONAL", true},
                                    {50, "SENSATIONAL", true},
                                    {50, "SENSATIONAL", true},
                                    {50, "SENSATIONAL", true},
                                    {50, "SENSATIONAL", true},
                                    {500, "UNI", true},
                                    {500, "DUNI", true},
                                    {500, "TEH", true},
                                    {500, "SENSATIONAL", true}};
    // One slot more than there are waves lets the vector be indexed by wave number; slot 0 stays
    // empty because 0 means no wave.
    std::vector<std::shared_ptr<const game::Wave>> waves(want.size() + 1);
    std::set<int> started;
    for (std::size_t b = 0; b < view.bursts(); ++b)
        for (const auto& row : view.burst(b)) {
            if (row.waveNumber == 0) continue;
            // This has to stop the test before the next line, where a larger number would index
            // past the end of `waves`.
            ASSERT_LE(row.waveNumber, static_cast<int>(want.size())) << row.text();
            // Several rows share a wave and each overwrites the slot, so the wave of the last such
            // row is the one examined.
            waves[row.waveNumber] = row.wave;
            if (row.what == "waveStart") started.insert(row.waveNumber);
        }
    for (std::size_t n = 1; n <= want.size(); ++n) {
        // An empty slot means that no row in any burst carried this number. Stopping here also
        // protects the reads through the pointer that follow.
        ASSERT_NE(waves[n], nullptr) << "wave " << n;
        EXPECT_EQ(waves[n]->award, want[n - 1].award) << "wave " << n;
        EXPECT_EQ(waves[n]->awardMessage, want[n - 1].message) << "wave " << n;
        // Both directions are checked: a listed wave without a start fails, and so does a start
        // for wave 9.
        EXPECT_EQ(started.count(static_cast<int>(n)) == 1, want[n - 1].started) << "wave " << n;
    }
}

}  // namespace
