// The hand: its height, the activity loop's choices and punch thresholds, the hold and tap patterns, the
// steps that need a given view, its boxes, its own clock and its death.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Clock.hpp"
#include "engine/core/Ref.hpp"
#include "game/CameraDirector.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Shadow.hpp"
#include "game/Thing.hpp"
#include "game/enemies/bosses/hand/DaddyHand.hpp"
#include "game/powers/PowerPunch.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"
#include "game/vfxs/VFX.hpp"
#include "game/vfxs/VFXBossDeath.hpp"
#include "tests/game/bosses/BossFixture.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

using game::DaddyHand;
using Choice = DaddyHand::Choice;
using Shot = DaddyHand::Shot;
using TapShot = DaddyHand::TapShot;

// Time on the game's clock, which falls behind the frame count while a boss show slows the game.
// The hand's schedule follows this clock, so its tests wait by it rather than by a number of
// frames.
double gameTime() {
    return game::CustomRenderer::instance().gameClock().elapsed();
}

// Sets up one hand in a running state and notes what it releases: the game time of each punch, and
// the counts of hold shots and tap shots. The tests drive the hand by running frames, by setting
// its life or by calling its steps directly.
class Hand : public bosstest::BossFixture {
  protected:
    void SetUp() override {
        BossFixture::SetUp();
        // Added before the hand is made, so nothing it releases is missed. Objects are told apart
        // by class name; medium shots and thunder rats share one count because both come from
        // taps.
        state->objectAdded.add([this](eng::GameObject& o) {
            // Reads born when the punch comes, not when the listener is added, so it is enough
            // that SetUp sets it at its end.
            if (o.className() == "PowerPunch") punchTimes.push_back(gameTime() - born);
            if (o.className() == "ProjectileSmallPlasmaShot") ++smallShots;
            if (o.className() == "ProjectileMediumPlasmaShot" || o.className() == "PowerThunderRat")
                ++tapShots;
        });
        // Where the boss entry puts it: the middle of the view, 20 px above it.
        auto made = game::Thing::create<DaddyHand>();
        made->setPosition(80, state->cameraDirector().y() - 20);
        // A handle rather than an owner: the death test asks it whether the hand is still alive,
        // which a shared pointer kept here would falsify.
        hand = eng::Ref<DaddyHand>(made);
        born = gameTime();
    }
    // Valid only while the hand lives; once it may have been removed, ask hand.alive() instead.
    DaddyHand& h() { return *hand.get(); }
    /// Frames until the hand's age in game time passes t.
    void runToGameTime(double t) {
        // The limit of 20000 frames turns a stuck clock into a failure instead of an endless loop.
        // A failed ASSERT in a helper leaves just the helper, so the calling test goes on.
        ASSERT_GT(runUntil([&] { return gameTime() - born >= t; }, 20000), 0) << t;
    }
    /// Past the entrance: the loop's first pass has run.
    void pastTheEntrance() {
        ASSERT_GT(runUntil([&] { return h().phase() == DaddyHand::Phase::Fighting; }, 20000), 0);
    }

    eng::Ref<DaddyHand> hand;
    double born = 0;
    // Ages of the hand in game seconds, in order, so the entrance punch comes first at about 1.1.
    std::vector<double> punchTimes;
    int smallShots = 0;
    int tapShots = 0;
};

// Each unit of height takes 0.2 from the alpha, adds 0.2 to both scales and 30 to the shadow's
// distance. At height 2 that gives 0.6, 1.4 and 60, and the last is cut to 50.
TEST_F(Hand, ItsHeightSetsAlphaScaleAndShadowAndEveryViewChangeKeepsIt) {
    struct Case {
        double height, alpha, scale, shadow;
    };
    for (const auto& c : {Case{0, 1, 1, 0}, Case{1, 0.8, 1.2, 30}, Case{2, 0.6, 1.4, 50 /* capped */}}) {
        SCOPED_TRACE(c.height);
        h().setDistFromGround(c.height);
        EXPECT_NEAR(h().shownView()->alpha(), c.alpha, 1e-12);
        EXPECT_NEAR(h().userScaleX(), c.scale, 1e-12);
        EXPECT_NEAR(h().userScaleY(), c.scale, 1e-12);
        EXPECT_NEAR(h().shadow()->objectDistFromGround(), c.shadow, 1e-12);
        // Height and view are set independently, so a view change must apply the current height
        // again; otherwise a raised hand would turn fully opaque with its next gesture.
        h().fingerShowBoss();  // a new view takes the height too
        EXPECT_EQ(h().currentView(), DaddyHand::VIEW_FINGER_SHOW_BOSS);
        EXPECT_NEAR(h().shownView()->alpha(), c.alpha, 1e-12);
    }
}

