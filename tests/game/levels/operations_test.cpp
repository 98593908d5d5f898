/*
 * Plays scripted levels frame by frame and checks what their timeline operations do to the camera,
 * themes, powers, enemies and burst counts. Each case passes play() a function that queues
 * timeline entries; nothing queued fires until run() or runFor() advances the game, so the checks
 * sit between exact frame counts. Frames and delays share one step, DT, so moving an entry or
 * changing a run count shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/CameraDirector.hpp"
#include "game/Finger.hpp"
#include "game/adornments/AdornClosedTrap.hpp"
#include "game/background/Theme.hpp"
#include "game/enemies/minions/Robotocopter.hpp"
#include "game/enemies/minions/RobotocopterGunner.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "game/levels/Wave.hpp"
#include "game/powers/Power.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace {

using game::FingerState;
using game::Level;
using leveltest::Dummy;
using leveltest::ScriptLevel;
// One frame, 1/64 s. It is an exact binary fraction, so multiples such as 10 * DT add up without
// rounding and an entry falls on the intended frame.
constexpr double DT = 0.015625;

class OperationsTest : public leveltest::LevelFixture {};

TEST_F(OperationsTest, CopterActionsCopyTheirTrailAndHoldTheBurstOnlyWhenAsked) {
    const ScriptLevel::Trail trail = {{80, 60}, {80, 100}};
    auto wave = std::make_shared<game::Wave>(100);
    auto& l = play([&](ScriptLevel& l) {
        // This copter has a wave but no holdsBurst, the next one holdsBurst but no wave. That is
        // how the counts below tell the two kinds of bookkeeping apart: each ends up at 1.
        l.addTimelineEntryFunction(
            0, l.createAHelicopterFunction({.originX = 10, .originY = 20, .trail = trail, .wave = wave}));
        l.addTimelineEntryFunction(0,
                                   l.createAHelicopterFunction({.originX = 30,
                                                                .originY = 20,
                                                                .trail = trail,
                                                                .kind = ScriptLevel::CopterKind::Gunner,
                                                                .holdsBurst = ScriptLevel::HoldsBurst::Yes}));
    });
    run(1);
    auto copters = live<game::Robotocopter>();
    ASSERT_EQ(copters.size(), 2u);
    EXPECT_EQ(l.minionsLeft(), 1) << "only the copter made in the burst holds it, wave or not";
    EXPECT_EQ(wave->enemies, 1);
    // The live list is read in creation order here: index 0 is the plain copter and index 1 the
    // gunner.
    EXPECT_NE(dynamic_cast<game::RobotocopterGunner*>(copters[1].get()), nullptr);
    EXPECT_EQ(dynamic_cast<game::RobotocopterGunner*>(copters[0].get()), nullptr);
    EXPECT_EQ(copters[0]->trail().size(), 2u);
    EXPECT_EQ(trail.size(), 2u) << "each copter flies on its own copy";
    const auto& cam = FingerState::getCameraPosition();
    // The origin is given relative to the camera, so the camera position is subtracted first. The
    // exact match also shows that a copter has not yet moved on the frame that makes it.
    EXPECT_EQ(copters[0]->x() - cam.x, 10);
    EXPECT_EQ(copters[0]->y() - cam.y, 20);
    // Through both points at 100 px/s with a quarter second's pause at each, then gone: the burst then ends.
    runFor(1.8);
    // The first copter has the longer way: about 81 px to (80, 60), then 40 px to (80, 100). That
    // is 0.81 + 0.25 + 0.40 + 0.25 = 1.71 s, just inside the 1.8 s run.
    EXPECT_TRUE(live<game::Robotocopter>().empty());
    run(2);
    EXPECT_EQ(l.burstsLeft(), 0u);
}

TEST_F(OperationsTest, CameraEntriesMoveTheCameraDirector) {
    play([this](ScriptLevel& l) {
        // Each time is a delay after the entry before it, not a time from the start. The camera
        // entries therefore fire on frames 1, 11, 21, 22 and 23, and the run counts below stop
        // around those frames.
        l.addTimelineCameraTarget(0, -100, 4 * DT, "linear");
        l.addTimelineCameraMove(10 * DT, -50, 4 * DT, "linear");
        l.addTimelineCameraSetVelocity(10 * DT, -30);
        l.addTimelineCameraStop(DT);
        l.addTimelineCameraSetVelocity(DT, -60, 1);
        // No enemy holds this burst, so the script locks it for the rest of the run.
        l.addTimelineEntryFunction(0, [this] { level().lockBurstPass(); });
    });
    auto& cam = state->cameraDirector();
    run(6);
    EXPECT_EQ(cam.y(), -100);
    run(10);
    // A target is absolute and a move is added to it: -100 - 50 = -150.
    EXPECT_EQ(cam.y(), -150) << "a move is relative to where the camera is";
    run(5);
    // Frame 21 in all (6 + 10 + 5), the very frame on which the first velocity entry fires.
    EXPECT_EQ(cam.velocityTarget.y, -30);
    EXPECT_EQ(cam.velocity.y, -30) << "no time: at once";
    run(1);
    EXPECT_GT(cam.velocity.y, -30) << "stopped, then easing back towards its target";
    // The stop clears the current velocity but leaves the target, which is why the camera picks up
    // speed again by itself.
    EXPECT_EQ(cam.velocityTarget.y, -30);
    run(1);
    EXPECT_EQ(cam.velocityTarget.y, -60);
    EXPECT_GT(cam.velocity.y, -60) << "over a second: not yet";
    runFor(1);
    EXPECT_EQ(cam.velocity.y, -60);
}

TEST_F(OperationsTest, ThemeChangesFlashAndKillAllPowersSpareTheImmune) {
    auto theme = std::make_shared<game::Theme>();
    // Kept outside the script because the entry that fills them runs later, inside run(1), and
    // because both powers are still questioned after the kill.
    std::shared_ptr<game::Power> normal, immune;
    auto& l = play([&](ScriptLevel& l) {
        l.addTimelineEntryFunction(0, [&](double, double) {
            normal = game::Thing::create<game::Power>();
            immune = game::Thing::create<game::Power>();
            immune->immuneToKillAll = true;
        });
        // One frame after the powers are made. The kill and the lock follow with no delay, so all
        // three fire on the second frame.
        l.addTimelineThemeChangeFlash(DT, theme);
        l.addTimelineKillAllPowers(0);
        l.addTimelineEntryFunction(0, [this] { level().lockBurstPass(); });
    });
    const auto defaultTheme = l.levelTheme();
    ASSERT_TRUE(defaultTheme) << "a plain theme unless the level sets one";
    run(1);
    EXPECT_EQ(l.levelTheme(), defaultTheme);
    run(1);
    EXPECT_EQ(l.levelTheme(), theme);
    ASSERT_FALSE(shown.flashes.empty());
    EXPECT_EQ(shown.flashes.back().color, 0xFFFFFFu);
    EXPECT_TRUE(normal->killed());
    EXPECT_FALSE(immune->killed());
}

TEST_F(OperationsTest, LeavingSafeGroundCostsAHitWithoutCharge) {
    play([this](ScriptLevel&) {});
    auto* finger = state->finger();
    finger->setPosition(80, 120);
    finger->enterScreen();
    // Read after the finger has entered, so that the difference below is the cost of leaving safe
    // ground alone.
    const double life = finger->life();
    state->level()->leaveSafeGroundEffect(*finger);
    EXPECT_EQ(finger->life(), life - 1);
    EXPECT_FALSE(finger->isActive());
}

TEST_F(OperationsTest, SurvivalRefillsItsTimelineAndCountsNoClassEntries) {
    // The flag is shared by the class rather than held by one level, and it is set before play()
    // so that the first fill already runs under it.
    ScriptLevel::survival() = true;
    int fills = 0;
    auto& l = play([&](ScriptLevel& l) {
        // Counts calls of the fill function: one from play(), then one for each refill.
        ++fills;
        l.addTimelineEntry(0, {.cls = dummyClass(), .xRatio = 0.5});
    });
    EXPECT_EQ(fills, 1);
    run(1);
    EXPECT_EQ(live<Dummy>().size(), 1u);
    EXPECT_EQ(l.minionsLeft(), 0) << "Survival's class entries hold nothing";
    EXPECT_EQ(l.burstsLeft(), 0u);
    run(1);
    EXPECT_EQ(fills, 2) << "the update that finds the queue empty refills it";
    EXPECT_EQ(l.burstsLeft(), 1u);
    EXPECT_EQ(live<Dummy>().size(), 1u) << "that frame fires nothing";
    // An empty timeline with no bursts left is not a win in Survival; play goes on.
    EXPECT_EQ(state->mode(), FingerState::MODE_GAMEPLAY);
    run(1);
    // The refilled entry has no delay, so it fires on the frame after the refill. The first dummy
    // is still alive, which makes two.
    EXPECT_EQ(live<Dummy>().size(), 2u);
}

}  // namespace

namespace {

TEST_F(OperationsTest, ASprungTrapHoldsTheBurstOnlyWhenGivenTheLevel) {
    for (const bool counted : {true, false}) {
        SCOPED_TRACE(counted ? "with the level" : "without");
        auto& l = play([&](ScriptLevel& l) {
            // The entry runs after this function has returned, so counted is copied, while l
            // refers to the level itself, which outlives the call.
            l.addTimelineEntryFunction(0, [&l, counted] {
                auto trap = game::Thing::create<game::AdornClosedTrap>(80, 100);
                trap->turnIntoTheRealThing(counted ? &l : nullptr);
            });
        });
        run(3);
        auto turrets = live<game::Turret>();
        // Exactly one in the second pass too, so the turret of the first pass does not carry over.
        ASSERT_EQ(turrets.size(), 1u);
        EXPECT_TRUE(live<game::AdornClosedTrap>().empty()) << "the trap gave way";
        EXPECT_EQ(l.minionsLeft(), counted ? 1 : 0);
        EXPECT_EQ(l.burstsLeft(), counted ? 1u : 0u) << "the burst waits for the turret";
        // Releases the burst in the counted case. In the other case the count was already 0 with
        // the turret alive, and it must stay there.
        turrets[0]->die(true);
        run(3);
        EXPECT_EQ(l.burstsLeft(), 0u);
    }
}

}  // namespace
