// The pilot's choices on one frame it is shown: where it touches down first tells what it goes for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Pilot.hpp"
#include "tests/support/PilotSenses.hpp"

namespace {

using testsupport::Pilot;
using testsupport::PilotSenses;
using testsupport::PilotTouch;
using Kind = PilotSenses::Sight::Kind;

PilotSenses::Sight sight(Kind kind, const std::string& look, double left, double top, double right,
                         double bottom) {
    PilotSenses::Sight s;
    s.kind = kind;
    s.className = look;
    s.left = left, s.top = top, s.right = right, s.bottom = bottom;
    s.cx = (left + right) / 2, s.cy = (top + bottom) / 2;
    s.halfU = (right - left) / 2, s.halfV = (bottom - top) / 2;
    s.framesSeen = 5;
    return s;
}

/// A screen in play with the finger up.
PilotSenses screen() {
    PilotSenses s;
    s.frame = 100;
    s.time = 100 / 64.0;
    s.width = 160, s.height = 240;
    s.playing = true;
    s.holdWeapon = true;
    return s;
}

/// A catapult at the left or right edge, under a danger marker.
void addMarkedCatapult(PilotSenses& s, double left) {
    s.seen.push_back(sight(Kind::Enemy, "RobotoCatapult", left, 48, left + 20, 85));
    s.marks.push_back({.x = left + 10, .y = 66, .count = 2});
}

/// Own shots climbing at 15 degrees either side, as a fanning hold weapon fires them.
void addFanningShots(PilotSenses& s) {
    for (double vx : {-54.0, 54.0, -54.0}) {
        auto shot = sight(Kind::OwnShot, "ProjectileGreenLeaf", 70, 150, 76, 156);
        shot.vx = vx, shot.vy = -193;
        s.seen.push_back(shot);
    }
}

/// A line of robots walking down the whole screen between x and x + 19.
void addRobotLine(PilotSenses& s, double x) {
    for (double y = -20; y < 240; y += 35) {
        auto robot = sight(Kind::Enemy, "RobotoPizzaPointless", x, y, x + 19, y + 20);
        robot.vy = 35;
        s.seen.push_back(robot);
    }
}

/// The first touch of a pilot with the finger up (it learns the weapon's spread from the same frame).
PilotTouch firstTouch(Pilot& pilot, const PilotSenses& senses) {
    const auto touches = pilot.decide(senses);
    EXPECT_EQ(touches.size(), 1u);
    return touches.empty() ? PilotTouch{} : touches.front();
}

TEST(PilotChoice, AMarkedCatapultIsFiredAtBeforeTheAltarButtonWaitingNearTheFinger) {
    auto senses = screen();
    addMarkedCatapult(senses, 13);
    senses.seen.push_back(sight(Kind::AltarButton, "AltarItemButton", 106, 176, 134, 206));
    Pilot careless;
    const auto onButton = firstTouch(careless, senses);
    EXPECT_GT(onButton.x, 106) << "without the flag the button comes first";
    Pilot pilot({.cancelSpiritAttacks = true});
    const auto t = firstTouch(pilot, senses);
    EXPECT_EQ(t.verb, PilotTouch::Verb::Down);
    EXPECT_LT(t.x, 45);
    EXPECT_GT(t.y, 85) << "below the catapult";
}

// Two streams fanning out at 15 degrees pass either side of a 20 px catapult fired at from straight below:
// the finger stands a stream's offset to one side, and to the other side when a line of robots walking down
// beside the catapult would take the shots (or hold the finger off) on the nearer one.
struct SideCase {
    const char* name;
    double catapultLeft;
    /// Where a line of robots walks down, or a negative for none.
    double lineLeft;
    double minX, maxX;
};

class PilotSideStream : public ::testing::TestWithParam<SideCase> {};

TEST_P(PilotSideStream, AFanningWeaponFiresAtTheMarkedCatapultWithASideStream) {
    const auto& c = GetParam();
    auto senses = screen();
    addMarkedCatapult(senses, c.catapultLeft);
    addFanningShots(senses);
    if (c.lineLeft >= 0) addRobotLine(senses, c.lineLeft);
    Pilot pilot({.cancelSpiritAttacks = true});
    const auto t = firstTouch(pilot, senses);
    EXPECT_EQ(t.verb, PilotTouch::Verb::Down);
    EXPECT_GE(t.x, c.minX);
    EXPECT_LE(t.x, c.maxX);
    EXPECT_GT(t.y, 85);
}

INSTANTIATE_TEST_SUITE_P(Sides, PilotSideStream,
                         ::testing::Values(
                             // The catapult's middle is 23: streams pass it 17 px either side from below.
                             SideCase{"NearerSideWhenClear", 13, -1, 4, 9},
                             // Middle 135; the nearer side (118) is in the line at 102-121.
                             SideCase{"FarSideWhenALineHangsOnTheNearer", 125, 102, 146, 156}),
                         [](const auto& info) { return std::string(info.param.name); });

// A marked thing running sideways (a runaway man) is led by the shots' climb: fired at from where it is, the
// shots pass behind it.
TEST(PilotChoice, AMarkedThingRunningSidewaysIsLedByTheShotsClimb) {
    auto senses = screen();
    auto man = sight(Kind::Enemy, "RunawayMan", 65, 0, 95, 52);
    man.vx = -40;
    senses.seen.push_back(man);
    senses.marks.push_back({.x = 80, .y = 26, .count = 3});
    Pilot pilot({.cancelSpiritAttacks = true});
    const auto t = firstTouch(pilot, senses);
    EXPECT_EQ(t.verb, PilotTouch::Verb::Down);
    // 71 px of climb at 300 px/s: 9.5 px to the left of its middle.
    EXPECT_NEAR(t.x, 80 - 40 * 71 / 300.0, 1);
    EXPECT_NEAR(t.y, 52 + 45, 1);
}

// A laser's beam at rest is faded out wholly and cannot touch: with the flag the pilot touches down under the
// robot right away, in the beam's column; without it, it keeps off the column as from a charging beam.
TEST(PilotChoice, AFadedOutBeamAtRestIsNotThereForAPilotThatIgnoresIt) {
    auto senses = screen();
    senses.seen.push_back(sight(Kind::Enemy, "LaseRobotoStopped", 71, 20, 90, 44));
    auto beam = sight(Kind::EnemyShot, "PowerLaserBeam", 73, 44, 87, 325);
    beam.solid = false;
    beam.opacity = 0;
    senses.seen.push_back(beam);
    Pilot wary;
    const auto away = firstTouch(wary, senses);
    EXPECT_TRUE(away.x < 73 - 3 || away.x > 87 + 3) << away.x;
    Pilot pilot({.ignoreFadedOut = true});
    const auto under = firstTouch(pilot, senses);
    EXPECT_NEAR(under.x, 80.5, 1);
    EXPECT_NEAR(under.y, 44 + 45, 1) << "where it fires from";
    // Charging, the beam shows again: the pilot keeps off it.
    beam.opacity = 0.3;
    senses.seen.back() = beam;
    Pilot charging({.ignoreFadedOut = true});
    const auto off = firstTouch(charging, senses);
    EXPECT_TRUE(off.x < 73 - 3 || off.x > 87 + 3) << off.x;
}

}  // namespace