// The order of the checks decides: dying comes first, then the life ratio against the threshold,
// and the draw counts only when neither applies. A draw below 0.55 holds, and from 0.55 on it
// taps. The ratio must be strictly below the threshold, so a threshold of 0 can no longer trigger
// a punch.
TEST_F(Hand, TheLoopPunchesBelowItsThresholdElseHoldsOrTapsByTheDraw) {
    struct Case {
        bool dying;
        double ratio, threshold, r;
        Choice choice;
    };
    for (const auto& c : {
             Case{false, 1, 0.8, 0.1, Choice::Hold},
             Case{false, 1, 0.8, 0.5499, Choice::Hold},
             Case{false, 1, 0.8, 0.55, Choice::Tap},
             Case{false, 0.8, 0.8, 0.9, Choice::Tap},     // at the threshold: not below it
             Case{false, 0.79, 0.8, 0.1, Choice::Punch},  // just below it, whatever the draw
             Case{false, 0.59, 0.6, 0.9, Choice::Punch},
             Case{false, 0.01, 0.2, 0.9, Choice::Punch},
             Case{false, 0.05, 0.0, 0.9, Choice::Tap},  // past the last threshold no more punches
             Case{true, 0.1, 0.8, 0.1, Choice::Nothing},
         }) {
        SCOPED_TRACE(testing::Message() << c.ratio << " " << c.threshold << " " << c.r);
        EXPECT_EQ(DaddyHand::choose(c.dying, c.ratio, c.threshold, c.r), c.choice);
    }
    // The draw also stretches the hold, from 5 s at a draw of 0 to 7.5 s at 0.5.
    EXPECT_EQ(DaddyHand::holdLength(0), 5);
    EXPECT_EQ(DaddyHand::holdLength(0.5), 7.5);
}

