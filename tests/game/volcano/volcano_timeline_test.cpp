// The Volcano's script read back from its built timeline, burst by burst, as the chapter's tables write it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/background/Theme.hpp"
#include "game/levels/TimelineView.hpp"
#include "game/levels/Wave.hpp"
#include "game/levels/volcano/Level5.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "tests/game/levels/LevelFixture.hpp"
#include "tests/support/TimelineTable.hpp"

namespace {

using game::Level5;
using testsupport::expectBurst;
using testsupport::TableLine;

// Takes the columns in the order the tables read: the wait since the entry before, the time since
// the burst began, the entry's text, then x, y and whether it holds the burst. The record itself
// wants the holding flag before the position, with an optional field between them that is left
// empty, so this function does the reordering.
TableLine line(double delay, double at, std::string what, double x, double y, bool holds) {
    return {delay, at, std::move(what), holds, std::nullopt, x, y};
}
/// An operation of the level (camera, music, title), placed at (0, 0).
TableLine op(double delay, double at, std::string what) {
    return line(delay, at, std::move(what), 0, 0, false);
}

/// A class entry at y -20 that holds the burst.
TableLine made(double delay, double at, std::string what, double x) {
    return line(delay, at, std::move(what), x, -20, true);
}

// Builds the level without playing a frame and compares its timeline with tables written out row
// by row. Burst indices count from 0, so index 24 is the 25th burst. In a row the second number is
// the running sum of the first ones, which makes a wrong delay show up in the rows after it too.
class VolcanoTimeline : public leveltest::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // A new level for each test, so the starting values checked below have not been touched by
        // any entry.
        level = game::Level::create<Level5>();
    }
    std::shared_ptr<Level5> level;
};

TEST_F(VolcanoTimeline, TheChapterIsTwentySixBurstsOnUnsafeGroundWithTheHandAndTheBlueHoldWeapon) {
    EXPECT_EQ(level->timeline().bursts(), 26u);
    EXPECT_EQ(level->chapterTitle(), "Final Chapter");
    EXPECT_EQ(level->chapterSubtitle(), "Through Fire");
    EXPECT_TRUE(level->appearWithHUD);
    EXPECT_FALSE(level->appearWithLevelTitle) << "the title comes from an entry of the opening";
    EXPECT_TRUE(level->startWithFade);
    EXPECT_FALSE(level->isGroundSafe);
    EXPECT_EQ(level->bossClass.name(), "DaddyHand");
    ASSERT_NE(level->theme, nullptr);
    EXPECT_EQ(level->theme->className(), "ThemeVolcano");
    EXPECT_NE(std::dynamic_pointer_cast<game::HoldBlue>(level->standardHoldWeapon()), nullptr);
    EXPECT_EQ(level->standardTapWeapon(), nullptr);
    // The values before any entry has run; the rings' angle, for one, starts at 0 and grows only
    // once a ring turns.
    EXPECT_EQ(level->rotater, 0);
    EXPECT_EQ(level->groundFallingVelocity, 30);
    EXPECT_EQ(level->originOffset, 150);
    EXPECT_EQ(level->suicideTimeCount, 0);
}

TEST_F(VolcanoTimeline, TheOpeningFadesStopsTheMusicLaysThePathAndBringsTheTitleAndThePizzasAtTen) {
    const auto view = level->timeline();
    // Delays add up to the times: 2, then 2 + 1 = 3, then 3 + 7 = 10. Entries with delay 0 share
    // the moment of the one before. Only the pizzas hold the burst, so the path, altars and spots
    // may outlive it.
    expectBurst(view, 0,
                {line(0, 0, "screenFadeOut", 0, -20, false), op(0, 0, "musicStop"),
                 line(0, 0, "volcanoPath", 0, -20, false), op(0, 0, "cameraClimb"),
                 line(2, 2, "tapAltars", -0.2, 90, false), op(1, 3, "fireBallSpots"),
                 op(7, 10, "showLevelTitle"), op(0, 10, "music"), line(0, 10, "fourPizzas", 0, 0, true)});
    expectBurst(view, 1, {line(0, 0, "BrawnyRoboto", 0.5, -20, true)});
}

