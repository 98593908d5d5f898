// The pilot against catapults' spirit attacks: the marked catapult is fired at before anything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/pilotrun/PilotRun.hpp"

namespace {

using pilottest::PilotRun;

long heard(const testsupport::PilotHost::Flight& flight, const std::string& sound) {
    return std::count(flight.heard.begin(), flight.heard.end(), sound);
}

// A whale nearer the finger than two catapults that load together at the top corners: a pilot firing at the
// nearest lets one attack through (a life lost wherever it stands); cancelling them, it keeps every heart.
TEST_F(PilotRun, ThePilotCancelsEveryCatapultsSpiritAttack) {
    testsupport::Pilot pilot({.cancelSpiritAttacks = true});
    const auto end = fly(pilotBrain(pilot),
                         {"--level-class", "Empty", "--hold", "HoldBlue", "--seed", "1", "--lives", "3",
                          "--frames", "600", "--shot", "190:" + path("marked.png")},
                         "0.5 spawn RobotoWhale 40 100\n"
                         "0.5 spawn RobotoCatapult 30 10\n"
                         "0.5 spawn RobotoCatapult 130 10\n");
    EXPECT_EQ(heard(flight, "sfx_warning_alarm"), 2) << "both catapults loaded";
    EXPECT_EQ(heard(flight, "sfx_spirit_attack_cancel"), 2) << "both attacks cancelled";
    EXPECT_EQ(flight.lives, 3);
    EXPECT_LT(flight.firstLifeLost, 0);
    EXPECT_GT(pilot.log().framesOnMarked, 0);
    EXPECT_EQ(live(end, "RobotoCatapult"), 0) << end;
}

}  // namespace