// A volley starts at the hand's present point (x, y), while the motion swings around the fixed
// ground point (x0, y0). The two points differ here so that mixing them up would show. A shot is
// its start point and its direction in degrees.
TEST_F(Hand, TheFourHoldPatternsFireTheirVolleysAndMoveTheHandAroundItsGroundPoint) {
    const double t = 0.7, x = 50, y = 100, x0 = 40, y0 = 90;
    // With t = 0.7 these are about 0.644 and 0.335. Pattern 0 then fires at about 29 degrees to
    // both sides and moves the hand to about (65.8, 96.9); pattern 1 fires one shot at about 10
    // degrees and moves it to about (53.4, 103.4).
    const double s = std::sin(t), s4 = std::sin(4 * t);
    struct Case {
        int pattern;
        double interval;
        std::vector<Shot> volley;
        bool moves;
        double mx, my;
    };
    const std::vector<Case> cases = {
        {0,
         0.3,
         {{x, y, 45 * s},
          {x, y, -45 * s},
          {x, y + 5, 45 * s},
          {x, y + 5, -45 * s},
          {x, y - 5, 45 * s},
          {x, y - 5, -45 * s}},
         true,
         x0 + 40 * s,
         y0 + 20 * std::sin(t / 2)},
        {1, 0.1, {{x, y, 30 * s4}}, true, x0 + 40 * s4, y0 + std::abs(40 * s4)},
        {2, 0.05, {{x, y, 45 * s4}}, false, 0, 0},
        {3,
         0.5,
         {{x, y, -45}, {x, y, -30}, {x, y, -15}, {x, y, 0}, {x, y, 15}, {x, y, 30}, {x, y, 45}},
         true,
         x0 + 50 * s,
         y0 + std::abs(40 * s)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(DaddyHand::holdInterval(c.pattern), c.interval);
        EXPECT_EQ(DaddyHand::holdVolley(c.pattern, t, x, y), c.volley);
        // Empty when the pattern leaves the hand where it is, as pattern 2 does; there is then no
        // target to compare. The absolute value in patterns 1 and 3 keeps the hand from going
        // above its ground point.
        const auto to = DaddyHand::holdMotion(c.pattern, t, x0, y0);
        ASSERT_EQ(to.has_value(), c.moves);
        if (!to) continue;
        EXPECT_DOUBLE_EQ(to->x, c.mx);
        EXPECT_DOUBLE_EQ(to->y, c.my);
    }
}

TEST_F(Hand, TheFiveTapPatternsReleaseMediumShotsAndThunderRatsInOrder) {
    // A medium shot carries only a direction and a rat only a point, so the unused fields stay 0
    // and the comparison covers them too.
    const auto m = [](double d) { return TapShot{TapShot::Kind::Medium, d, 0, 0}; };
    const auto r = [](double sx, double sy) { return TapShot{TapShot::Kind::Rat, 0, sx, sy}; };
    // Order counts, because the vectors are compared element by element. The rats' points are
    // mirrored around x = 80: 30 and 130, 55 and 105, with 80 itself in the middle.
    const std::vector<std::vector<TapShot>> expected = {
        {m(-40), m(-20), m(0), m(20), m(40)},
        {m(-5), m(0), m(5)},
        {r(30, 30), r(55, 45), r(80, 50), r(105, 45), r(130, 30)},
        {r(30, 30), m(-5), m(0), m(5), r(130, 30)},
        {r(30, 30), r(55, 45), m(-5), m(0), m(5), r(105, 45), r(130, 30)},
    };
    // Every pattern number needs its row in the table above; a new pattern has to be added there
    // as well.
    for (int p = 0; p < DaddyHand::TAP_PATTERNS; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(DaddyHand::tapVolley(p), expected[static_cast<std::size_t>(p)]);
    }
}

// Each step checks the view it starts from. Called from another view, it must log its one warning
// and return before it touches the view, the lock, the hold or its clock, since a half-started
// step would leave the hand locked or holding with nothing to end it.
TEST_F(Hand, AStepThatFindsTheWrongViewWritesItsWarningAndChangesNothing) {
    struct Case {
        const char* name;
        std::size_t view;  // the view shown when the step comes
        std::function<void(DaddyHand&)> step;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"punch from the finger", DaddyHand::VIEW_FINGER_READY, [](DaddyHand& d) { d.punchGroundOnce(); },
         DaddyHand::WARNING_PUNCH},
        {"hold end from the fist", DaddyHand::VIEW_PUNCH_READY, [](DaddyHand& d) { d.fingerHoldEnd(); },
         DaddyHand::WARNING_GROUND},
        {"hold from the fist", DaddyHand::VIEW_PUNCH_READY, [](DaddyHand& d) { d.fingerHoldStart(); },
         DaddyHand::WARNING_FINGER},
        {"hold from the gesture", DaddyHand::VIEW_FINGER_SHOW_BOSS, [](DaddyHand& d) { d.fingerHoldStart(); },
         DaddyHand::WARNING_FINGER},
        {"hold end in the air", DaddyHand::VIEW_FINGER_READY, [](DaddyHand& d) { d.fingerHoldEnd(); },
         DaddyHand::WARNING_GROUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is reached through the steps themselves: the hold puts the finger on the ground, its end
        // lifts it, the gesture shows itself; the fist is where the hand starts.
        auto fresh = game::Thing::create<DaddyHand>();
        fresh->setPosition(80, 60);
        if (c.view != DaddyHand::VIEW_PUNCH_READY) {
            // The finger's ready view is the way into the gesture, so each case that does not
            // start from the fist passes through here. The transition must have ended and released
            // its lock before the next step.
            fresh->getFingerReady();  // the fist turns into the finger at the transition's end
            ASSERT_GT(runUntil([&] { return fresh->currentView() == DaddyHand::VIEW_FINGER_READY; }), 0);
            ASSERT_FALSE(fresh->locketToAction());
        }
        if (c.view == DaddyHand::VIEW_FINGER_ON_GROUND) fresh->fingerHoldStart();
        if (c.view == DaddyHand::VIEW_FINGER_SHOW_BOSS) fresh->fingerShowBoss();
        ASSERT_EQ(fresh->currentView(), c.view);
        // Taken just before the step, as the gesture may already hold the lock or have entries on
        // the clock; the check is that nothing changes, not that nothing is there.
        const bool locked = fresh->locketToAction();
        const bool holding = fresh->isHolding();
        const auto members = fresh->actionClock().size();
        // Made after the preparation, and no frame runs while it listens. The warnings therefore
        // come from this one step and not from the fixture's own hand, which plays on beside it.
        testsupport::LogCapture log;
        c.step(*fresh);
        EXPECT_EQ(log.warnings(), std::vector<std::string>{c.warning});
        EXPECT_EQ(fresh->currentView(), c.view);
        EXPECT_EQ(fresh->locketToAction(), locked);
        EXPECT_EQ(fresh->isHolding(), holding);
        EXPECT_EQ(fresh->actionClock().size(), members) << "nothing scheduled";
        fresh->kill();
        run(1);
    }
}

// The waits are in game time because the boss show slows the game in the middle of this entrance,
// so frames could not be turned into seconds here. Each check sits just before or just after the
// moment it is about.
TEST_F(Hand, ItEntersAtHeightTwoPunchesAtOnceRisesAndShowsItsGestureBeforeTheLoopBegins) {
    EXPECT_EQ(h().distFromGround(), 2);
    EXPECT_EQ(h().currentView(), DaddyHand::VIEW_PUNCH_READY);
    EXPECT_FALSE(h().isActive()) << "its own body is never in the physics space";
    runToGameTime(0.999);
    EXPECT_TRUE(punchTimes.empty());
    EXPECT_NEAR(h().screenX(), 80, 0.5);
    // By the end of the first second it has come down from 20 px above the view to its ready point
    // at (80, 120).
    EXPECT_NEAR(h().screenY(), 120, 1.5);
    // The entrance punch: straight from height 2 to the ground in 0.1 s, which starts the boss show.
    ASSERT_GT(runUntil([&] { return !punchTimes.empty(); }, 20000), 0);
    EXPECT_NEAR(punchTimes[0], 1.1, 0.02);
    EXPECT_EQ(h().distFromGround(), 0);
    EXPECT_TRUE(h().hasShownBossShow());
    EXPECT_EQ(events("HudVfxBossName"), std::vector<std::string>{"ZAV BRINGS TODAY"});
    EXPECT_TRUE(h().collBoxPunch()->isActive()) << "the fist can be hurt while it lies on the ground";
    // The punch landed at about 1.1 s, so the fist's second on the ground ends at about 2.1 s. By
    // now the hand has also risen to half its entrance height.
    runToGameTime(2.15);
    EXPECT_FALSE(h().collBoxPunch()->isActive()) << "for 1 s only";
    EXPECT_EQ(h().distFromGround(), 1);
    // At 3 s the fist turns into a finger; at 3.8 s the gesture; its end starts the loop.
    runToGameTime(3.0 + 1.0 / 64);
    EXPECT_EQ(h().currentView(), DaddyHand::VIEW_TRANSITION_PUNCH_TO_FINGER);
    runToGameTime(3.79);
    EXPECT_EQ(h().currentView(), DaddyHand::VIEW_FINGER_READY) << "the transition ends within 0.8 s";
    runToGameTime(3.8 + 1.0 / 64);
    EXPECT_EQ(h().currentView(), DaddyHand::VIEW_FINGER_SHOW_BOSS);
    EXPECT_EQ(h().phase(), DaddyHand::Phase::Entering);
    pastTheEntrance();
    // Still just the entrance punch: at full life the loop's first pass finds no threshold
    // crossed.
    EXPECT_EQ(punchTimes.size(), 1u);
    EXPECT_NEAR(h().screenX(), 80, 0.5) << "it hangs at the ready point";
}

// Each punch cycle lowers the threshold by 0.2, and the next pass compares the life again. From
// 0.8, a ratio of 0.59 is below both 0.8 and 0.6, so two cycles run and stop at 0.4.
TEST_F(Hand, LifeBelowAThresholdStartsOnePunchCyclePerThresholdCrossedAtTheNextPasses) {
    pastTheEntrance();
    struct Case {
        const char* name;
        double ratio;
        std::size_t punches;
        double threshold;
    };
    // The rows depend on each other: the second starts from the threshold of 0.4 that the first
    // leaves, so 0.39 gives one cycle and ends at 0.2.
    for (const auto& c : {Case{"one hold from above 0.8 to below 0.6", 0.59, 2, 0.4},
                          Case{"0.39 after an action, just below 0.4", 0.39, 1, 0.2}}) {
        SCOPED_TRACE(c.name);
        // During a hold (the loop holds in most passes), the life falls past the thresholds.
        ASSERT_GT(runUntil([&] { return h().isHolding(); }, 40000), 0);
        const auto before = punchTimes.size();
        const double threshold = h().lifeToNextPunch();
        h().setLife(c.ratio * DaddyHand::LIFE);
        // No punch while the hold runs; then one cycle per threshold, each with its rise and gesture.
        ASSERT_GT(runUntil([&] { return !h().isHolding(); }, 40000), 0);
        EXPECT_EQ(punchTimes.size(), before);
        // The loop's next action after the punches is either a hold or a tap, and a tap shows as
        // the finger on the ground. Waiting for either makes sure that all the due cycles are
        // counted.
        ASSERT_GT(
            runUntil([&] { return h().isHolding() || h().currentView() == DaddyHand::VIEW_FINGER_ON_GROUND; },
                     40000),
            0);
        EXPECT_EQ(punchTimes.size() - before, c.punches);
        EXPECT_NEAR(h().lifeToNextPunch(), threshold - 0.2 * static_cast<double>(c.punches), 1e-9);
        EXPECT_NEAR(h().lifeToNextPunch(), c.threshold, 1e-9);
        if (c.punches == 2) {
            EXPECT_GT(punchTimes.back() - punchTimes[before], 3.8) << "cycles one after the other";
        }
    }
}

// Five holds pass through the four patterns and back to the first one used: the running count
// modulo 4 gives 1, 2, 3, 0 and 1.
TEST_F(Hand, OnlyTheBoxInThePhysicsSpaceTakesHitsAndTheHoldsCycleThroughThePatterns) {
    pastTheEntrance();
    for (int hold = 1; hold <= 5; ++hold) {
        SCOPED_TRACE(hold);
        ASSERT_GT(runUntil([&] { return h().isHolding(); }, 40000), 0);
        EXPECT_EQ(h().holdingsCount(), hold) << "pattern " << hold % 4;
        EXPECT_TRUE(h().collBoxFinger()->isActive());
        EXPECT_FALSE(h().collBoxPunch()->isActive());
        EXPECT_FALSE(h().isActive());
        EXPECT_EQ(h().distFromGround(), 0);
        const double life = h().life();
        // The hand has no body of its own, so damage has to come through the active box. The box
        // passes it on and keeps its own life of 1, otherwise the first hit would destroy it.
        h().collBoxFinger()->hit(3);
        EXPECT_EQ(h().life(), life - 3) << "the box forwards the hit to the hand";
        EXPECT_EQ(h().collBoxFinger()->life(), 1) << "the box itself loses nothing";
        h().setLife(DaddyHand::LIFE);  // no punch cycles in this test
        const int shots = smallShots;
        // 40 frames are 0.625 s, longer than the slowest pattern's interval of 0.5 s, so at least
        // one volley falls inside whatever the pattern.
        run(40);
        EXPECT_GT(smallShots, shots) << "the hold fires";
        ASSERT_GT(runUntil([&] { return !h().isHolding(); }, 40000), 0);
        EXPECT_FALSE(h().collBoxFinger()->isActive());
        EXPECT_FALSE(h().locketToAction());
    }
}

// Death strikes in the middle of a hold, when a volley timer and the dust trail are both running,
// so that both have something to stop.
TEST_F(Hand, ItsDeathStopsThePlayClockRunsTheShowAndRemovesItWithItsOwnClock) {
    pastTheEntrance();
    ASSERT_GT(runUntil([&] { return h().isHolding(); }, 40000), 0);
    // Watched by a handle: the hand and its clock are freed once it goes.
    const std::weak_ptr<eng::Clock> own = h().actionClockHandle();
    std::weak_ptr<game::VFX> trail = h().dustTrail();
    ASSERT_FALSE(trail.expired());
    ASSERT_TRUE(game::CustomRenderer::instance().gameClock().contains(own.lock().get()));
    bool destroyed = false;
    h().addDestroyEvent([&] { destroyed = true; });
    h().setLife(0);
    run(2);
    ASSERT_TRUE(h().isDying());
    ASSERT_NE(h().deathShow(), nullptr);
    // A second death during the show must be ignored; a second show would otherwise run beside the
    // first.
    h().die(true);  // again: one show only
    run(1);
    EXPECT_EQ(live<game::VFXBossDeath>().size(), 1u);
    const int shots = smallShots;
    const double start = gameTime();
    run(60);
    // The 60 frames are almost a second, in which each of the hold patterns would have fired at
    // least once.
    EXPECT_EQ(smallShots, shots) << "no hold volleys while it dies";
    ASSERT_GT(runUntil([&] { return destroyed; }, 20000), 0);
    // The start is read a few frames into the show, which the tolerance of 0.1 s covers.
    EXPECT_NEAR(gameTime() - start, 9, 0.1);
    EXPECT_FALSE(hand.alive());
    // Either outcome will do: the clock is already freed, or something still holds it but the game
    // clock no longer runs it.
    const auto left = own.lock();
    EXPECT_FALSE(left && game::CustomRenderer::instance().gameClock().contains(left.get()))
        << "its own clock is detached";
    EXPECT_TRUE(trail.expired() || trail.lock()->killed()) << "the dust trail went with it";
}

// A tap fires 0.1 s after it begins. Dying in between does not cancel that volley, but it does
// stop the loop from choosing another action.
TEST_F(Hand, ATapBegunJustBeforeItsDeathStillFiresItsVolleyButNothingAfterIt) {
    pastTheEntrance();
    // Wait for the hand to stand ready with its finger, unlocked, and tap at once.
    ASSERT_GT(runUntil(
                  [&] {
                      // The tap needs the ready finger and a free lock. Calling it in the very
                      // frame this holds gets in before the loop's own next choice.
                      return !h().locketToAction() && h().currentView() == DaddyHand::VIEW_FINGER_READY &&
                             !h().isHolding();
                  },
                  40000),
              0);
    h().fingerTap();
    ASSERT_TRUE(h().locketToAction());
    EXPECT_TRUE(h().collBoxFinger()->isActive()) << "the fingertip is on the ground for the tap";
    const int before = tapShots;
    run(2);
    // Two frames are about 0.03 s, so the volley is still pending when the death comes.
    h().die(true);  // 2 frames into its 0.1 s
    ASSERT_GT(runUntil([&] { return tapShots > before; }, 20), 0) << "the volley still comes";
    const int volley = tapShots;
    // Three seconds leave ample time for another tap, yet stay within the 9 s death show, so the
    // hand still exists for the last check.
    run(64 * 3);
    EXPECT_EQ(tapShots, volley) << "the loop stops with the death";
    EXPECT_TRUE(h().isDying());
}

}  // namespace