TEST_F(VolcanoTimeline, TheBossBurstClimbsToTheArenaAndOnlyTheHandHoldsItThenTheLastBurstIsEmpty) {
    const auto view = level->timeline();
    // Only the boss entry holds this burst. It comes at 6 s, after the camera's move to the arena
    // has been given its time.
    expectBurst(view, 24,
                {line(0, 0, "BattleGround", 0, -480, false), op(0, 0, "cameraMove"),
                 line(6, 6, "boss", 0.5, -20, true)});
    EXPECT_TRUE(view.burst(25).empty());
    // Nothing of the chapter sweeps the field: the hand is never caught in it.
    for (std::size_t b = 0; b < view.bursts(); ++b)
        for (const auto& row : view.burst(b))
            EXPECT_EQ(row.what.find("everyoneShouldDie"), std::string::npos) << b + 1 << ": " << row.text();
}

TEST_F(VolcanoTimeline, TheFirstRingsFourBurstsBuildTurnAndBringPizzasCarriersAndCatapults) {
    const auto view = level->timeline();
    const std::string P = "RobotoPizza", C = "RobotoCatapult";
    // Five pizzas cross from x 0.1 to 0.9 in steps of 0.2, one every 1.5 s from 9 s to 15 s. The
    // ring's own entry does not hold the burst; the pizzas do.
    expectBurst(view, 2,
                {op(0, 0, "cameraMove"), line(0, 0, "firstRing", 0.5, -300, false), op(3, 3, "update"),
                 made(6, 9, P, 0.1), made(1.5, 10.5, P, 0.3), made(1.5, 12, P, 0.5), made(1.5, 13.5, P, 0.7),
                 made(1.5, 15, P, 0.9)});
    // Kept in a variable because the second ring's second burst must match the same rows. The two
    // returning carriers mirror each other across a view 160 px wide: -32 against 192 and 32
    // against 128.
    const std::vector<TableLine> carriers = {
        op(0, 0, "update"),
        line(1, 1, "returningCarrier (-32, -40)->(32, 80)", 0, -20, true),
        line(0, 1, "returningCarrier (192, -40)->(128, 80)", 0, -20, true),
        made(2, 3, P, 0.25),
        made(0, 3, P, 0.1),
        made(0, 3, C, 0.4),
        made(2, 5, C, 0.6),
        made(0, 5, P, 0.75),
        made(0, 5, P, 0.9)};
    expectBurst(view, 3, carriers);
    expectBurst(view, 4,
                {op(0, 0, "update"), made(0.5, 0.5, P, 0.1), made(0, 0.5, C, 0.4), made(0, 0.5, C, 0.6),
                 made(0, 0.5, P, 0.9)});
    std::vector<TableLine> lanes = {op(0, 0, "update"), line(0, 0, "moleLanes", 0.5, 0, false)};
    // Starts at 1 and gains 2 on the first pass, so the first pair stands at 3 s, equal to its
    // delay of 3. The next pass adds 2 for 5 s, and eight passes of 1.5 s bring the last pair to
    // 17 s.
    double at = 1;
    for (int i = 0; i < 10; ++i) {
        const double d = i == 0 ? 3 : (i == 1 ? 2 : 1.5);
        at += i == 0 ? 2 : d;
        lanes.push_back(made(d, at, "RobotoPizzaRunner", 0.4));
        // The second runner of a pair has delay 0 and so shares the first one's time.
        lanes.push_back(made(0, at, "RobotoPizzaRunner", 0.6));
    }
    // Comes with the last pair and adds no time of its own.
    lanes.push_back(op(0, 17, "waveStart"));
    expectBurst(view, 5, lanes);
    const auto& b6 = view.burst(5);
    // The wave is read from the last row of the burst, and the pointer must be there before its
    // award is looked at.
    ASSERT_NE(b6.back().wave, nullptr);
    EXPECT_EQ(b6.back().wave->award, 1000);
    EXPECT_EQ(b6.back().wave->awardMessage, "YOU SHALL NOT PASS!");
    expectBurst(view, 6, {line(0, 0, "molePlatform", 0.5, 0, true)});
    // Neither row holds the burst. When played, it is a lock that keeps it open until the
    // challenge's time is up.
    expectBurst(view, 7,
                {line(0, 0, "moleBlock 20", 0.5, 0, false), op(3, 3, "WhackamoleChallenge(10, 20)")});
    // The second ring: the same opening and carriers, then laser pairs; its last burst only turns it.
    expectBurst(view, 20,
                {op(0, 0, "cameraMove"), line(0, 0, "secondRing", 0.5, -300, false), op(3, 3, "update"),
                 made(6, 9, P, 0.1), made(1.5, 10.5, P, 0.3), made(1.5, 12, P, 0.5), made(1.5, 13.5, P, 0.7),
                 made(1.5, 15, P, 0.9)});
    expectBurst(view, 21, carriers);
    // Pizzas here enter at two heights: the pair at 1 s uses the usual -20, the later pairs start
    // higher, at -35.
    expectBurst(
        view, 22,
        {op(0, 0, "update"), line(0, 0, "createLaserobotoPair", 0, 20, true), made(1, 1, P, 0.4),
         made(0, 1, P, 0.6), line(1, 2, "createLaserobotoPairDuo", 0, 0, true), line(1, 3, P, 0.4, -35, true),
         line(0, 3, P, 0.6, -35, true), line(3, 6, P, 0.1, -35, true), line(0, 6, P, 0.9, -35, true)});
    // With no row that holds it and no delay, this burst has nothing to wait for.
    expectBurst(view, 23, {op(0, 0, "update")});
}

