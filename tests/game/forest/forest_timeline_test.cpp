// The Forest's script read back from its built timeline, burst by burst, as the chapter's tables write it:
// delay, time from the burst's start, what each entry makes or calls (with its arguments), where it fires,
// whether it holds the burst and its wave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/TimelineView.hpp"
#include "game/levels/Wave.hpp"
#include "game/levels/forest/Level2.hpp"
#include "tests/game/forest/ForestFixture.hpp"

namespace {

using game::Level;
using game::Level2;
using Lines = std::vector<std::string>;

// Reads the script as text and compares it whole, so a test here pins the order and number of rows
// as well as their values. These tests run no frames: what they check is the plan, not how it
// plays out.
class ForestTimeline : public foresttest::ForestFixture {
  protected:
    // The base set-up comes first so that whatever it prepares exists when the level is created.
    // Nothing is called between creation and the first read, so the timeline has to be readable
    // straight away.
    void SetUp() override {
        ForestFixture::SetUp();
        level = Level::create<Level2>();
    }
    /// Burst n (from 1) as the view reads it.
    Lines burst(std::size_t n) const { return level->timeline().lines(n - 1); }

    // Made anew for each test, since gtest builds a fresh fixture object every time, so no test
    // sees a timeline another one has touched. burst() dereferences it, so it must not be called
    // before SetUp. Its n must be at least 1, because n - 1 on an unsigned zero wraps round to a
    // huge index.
    std::shared_ptr<Level2> level;
};

TEST_F(ForestTimeline, TheChapterIsTwentyOneBurstsOpeningWithTitleFadeClimbAndMusic) {
    // Burst numbers in these tests are positions in the chapter, so a burst put in or taken out
    // shifts the expectations of all those after it. Between them the tests read all 21.
    EXPECT_EQ(level->timeline().bursts(), 21u);
    EXPECT_EQ(level->chapterTitle(), "Chapter 2");
    EXPECT_EQ(level->chapterSubtitle(), "Chase in the Forest");
    // A row reads delay, time, action, place, hold, with a wave column only where there is one.
    // All four rows have delay 0 and none holds, so the burst has nothing to wait for once they
    // have fired.
    EXPECT_EQ(burst(1), (Lines{"0 | 0 | showLevelTitle | 0, 0 | -", "0 | 0 | screenFadeOut | 0, -20 | -",
                               "0 | 0 | cameraSetVelocity | 0, 0 | -", "0 | 0 | music | 0, 0 | -"}));
}

TEST_F(ForestTimeline, TheOpeningBurstsTreesTheFirstChaseAndTheSidePizzas) {
    // Each time is the running sum of the delays: four steps of 2 give 8, then 4 gives 12, and a
    // delay of 0 keeps the next row at 12 too. The altar row is two adjacent literals that the
    // compiler joins; a comma between them would make it two rows and fail the comparison.
    EXPECT_EQ(burst(2),
              (Lines{
                  "0 | 0 | AdornTree | 0.25, -20 | -",
                  "2 | 2 | AdornTree | 0.75, -20 | -",
                  "2 | 4 | AdornTree | 0.3, -20 | -",
                  "2 | 6 | altarPair TapYellow (0, -60)->(1000, -60), TapRed (0, -20)->(1000, -20) | "
                  "0, -20 | -",
                  "2 | 8 | AdornTree | 0.75, -20 | -",
                  "4 | 12 | RunawayMan(TYPE_TREE, 30, 1.5) | 0.5, -20 | holds",
                  "0 | 12 | cameraSetVelocity | 0, 0 | -",
                  "3 | 15 | RobotoConveyer3x1 lines 0,2 (-20, 80)->(20, 80) | 0, -20 | holds",
                  "1 | 16 | RobotoConveyer3x1 lines 0,2 (200, 80)->(140, 80) | 0, -20 | holds",
              }));
    // Only the camera row does not hold. The pizzas come in pairs, the second of each with delay
    // 0, and the catapults half a second apart, at 3 and 3.5.
    EXPECT_EQ(burst(3), (Lines{
                            "0 | 0 | cameraStop | 0, 0 | -",
                            "1 | 1 | sidePizza to 56 | -0.2, 90 | holds",
                            "0 | 1 | sidePizza to 32 | -0.4, 90 | holds",
                            "1 | 2 | sidePizza to 104 | 1.1, 90 | holds",
                            "0 | 2 | sidePizza to 128 | 1.3, 90 | holds",
                            "1 | 3 | RobotoCatapult | 0.275, -20 | holds",
                            "0.5 | 3.5 | RobotoCatapult | 0.725, -20 | holds",
                        }));
}

TEST_F(ForestTimeline, ThePizzaChallengeTheAltarsTheTrailAndTheSecondChase) {
    // The sign of the last argument goes with the side a pizza comes from: 1000 for y -20 or x
    // -0.1, and -1000 for y 260 or x 1.1. Changing the place without the sign would break that
    // pairing.
    EXPECT_EQ(burst(4), (Lines{
                            "1 | 1 | challenge | 0, 0 | -",
                            "1 | 2 | RobotoPizzaGunless(1000) | 0.25, -20 | holds",
                            "0 | 2 | RobotoPizzaGunless(1000) | 0.5, -20 | holds",
                            "0 | 2 | RobotoPizzaGunless(1000) | 0.75, -20 | holds",
                            "2 | 4 | RobotoPizzaGunless(-1000) | 0.125, 260 | holds",
                            "0 | 4 | RobotoPizzaGunless(-1000) | 0.865, 260 | holds",
                            "2.5 | 6.5 | RobotoCatapult | 0.25, -20 | holds",
                            "0.5 | 7 | RobotoCatapult | 0.75, -20 | holds",
                            "1.5 | 8.5 | RobotoPizzaGunless(0, 1000) | -0.1, 96 | holds",
                            "0 | 8.5 | RobotoPizzaGunless(0, 1000) | -0.1, 192 | holds",
                            "2 | 10.5 | RobotoCatapult | 0.5, -20 | holds",
                            "1 | 11.5 | RobotoPizzaGunless(0, -1000) | 1.1, 60 | holds",
                            "0 | 11.5 | RobotoPizzaGunless(0, -1000) | 1.1, 120 | holds",
                            "0 | 11.5 | RobotoPizzaGunless(0, -1000) | 1.1, 180 | holds",
                            "1 | 12.5 | RobotoPizzaGunless(0, 1000) | -0.1, 90 | holds",
                            "0 | 12.5 | RobotoPizzaGunless(0, 1000) | -0.1, 150 | holds",
                            "1 | 13.5 | RobotoCatapult | 0.25, -20 | holds",
                            "0 | 13.5 | RobotoCatapult | 0.75, -20 | holds",
                        }));
    // The burst is this one holding row, so the altars alone decide how long it lasts.
    EXPECT_EQ(burst(5),
              (Lines{"0 | 0 | altarPair TapBlue (180, 120)->(-1000, 120), TapGreen (180, 160)->(-1000, "
                     "160) | 0, -20 | holds"}));
    // Not const, because the two waves are appended below. The order of appending is the expected
    // order of rows, and these three take indexes 0 to 2, which the wave checks further down rely
    // on.
    Lines trail = {"0 | 0 | cameraSetVelocity | 0, 0 | -", "0 | 0 | trail first part | 0, -20 | -",
                   "15 | 15 | trail second part | 0, -20 | holds"};
    // Each string holds only the delay and the time; the rest of the row is the same for the whole
    // wave. The first 10 counts from the trail's second part at 15, giving 25, and four steps of
    // 0.7 end at 27.8.
    for (const char* at : {"10 | 25", "0.7 | 25.7", "0.7 | 26.4", "0.7 | 27.1", "0.7 | 27.8"})
        trail.push_back(std::string(at) + " | Robotocopter | 0, -20 | - | wave 1");
    // Listed after the wave's last copter with delay 0, so it shares that copter's time, and it
    // carries the wave number as well.
    trail.push_back("0 | 27.8 | waveStart | 0, 0 | - | wave 1");
    // The delay of 3 counts from the waveStart row at 27.8, so the second wave opens at 30.8.
    for (const char* at : {"3 | 30.8", "0.7 | 31.5", "0.7 | 32.2", "0.7 | 32.9", "0.7 | 33.6"})
        trail.push_back(std::string(at) + " | Robotocopter | 0, -20 | - | wave 2");
    trail.push_back("0 | 33.6 | waveStart | 0, 0 | - | wave 2");
    EXPECT_EQ(burst(6), trail);
    // A cameraSetVelocity line shows no speed, so the two here read alike: the text pins when the
    // speed is set, not its value.
    EXPECT_EQ(burst(7), (Lines{"0 | 0 | cameraSetVelocity | 0, 0 | -",
                               "1 | 1 | RunawayMan(TYPE_LASER, 60, 2) | 0.5, -20 | holds",
                               "0 | 1 | cameraSetVelocity | 0, 0 | -"}));

    // The timeline itself counts from 0, so index 5 is burst 6. The rows are read directly because
    // the text lines give a wave's number but not its award or message.
    const auto& rows = level->timeline().burst(5);
    // Row 3 is the first copter of wave 1, after the camera and the two trail rows. The assertion
    // stops the test on a null wave, which the next lines would otherwise dereference.
    ASSERT_NE(rows[3].wave, nullptr);
    EXPECT_EQ(rows[3].wave->award, 200);
    EXPECT_EQ(rows[3].wave->awardMessage, "RAPID REFLEXES");
    // Wave 1 fills rows 3 to 8, five copters and their waveStart, so wave 2 begins at row 9.
    ASSERT_NE(rows[9].wave, nullptr);
    EXPECT_EQ(rows[9].wave->award, 200);
    EXPECT_EQ(rows[9].wave->awardMessage, "DESTROY ALL 'COPTERS");
}

TEST_F(ForestTimeline, TheClearingThePizzaLinesTheTrespassersAndTheirAltars) {
    // The sweep and the BrawnyRoboto are a single row, so they share one time and one hold. The
    // ring heads follow at 0.5 + 1 = 1.5 and 1.5 + 4 = 5.5.
    EXPECT_EQ(burst(8), (Lines{
                            "0 | 0 | cameraStop | 0, 0 | -",
                            "0.5 | 0.5 | everyoneShouldDie, BrawnyRoboto | 0, -20 | holds",
                            "1 | 1.5 | RobotoSnakeRingHead(200, 160, 120, 0, 5) | 0, -20 | holds",
                            "4 | 5.5 | RobotoSnakeRingHead(-40, 160, 230, 0, 5) | 0, -20 | holds",
                        }));
    // The two generators do not hold, while the runners and the catapult starters do. The runners
    // come as two rows of three at the same x places, one second apart.
    EXPECT_EQ(burst(9), (Lines{
                            "0 | 0 | generator | 0.3, -20 | -",
                            "0.5 | 0.5 | generator | 0.7, -20 | -",
                            "4 | 4.5 | RobotoPizzaRunner | 0.15, -20 | holds",
                            "0 | 4.5 | RobotoPizzaRunner | 0.5, -20 | holds",
                            "0 | 4.5 | RobotoPizzaRunner | 0.85, -20 | holds",
                            "1 | 5.5 | RobotoPizzaRunner | 0.15, -20 | holds",
                            "0 | 5.5 | RobotoPizzaRunner | 0.5, -20 | holds",
                            "0 | 5.5 | RobotoPizzaRunner | 0.85, -20 | holds",
                            "1.5 | 7 | catapultRepeaterStarter(100, 4, 12) | 0.5, -20 | holds",
                            "1 | 8 | catapultRepeaterStarter(100, 4, 12) | 0.15, -20 | holds",
                            "1 | 9 | catapultRepeaterStarter(100, 4, 12) | 0.85, -20 | holds",
                        }));
    EXPECT_EQ(burst(10),
              (Lines{"0 | 0 | cameraStop | 0, 0 | -",
                     "2 | 2 | altarPair HoldYellow (176, 140)->(-1000, 140), TapBlue (176, 180)->(-1000, "
                     "180) | 0, -20 | holds"}));
    // The trees fire at y -60 instead of the usual -20 and half a second before the camera moves.
    // Only SpaceTrespassers holds, so the burst lasts as long as it does.
    EXPECT_EQ(burst(11), (Lines{
                             "0 | 0 | cameraStop | 0, 0 | -",
                             "1 | 1 | challenge | 0, 0 | -",
                             "0 | 1 | AdornTree | 0.2, -60 | -",
                             "0 | 1 | AdornTree | 0.5, -60 | -",
                             "0 | 1 | AdornTree | 0.8, -60 | -",
                             "0.5 | 1.5 | cameraMove | 0, 0 | -",
                             "1 | 2.5 | SpaceTrespassers | 0, -300 | holds",
                         }));
    // Kept as laid out: 1000 px right of the view, the pair never comes into view and holds nothing.
    EXPECT_EQ(burst(12), (Lines{"1 | 1 | altarPair HoldRed (1000, 100)->(-1000, -60), TapGreen (1000, "
                                "140)->(-1000, -20) | 0, -20 | -"}));
}

TEST_F(ForestTimeline, CarriersLaserCarriersDragonsTheThirdChaseAndTheLastCarriers) {
    // The pairs mirror each other about x 80: -20 and 180 both lie 100 from it, 48 and 112 both
    // 32. A change to one side needs the same change on the other. Only the first pair holds.
    EXPECT_EQ(burst(13), (Lines{
                             "0 | 0 | cameraSetVelocity | 0, 0 | -",
                             "1 | 1 | RobotoConveyer3x1 lines 0,1,2 (-20, 40)->(20, 70) | 0, -20 | holds",
                             "0 | 1 | RobotoConveyer3x1 lines 0,1,2 (180, 40)->(140, 70) | 0, -20 | holds",
                             "2.2 | 3.2 | RobotoConveyer3x1 lines 0,1,2 (48, -20)->(64, 70) | 0, -20 | -",
                             "0 | 3.2 | RobotoConveyer3x1 lines 0,1,2 (112, -20)->(96, 70) | 0, -20 | -",
                         }));
    // The carriers share the start (80, -20) and fan out to x 40, 80 and 120. Their times add up
    // exactly: 1 + 1.9375 = 2.9375, then 0.75 each to 3.6875 and 4.4375.
    EXPECT_EQ(burst(14), (Lines{
                             "1 | 1 | RobotoConveyer3x1 lines 0,1,2 (-20, 40)->(20, 70) | 0, -20 | holds",
                             "0 | 1 | RobotoConveyer3x1 lines 0,1,2 (180, 40)->(140, 70) | 0, -20 | holds",
                             "1.9375 | 2.9375 | laserCarrier rest 1.5 (80, -20)->(40, 40) | 0, -20 | holds",
                             "0.75 | 3.6875 | laserCarrier rest 1.5 (80, -20)->(80, 40) | 0, -20 | holds",
                             "0.75 | 4.4375 | laserCarrier rest 1.5 (80, -20)->(120, 40) | 0, -20 | holds",
                         }));
    // Four holding rows, then the wave's copters, which do not hold. The wave number runs on
    // through the chapter, so this one is 3 and does not start again at 1.
    Lines dragons = {
        "0 | 0 | RobotoConveyer3x1 lines 0,1,2 (64, -40)->(64, 90) | 0, -20 | holds",
        "0 | 0 | RobotoConveyer3x1 lines 0,1,2 (96, -40)->(96, 90) | 0, -20 | holds",
        "1 | 1 | RobotoSnakeRingHead(-40, 20, 270, 0, 10) | 0, -20 | holds",
        "0 | 1 | RobotoSnakeRingHead(200, 80, 90, 0, 10) | 0, -20 | holds",
    };
    // Seven copters: the first 2 s after the ring heads at 1, then six steps of 0.7, so 3 + 4.2 =
    // 7.2.
    for (const char* at :
         {"2 | 3", "0.7 | 3.7", "0.7 | 4.4", "0.7 | 5.1", "0.7 | 5.8", "0.7 | 6.5", "0.7 | 7.2"})
        dragons.push_back(std::string(at) + " | Robotocopter | 0, -20 | - | wave 3");
    dragons.push_back("0 | 7.2 | waveStart | 0, 0 | - | wave 3");
    EXPECT_EQ(burst(15), dragons);
    // Index 14 is burst 15. Its last row is the waveStart, which points to the same kind of wave
    // record as the copters, so back() serves here where the trail's two waves needed indexes.
    const auto& rows = level->timeline().burst(14);
    ASSERT_NE(rows.back().wave, nullptr);
    EXPECT_EQ(rows.back().wave->award, 200);
    EXPECT_EQ(rows.back().wave->awardMessage, "IN BETWEEN THE DRAGONS!");

    // The rest places are 32 apart, from 16 to 144, filled left to right every 0.75 s, though the
    // starting x does not follow that order.
    EXPECT_EQ(burst(16), (Lines{
                             "1 | 1 | laserCarrier rest 2.25 (80, -20)->(16, 40) | 0, -20 | holds",
                             "0.75 | 1.75 | laserCarrier rest 2.25 (48, -20)->(48, 40) | 0, -20 | holds",
                             "0.75 | 2.5 | laserCarrier rest 2.25 (112, -20)->(80, 40) | 0, -20 | holds",
                             "0.75 | 3.25 | laserCarrier rest 2.25 (112, -20)->(112, 40) | 0, -20 | holds",
                             "0.75 | 4 | laserCarrier rest 2.25 (112, -20)->(144, 40) | 0, -20 | holds",
                         }));
    // RunawayMan does not hold here, unlike in bursts 2 and 7, so the chapter can move on while he
    // is about. The holding row for him is in burst 20.
    EXPECT_EQ(burst(17), (Lines{
                             "0 | 0 | cameraSetVelocity | 0, 0 | -",
                             "0 | 0 | RunawayMan(TYPE_NONE, 100, 3) | 0.5, -20 | -",
                             "1 | 1 | RobotoSnakeRingHead(-40, 120, 270, 0, 10) | 0, -20 | holds",
                             "0 | 1 | RobotoSnakeRingHead(200, 80, 90, 0, 10) | 0, -20 | holds",
                         }));
    // The order is 32, 64, 128, 96, not left to right, so sorting these rows by x would change the
    // script.
    EXPECT_EQ(burst(18), (Lines{
                             "0.9375 | 0.9375 | laserCarrier rest 2 (32, -20)->(32, 100) | 0, -20 | holds",
                             "0.5 | 1.4375 | laserCarrier rest 2 (64, -20)->(64, 100) | 0, -20 | holds",
                             "0.5 | 1.9375 | laserCarrier rest 2 (128, -20)->(128, 100) | 0, -20 | holds",
                             "0.5 | 2.4375 | laserCarrier rest 2 (96, -20)->(96, 100) | 0, -20 | holds",
                         }));
    // The one altar pair in the chapter whose line gives a duration.
    EXPECT_EQ(burst(19), (Lines{"0 | 0 | cameraSetVelocity | 0, 0 | -",
                                "1.75 | 1.75 | altarPair TapRed (-20, -60)->(1000, -60), TapGreen (-25, "
                                "-20)->(1000, -20) for 6 s | 0, -20 | holds"}));
    // Picks up the RunawayMan of burst 17 with a row that does hold. Apart from the camera row
    // everything here holds, and both pairs of conveyers mirror about x 80: -32 with 192, 48 with
    // 112.
    EXPECT_EQ(burst(20),
              (Lines{
                  "0 | 0 | cameraSetVelocity | 0, 0 | -",
                  "0 | 0 | RunawayMan if still there | 0, -20 | holds",
                  "0 | 0 | RobotoConveyer3x1 lines 0,1,2 (-32, -40)->(32, 80) replaced | 0, -20 | holds",
                  "0 | 0 | RobotoConveyer3x1 lines 0,1,2 (192, -40)->(128, 80) replaced | 0, -20 | holds",
                  "0.5 | 0.5 | RobotoConveyer3x1 lines 0,2 (48, -20)->(64, 70) | 0, -20 | holds",
                  "0 | 0.5 | RobotoConveyer3x1 lines 0,2 (112, -20)->(96, 70) | 0, -20 | holds",
              }));
}

TEST_F(ForestTimeline, TheSaucersApproach) {
    // Checked apart because the burst's own row says only "boss", without naming the class.
    EXPECT_EQ(level->bossClass.name(), "DaddyFlyingSaucer");
    // The sweep and the saucer's start are one row, so they cannot drift apart in time. That row
    // does not hold; the boss row at 2 s does, and so keeps the burst going past 13.5.
    EXPECT_EQ(burst(21), (Lines{
                             "0 | 0 | musicFadeOut | 0, 0 | -",
                             "2 | 2 | cameraMove | 0, 0 | -",
                             "0 | 2 | boss | 0.5, -200 | holds",
                             "3 | 5 | cameraStop | 0, 0 | -",
                             "0.5 | 5.5 | RobotoCatapult | 0.15, -15 | holds",
                             "0 | 5.5 | RobotoCatapult | 0.85, -15 | holds",
                             "2 | 7.5 | RobotoCatapult | 0.3, -20 | holds",
                             "1 | 8.5 | RobotoCatapult | 0.7, -20 | holds",
                             "5 | 13.5 | everyoneShouldDie, start the saucer | 0, 0 | -",
                         }));
}

}  // namespace
