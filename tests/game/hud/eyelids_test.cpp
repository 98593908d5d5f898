/*
 * Checks how the HUD shows damage: eyelids that close over the screen with a red or a light
 * overlay, and cracked glass that lasts as long as the avatar's invincibility. A test starts an
 * effect directly or through a real hit, advances the game by frames of 1/64 s, and compares lid
 * closure, alpha and flags. Frame counts matter, since a stage ends in the first frame at or past
 * its duration and the next one starts from there. The lids keep their pace in a pause, while the
 * glass's shine stands still in one and its cracks follow game time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Transition.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "game/Finger.hpp"
#include "game/hud/GodEye.hpp"
#include "game/hud/vfx/HudVfxBrokenScreenInvincibilityFeedback.hpp"
#include "game/powers/Power.hpp"
#include "tests/game/hud/HudFixture.hpp"

namespace {

using game::FingerState;
using game::GodEye;

class Eyelids : public hudtest::HudFixture {
  protected:
    GodEye& eye() { return hud().godEye(); }
    /// Both lids closed by f (0 open, 1 shut).
    void expectClosed(double upper, double lower, const std::string& when, double tolerance = 1e-9) {
        EXPECT_NEAR(eye().upperClosed(), upper, tolerance) << when;
        EXPECT_NEAR(eye().lowerClosed(), lower, tolerance) << when;
    }
    // Sets the position alone and leaves the other parameters at their defaults; the result is
    // const because the powers made from it only need to read it.
    static std::shared_ptr<const game::PoolObjectParams> at(double x, double y) {
        auto p = std::make_shared<game::PoolObjectParams>();
        p->x = x;
        p->y = y;
        return p;
    }
};

TEST_F(Eyelids, OpenAtFirstWithTheOverlaysHidden) {
    expectClosed(0, 0, "made");
    EXPECT_EQ(eye().upperLid().y(), -120);
    EXPECT_EQ(eye().bottomLid().y(), 360);
    EXPECT_FALSE(eye().hurtQuad().visible());
    EXPECT_FALSE(eye().lightQuad().visible());
    eye().instantClose();
    // Shut, the upper lid's lower edge and the lower lid's upper edge meet at the middle of the screen.
    const auto up = eye().upperLid().bounds(nullptr), down = eye().bottomLid().bounds(nullptr);
    // Both lids are 140 px high, from -20 to 120 and from 120 to 260, so together they cover the
    // 240 px screen with 20 px to spare at the top and at the bottom.
    EXPECT_EQ(up.y + up.height, 120);
    EXPECT_EQ(up.y, -20);
    EXPECT_EQ(down.y, 120);
    EXPECT_EQ(down.y + down.height, 260);
}

// The blink runs on the HUD clock: the same in a pause, a hit freeze and a slow-down as in play.
TEST_F(Eyelids, TheBlinkShutsAt042AndOpensAt06WhateverTheGameDoes) {
    struct Case {
        const char* name;
        void (*set)(FingerState&);
    };
    // The functions take the state because two of the conditions are set on it; the freeze is a
    // static call and ignores the argument.
    const Case cases[] = {
        {"playing", [](FingerState&) {}},
        {"paused", [](FingerState& s) { s.pause(); }},
        {"frozen", [](FingerState&) { FingerState::freezeScreen(0.3); }},
        {"slowed", [](FingerState& s) { s.setSlowDown(0.1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Started anew for each case, so that a pause or slow-down from the case before does not
        // carry over.
        start();
        run(1);
        auto plain = game::Thing::create<game::Power>("plain", at(40, 40));
        auto immune = game::Thing::create<game::Power>("beam", at(60, 40));
        immune->immuneToKillAll = true;  // as the laser beams are
        // Set before the blink begins, so that the whole blink runs under the condition being
        // tested.
        c.set(*state);
        eye().dramaHurt();
        run(13);  // 0.203 s of the 0.42 s closing
        const double f = eng::Transition::easeIn(13 * DT / 0.42);
        expectClosed(f, f, "closing");
        EXPECT_TRUE(eye().hurtQuad().visible());
        EXPECT_FALSE(plain->killed());
        // 27 frames in all: 26 make 0.406 s, still short of 0.42 s, and the 27th makes 0.422 s.
        // The sweep of powers belongs to that same frame, which is why the plain power was still
        // alive at frame 13.
        run(14);  // 0.42 s passed
        expectClosed(1, 1, "shut");
        EXPECT_FALSE(eye().hurtQuad().visible()) << "the red goes as the lids meet";
        EXPECT_TRUE(plain->killed()) << "every power swept at the shut moment";
        EXPECT_FALSE(immune->killed());
        // The reopening lasts 0.18 s, or 11.5 frames. After 11 of them the lids are still slightly
        // closed, and the twelfth, frame 39 of the blink, opens them fully.
        run(11);
        EXPECT_GT(eye().upperClosed(), 0);
        run(1);  // 0.6 s and the frame the reopening began late
        expectClosed(0, 0, "open again");
    }
}

TEST_F(Eyelids, TheDeathClosesInThreeStagesAndStaysShut) {
    eye().dramaLose();
    // The steps count from this call, while the fixture's counter runs on from its own start, so
    // the difference has to be taken.
    const long from = frames;
    // A row gives the state expected at the end of a stage. The frame numbers come from rounding
    // each stage up: 0.9 s is 57.6 frames, so 58; 1.8 s is 115.2, so 116 more; 0.3 s is 19.2, so
    // 20 more. The row at 400 checks that nothing reopens the lids afterwards.
    struct Step {
        int frame;  // from the call, on the HUD clock
        double upper, lower;
        bool red;
        double tolerance;
    };
    // Stages of 0.9 s, 1.8 s and 0.3 s, each begun in the frame after the last ended, so at 1/64 s they end
    // in frames 58, 174 and 194.
    for (const Step& s : {Step{58, 0.2, 0.3, true, 1e-9}, Step{174, 0.5, 0.6, true, 1e-9},
                          Step{194, 1, 1, false, 1e-9}, Step{400, 1, 1, false, 1e-9}}) {
        SCOPED_TRACE(s.frame);
        // Runs only the frames still to go, for example 174 - 58 = 116 for the second row.
        run(s.frame - static_cast<int>(frames - from));
        expectClosed(s.upper, s.lower, "stage end", s.tolerance);
        EXPECT_EQ(eye().hurtQuad().visible(), s.red) << "the red goes only as the screen goes black";
    }
}

TEST_F(Eyelids, TheOpeningLetsTheLightFadeATenthOfASecondLater) {
    eye().dramaOpen();
    EXPECT_TRUE(eye().lightQuad().visible());
    expectClosed(1, 1, "shut at the start");
    // The lids finish while the light still has a little under 0.1 s to go, so its alpha must be
    // above 0 here.
    runFor(3.0 + DT);
    expectClosed(0, 0, "open at 3 s");
    EXPECT_GT(eye().lightQuad().alpha(), 0);
    EXPECT_TRUE(eye().lightQuad().visible());
    runFor(0.1);
    EXPECT_FALSE(eye().lightQuad().visible()) << "gone at 3.1 s";
}

TEST_F(Eyelids, TheProloguesLoopTremblesThenShutsForGood) {
    // One loop is a swing to 0.3 in 0.5 s and back to 0.2 in 0.8 s. It repeats every 1.3 s until
    // the end call.
    eye().startDramaHurtUltra();
    EXPECT_TRUE(state->playerControllerDisabled());
    runFor(0.5);
    expectClosed(0.3, 0.3, "first swing");
    runFor(0.8 + DT);
    // The looser tolerance leaves room for the loop to be a frame away from its turning point.
    expectClosed(0.2, 0.2, "back", 1e-3);
    runFor(1.3 + DT);
    expectClosed(0.2, 0.2, "a second loop", 1e-3);
    // The end call takes over from the loop and closes in two stages, 1.0 s to half shut and 0.2 s
    // for the rest.
    eye().endDramaHurtUltra();
    runFor(1.0);
    expectClosed(0.5, 0.6, "half shut");
    runFor(0.2 + DT);
    expectClosed(1, 1, "shut 1.2 s after the end call");
    EXPECT_TRUE(state->playerControllerDisabled()) << "control is not given back";
}

TEST_F(Eyelids, AHitWithLivesToSpareBlinksAndTheLastClosesForGood) {
    hud().appearEverything();
    state->finger()->damageFinger(1);
    runFor(0.2);
    EXPECT_GT(eye().upperClosed(), 0) << "the blink";
    EXPECT_TRUE(eye().hurtQuad().visible());
    runFor(2);
    expectClosed(0, 0, "open after the blink");
    // One life left makes the next hit fatal. The invincibility is cleared as well, because a hit
    // taken during it is blocked and would not cost the life.
    state->finger()->setLife(1);
    state->finger()->invincibilityTime = 0;
    state->finger()->damageFinger(1);
    // Longer than the 194 frames, about 3 s, that the closing at death needs.
    runFor(4);
    expectClosed(1, 1, "shut");
    EXPECT_EQ(state->mode(), FingerState::MODE_GAMEOVER);
}

// ---- cracked glass ----------------------------------------------------------------------------------------

class BrokenScreen : public hudtest::HudFixture {};

TEST_F(BrokenScreen, TheCracksFadeWithTheSquareAndARatioOfZeroOrLessEndsThem) {
    auto glass = game::HUDVFX::make<game::HudVfxBrokenScreenInvincibilityFeedback>();
    EXPECT_FALSE(glass->isInFront()) << "under the widgets";
    struct Case {
        double ratio, alpha;
        bool killed;
    };
    // The last row shows why the end cannot be read from the alpha: the square of -0.01 is a
    // positive 0.0001, so the ratio itself has to be compared with 0.
    for (const Case& c :
         {Case{1, 1, false}, Case{0.5, 0.25, false}, Case{0.25, 0.0625, false}, Case{-0.01, 0.0001, true}}) {
        SCOPED_TRACE(c.ratio);
        glass->setInvincibilityDurationRatio(c.ratio);
        EXPECT_NEAR(glass->brokenLines().alpha(), c.alpha, 1e-12);
        EXPECT_EQ(glass->kill(), c.killed);
    }
    // The kill flag only marks the effect; it stays in the HUD's list until a pass runs.
    run(1);
    EXPECT_TRUE(hud().effects().empty()) << "the HUD's next pass removes it";
    // A second glass is needed, as the first is already killed and would prove nothing about 0.
    auto exact = game::HUDVFX::make<game::HudVfxBrokenScreenInvincibilityFeedback>();
    exact->setInvincibilityDurationRatio(0);
    EXPECT_TRUE(exact->kill()) << "exactly 0 ends it too";
}

// Steps of 1/64 s take 1.75 s down to exactly 0: each hit's cracks must still go with their invincibility.
TEST_F(BrokenScreen, NoCracksOutliveAnInvincibilityThatRunsOutToExactlyZero) {
    hud().appearEverything();
    auto& finger = *state->finger();
    // Counts by type, since the HUD's list can hold other kinds of effect too.
    const auto glasses = [&] {
        int n = 0;
        for (const auto& e : hud().effects())
            if (std::dynamic_pointer_cast<game::HudVfxBrokenScreenInvincibilityFeedback>(e)) ++n;
        return n;
    };
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        finger.damageFinger(1);
        ASSERT_EQ(glasses(), 1);
        bool exactlyZero = false;
        // The cap of 256 frames, 4 s, keeps a countdown that never ends from hanging the test. The
        // 1.75 s take 112 steps, and the hit freeze holds them up for a while.
        for (int i = 0; i < 4 * 64 && finger.invincibilityTime > 0; ++i) {
            run(1);
            exactlyZero = finger.invincibilityTime == 0;
        }
        // Guards the test itself: with a duration that is no whole number of steps, the time would
        // jump past 0 and the edge case would go unchecked.
        EXPECT_TRUE(exactlyZero) << "the case this is about: " << finger.invincibilityTime;
        // One more frame is allowed for the HUD's pass to drop the glass.
        run(1);
        EXPECT_EQ(glasses(), 0);
    }
}

TEST_F(BrokenScreen, TheShineFadesAtTwoPerSecondOfRealTimeAndStopsInAPause) {
    auto glass = game::HUDVFX::make<game::HudVfxBrokenScreenInvincibilityFeedback>();
    EXPECT_FALSE(glass->white().visible());
    glass->shineInvincibility();
    state->setSlowDown(0.1);  // real time all the same
    run(13);                  // 0.203 s
    // 2 per second over 13 frames takes 26/64 off, leaving 0.59375. Under the slow-down, a shine
    // on game time would still be near 0.96.
    EXPECT_NEAR(glass->white().alpha(), 1 - 2 * 13 * DT, 1e-9);
    glass->shineInvincibility();
    EXPECT_EQ(glass->white().alpha(), 1) << "a further blocked hit starts it over";
    state->pause();
    // Were the shine still running, 20 frames would bring it down to 0.375.
    run(20);
    EXPECT_EQ(glass->white().alpha(), 1) << "the HUD's pass stands still in a pause";
    state->unpause();
    runFor(0.5 + DT);
    EXPECT_FALSE(glass->white().visible());
}

TEST_F(BrokenScreen, TheAvatarsInvincibilityDrivesItOnGameTime) {
    hud().appearEverything();
    auto& finger = *state->finger();
    finger.damageFinger(1);
    // Holding the pointer keeps the glass alive after the HUD lets go of it, so its kill flag can
    // still be read at the end.
    std::shared_ptr<game::HudVfxBrokenScreenInvincibilityFeedback> glass;
    for (const auto& e : hud().effects())
        if (auto g = std::dynamic_pointer_cast<game::HudVfxBrokenScreenInvincibilityFeedback>(e)) glass = g;
    ASSERT_TRUE(glass);
    runFor(1);  // past the hit freeze
    const double left = finger.invincibilityTime;
    ASSERT_GT(left, 0);
    // The ratio is the time left over the full 1.75 s, and the cracks show its square.
    EXPECT_NEAR(glass->brokenLines().alpha(), (left / 1.75) * (left / 1.75), 1e-9);
    state->setSlowDown(0.1);
    runFor(1);
    EXPECT_NEAR(finger.invincibilityTime, left - 0.1, 0.02) << "ten times slower";
    state->setSlowDown(1);
    // This hit falls within the invincibility, so it sets off the shine and leaves the life at 2,
    // where the first hit put it.
    finger.damageFinger(1);
    EXPECT_EQ(glass->white().alpha(), 1) << "a blocked hit shines";
    EXPECT_EQ(finger.life(), 2);
    runFor(2);
    EXPECT_TRUE(glass->kill());
}

}  // namespace