TEST_F(VolcanoTimeline, TheLavaWaveBuildsThePillarsSendsSixRobotsThenAStreamEverFasterWithCarriers) {
    const auto view = level->timeline();
    const std::string S = "SuicideRoboto", CP = "createConveyerPizzas", CL = "createConveyerDiagonalLasers";
    // The small delays carry through all later times: 0.1 + 3 = 3.1, then 3.1 + 0.25 = 3.35, and
    // five steps of 1 s end at 8.35, where the wave starts together with the last robot.
    expectBurst(
        view, 16,
        {line(0, 0, "lavaWave", 0.5, -245, false), op(0, 0, "update"), op(0.1, 0.1, "cameraMove"),
         op(3, 3.1, "update"), made(0.25, 3.35, S, 0.3), made(1, 4.35, S, 0.3), made(1, 5.35, S, 0.7),
         made(1, 6.35, S, 0.7), made(1, 7.35, S, 0.3), made(1, 8.35, S, 0.7), op(0, 8.35, "waveStart")});
    const auto& wave = view.burst(16).back().wave;
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->award, 1000);
    EXPECT_EQ(wave->awardMessage, "NO SUICIDES TODAY");
    // Two updates stand side by side at 0 in this burst and in the two after it; both rows are
    // expected, so dropping one as a duplicate would break the match.
    expectBurst(view, 17,
                {op(0, 0, "update"), op(0, 0, "update"), made(0, 0, CP, 0.15), made(0, 0, CP, 0.85)});
    // The two bursts differ only in which pair stands inside. In the first the pizzas are at 0.4
    // and 0.6 with the lasers at 0.15 and 0.85; in the second the places are swapped. Each
    // right-hand x is 1 minus the left one.
    for (const auto& [burst, pizzas, lasers] : {std::tuple{18, 0.4, 0.15}, std::tuple{19, 0.15, 0.4}}) {
        SCOPED_TRACE(burst + 1);
        expectBurst(
            view, static_cast<std::size_t>(burst),
            {op(0, 0, "halveDistance"), op(0, 0, "update"), op(0, 0, "update"), made(0, 0, CP, pizzas),
             made(0, 0, CP, 1 - pizzas), made(2, 2, CL, lasers), made(0, 2, CL, 1 - lasers)});
    }
}

TEST_F(VolcanoTimeline, TheClimbsFourBurstsStartTheGeneratorsQueueTheirWeaponsAndBringCarriersAndCopters) {
    const auto view = level->timeline();
    // Part of the expected row text, so its spaces and brackets must match exactly. It names a
    // carrier from each upper corner, mirrored like those of the rings.
    const std::string corners = " (-32, -40)->(32, 80) (192, -40)->(128, 80)";
    // Generators and the weapon queue do not hold the burst; the carriers at 8.5 s do.
    expectBurst(view, 8,
                {op(0, 0, "cameraSetVelocity"), line(0, 0, "generator", 0, -20, false),
                 line(1.5, 1.5, "generator", 0, -20, false),
                 op(0, 1.5, "queue left HoldYellow left TapBlue right TapRed right HoldGreen"),
                 line(7, 8.5, "fullCarriers" + corners, 0, -20, true)});
    expectBurst(view, 9,
                {line(2, 2, "catapultCarriers" + corners, 0, -20, true),
                 op(0, 2, "queue left TapBlue right TapGreen left TapYellow right TapRed"),
                 line(3, 5, "laserCarrier to (48, 60)", 0, -20, true),
                 line(2, 7, "laserCarrier to (112, 60)", 0, -20, true)});
    std::vector<TableLine> b11 = {
        line(2, 2, "fullCarriers" + corners, 0, -20, true), op(0, 2, "queue HoldBlue and random taps"),
        line(2, 4, "fullCarriers (56, -100)->(56, 60) (104, -100)->(104, 60)", 0, -20, true)};
    // Picks up at the time of the last carrier row. The first wave's copters then stand at 4.3,
    // 4.45, 4.75, 4.9, 5.2 and 5.35 s; the second wave opens after a longer gap, at 6.25 s, and
    // ends at 7.3 s.
    double at = 4;
    for (int wave = 0; wave < 2; ++wave) {
        for (int i = 0; i < 3; ++i) {
            // Only the opening gunner of the second wave waits 0.9 s; the others wait 0.3 s.
            const double first = wave == 1 && i == 0 ? 0.9 : 0.3;
            // Values in braces are evaluated from left to right, and the running time is raised
            // once in each row, so the delay and the time agree. The row gives no position, and
            // copters do not hold the burst.
            b11.push_back({first, at += first, "RobotocopterGunner", false});
            b11.push_back({0.15, at += 0.15, "Robotocopter", false});
        }
        b11.push_back(op(0, at, "waveStart"));
        // Each wave is followed by two such rows at the same time, and both are expected.
        b11.push_back(op(0, at, "waveStart"));
    }
    expectBurst(view, 10, b11);
    const auto& rows = view.burst(10);
    // Row 3 is the first gunner, after the three rows of carriers and queue. Here the wave hangs
    // on a copter's row, whereas the runners' wave was read from the closing row.
    ASSERT_NE(rows[3].wave, nullptr);
    EXPECT_EQ(rows[3].wave->award, 400);
    EXPECT_EQ(rows[3].wave->awardMessage, "SENSATIONAL");
    // A burst with no delay and nothing to hold it; it only changes the camera's speed.
    expectBurst(view, 11, {op(0, 0, "cameraSetVelocity")});
}

TEST_F(VolcanoTimeline, TheDriftsFourBurstsLayTheFieldStartThePairsAndEndInTheComboChallengeAt24AndAHalf) {
    const auto view = level->timeline();
    const std::string A = "aCatapultThatWalksToTheEdge", G = "giveARandomTap", P = "RobotoPizza";
    // The times run 2, 3, 6 and 8.5 s. The field and the generators leave the burst free, so it
    // lasts until the one robot at its end is gone.
    expectBurst(view, 12,
                {line(2, 2, "driftField", 0.5, -290, false), op(0, 2, "update"), op(1, 3, "cameraMove"),
                 line(3, 6, "generator", 0, -20, false), line(2.5, 8.5, "generator", 0, -20, false),
                 made(0, 8.5, "BrawnyRoboto", 0.5)});
    // The walking catapults hold the burst and the two gifts of a tap do not, though the second
    // gift shares its moment with the last catapult.
    expectBurst(view, 13,
                {op(0, 0, "update"), made(1, 1, A, 0.5), op(1, 2, G), made(2, 4, A, 0.25),
                 made(0, 4, A, 0.75), made(1, 5, A, 0.5), op(0, 5, G)});
    // Pizza heights rise from 0 at 2 s to -30 at 4 s, and both laser entries hold the burst as
    // well.
    expectBurst(view, 14,
                {op(0, 0, "update"), op(0, 0, G), op(0, 0, G),
                 line(1, 1, "createLaserobotoPair", 0, 20, true), line(1, 2, P, 0.4, 0, true),
                 line(0, 2, P, 0.6, 0, true), line(1, 3, "createLaserobotoPairDuo", 0, 0, true),
                 line(1, 4, P, 0.4, -30, true), line(0, 4, P, 0.6, -30, true)});
    // Nothing holds the combo burst: it ends with its last entry, whose second lane update never runs.
    expectBurst(
        view, 15,
        {op(0, 0, "update"), op(2, 2, "update"), line(2, 4, "generator", 0, -20, false),
         line(1.5, 5.5, "generator", 0, -20, false), op(3, 8.5, "challenge"), op(16, 24.5, "update")});
    // Checked on its own as well as in the table, since the length of this burst rests on it: with
    // no holder, the closing row at 8.5 + 16 = 24.5 s is what keeps it open through the challenge.
    for (const auto& row : view.burst(15)) EXPECT_FALSE(row.holdsBurst) << row.text();
}

}  // namespace
