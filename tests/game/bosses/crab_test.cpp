// The crab: its entrance, the guard walk, the boomerang throw and the attack runs with their spirit attacks,
// the dive under the tsunami, the volleyball duel, and its one death show.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "game/CameraDirector.hpp"
#include "game/Finger.hpp"
#include "game/Shadow.hpp"
#include "game/Thing.hpp"
#include "game/enemies/bosses/crab/CrabBoomerang.hpp"
#include "game/enemies/bosses/crab/CrabClaw.hpp"
#include "game/enemies/bosses/crab/CrabCockpit.hpp"
#include "game/enemies/bosses/crab/DaddyCrab.hpp"
#include "game/enemies/bosses/crab/VolleyBall.hpp"
#include "game/enemies/bosses/crab/VolleyReceiverBody.hpp"
#include "game/enemies/minions/RobotoConveyerTsunamiStone.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"
#include "game/enemies/pieces/weapons/SpiritAttack.hpp"
#include "game/hud/vfx/HudVfxChatBox.hpp"
#include "game/powers/Power9SquareExplosion.hpp"
#include "game/powers/PowerSpiritAttackRocket.hpp"
#include "game/vfxs/VFXBossDeath.hpp"
#include "tests/game/bosses/BossFixture.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

using game::DaddyCrab;
using Mode = DaddyCrab::Mode;
using View = game::DaddyHimself::View;
// Fractions of it bound where an unreturned ball may land: 0.3 * 160 = 48 up to, but not
// including, 0.7 * 160 = 112.
constexpr double W = 160;

// Holds the crab under test and the names of all objects added since the last clear. Its helpers
// are public because the lambdas in the case tables reach them through a plain Crab&, which
// protected access from a derived test class would refuse.
class Crab : public bosstest::BossFixture {
  protected:
    void SetUp() override {
        BossFixture::SetUp();
        // Attached before the crab is made, so objects that come with it are recorded too. Only
        // the class name is kept, so an entry stays countable after its object is gone.
        state->objectAdded.add([this](eng::GameObject& o) { made.push_back(o.className()); });
        // Twenty pixels above the view, so the entrance has 92 px to cover down to its line at
        // screen y 72.
        makeCrab(-20);
    }

  public:
    using BossFixture::requests;
    // World y of the view's top. Screen heights are turned into world heights by adding it, and it
    // is read anew at each use because the camera may have moved between frames.
    double camY() { return state->cameraDirector().y(); }
    /// A new crab in the middle of the view, that many pixels below its top.
    void makeCrab(double screenY) {
        // Only the reference is moved to the new crab; the old one is left as it is. That is why
        // the case loops kill the old crab and run two frames before calling this.
        auto c = game::Thing::create<DaddyCrab>();
        c->setPosition(80, camY() + screenY);
        crab = eng::Ref<DaddyCrab>(c);
    }
    // Dereferences without a check, so it is only for a crab that still exists. Tests that wait
    // for the removal ask crab.get() instead.
    DaddyCrab& c() { return *crab.get(); }
    /// Straight to the guard walk at the entrance's stop line, without the entrance and its show.
    void guarding(double x = 80) {
        // The mode is stored at once but its entry action runs in the next frame, hence the one
        // frame here. That frame also walks, so the crab ends a step away from x. A failed ASSERT
        // leaves this helper only, not the test that called it.
        c().setPosition(x, camY() + 72);
        c().setMode(Mode::Protect);
        run(1);
        ASSERT_EQ(c().mode(), Mode::Protect);
    }
    // Counts creations, not living objects. A test that wants a fresh count clears the list first.
    int madeOf(const std::string& cls) const {
        int n = 0;
        for (const auto& m : made) n += m == cls;
        return n;
    }
    game::Finger& finger() { return *state->finger(); }
    // Sets the screen and the world position together so that they agree. The finger enters only
    // if it is not down already, so repeated calls drag one unbroken touch instead of starting new
    // ones.
    void fingerAt(double x, double y) {
        finger().screenPos = {x - state->cameraDirector().x(), y - camY()};
        finger().setPosition(x, y);
        if (!finger().isActive()) finger().enterScreen();
    }
    // The position is left untouched, which matters to the throw, since it aims at a lifted finger
    // as well.
    void lift() {
        if (finger().isActive()) finger().leaveScreen();
    }
    // A bare pointer to the first living boomerang, or null. Ask again after running frames, or
    // hold a Ref, because the object may be gone by then.
    game::CrabBoomerang* boomerang() {
        auto all = live<game::CrabBoomerang>();
        return all.empty() ? nullptr : all.front();
    }
    game::VolleyBall* ball() {
        auto all = live<game::VolleyBall>();
        return all.empty() ? nullptr : all.front();
    }
    /// Walks into the dive and on to the serve; the ball just made.
    game::VolleyBall* serve() {
        // Wetting the crab is what starts the dive. The check is an EXPECT because an ASSERT
        // cannot return from a function with a result; on a timeout the caller gets null and has
        // to test for it.
        c().onWet();
        EXPECT_GT(runUntil([&] { return ball() != nullptr; }, 400), 0);
        return ball();
    }
    /// The finger meets the ball once it can be touched, and lifts again.
    void returnBall() {
        // Also stops waiting when the ball is gone, so a lost ball fails on the next line instead
        // of using up all 400 frames.
        ASSERT_GT(runUntil([&] { return !ball() || ball()->touchable(); }, 400), 0);
        ASSERT_TRUE(ball());
        fingerAt(ball()->x(), ball()->y());
        // Two frames let the contact be noticed. The finger is then lifted because only a contact
        // that begins counts, so one left lying would spoil the next return.
        run(2);
        lift();
    }

    // Reads null once the crab has been removed, which is how the death tests see the end of the
    // show.
    eng::Ref<DaddyCrab> crab;
    std::vector<std::string> made;
};

TEST_F(Crab, ComesDownAt50PxASecondToScreenY72ThenItsShowAndOneGameSecondLaterItsGuard) {
    const double y0 = c().y();
    run(1);
    EXPECT_NEAR(c().y() - y0, 50 * DT, 1e-9);
    c().onWet();
    EXPECT_FALSE(c().readyToGoDeep()) << "a tsunami during the entrance is ignored";
    // The slow motion marks the start of the show. The way is 72 + 20 = 92 px, at 50 px/s 1.84 s.
    const int show = runUntil([&] { return state->slowDown() < 1; });
    EXPECT_NEAR(show * DT, 92.0 / 50, 2 * DT);
    EXPECT_NEAR(c().screenY(), 72, 1);
    ASSERT_EQ(events("HudVfxBossName"), std::vector<std::string>{"ZAV BRINGS TODAY"});
    for (const auto& e : shown.events)
        if (e.className == "HudVfxBossName") {
            EXPECT_EQ(e.text2, "Crabberstein");
        }
    const double y = c().y();
    double gameTime = 0;
    while (c().mode() == Mode::Presentation && gameTime < 3) {
        // The wait is measured in game time, so each frame counts only by the slow-down factor in
        // force before it: at a factor of 0.5 one game second would take two real ones. The limit
        // of 3 ends the loop if the mode does not change.
        gameTime += DT * state->slowDown();
        run(1);
        EXPECT_EQ(c().y(), y) << "it stays at the line";
    }
    EXPECT_EQ(c().mode(), Mode::Protect);
    EXPECT_NEAR(gameTime, 1, 2 * DT);
}

TEST_F(Crab, SaysAnEntryLineThreeQuartersOfASecondAfterItShowsAndItsStoryAfterTwelveSecondsOfGuard) {
    // 0.7 s and then 0.8 s enclose the moment at 0.75 s.
    runFor(0.7);
    EXPECT_FALSE(c().daddy()->isTalking());
    runFor(0.1);
    ASSERT_TRUE(c().daddy()->isTalking());
    const auto line = c().daddy()->chatBox()->currentLine();
    // The text grows while it is being spoken, so it gets 40 frames to complete before it is
    // compared with whole entry lines.
    run(40);
    const auto full = c().daddy()->chatBox()->currentLine();
    EXPECT_NE(std::find(DaddyCrab::entryTalks.begin(), DaddyCrab::entryTalks.end(), full),
              DaddyCrab::entryTalks.end())
        << full;
    // The story: once twelve seconds of guard frames are counted, the four lines in order.
    c().setMode(Mode::Protect);
    // Puts the next throw out of reach. Many tests below do the same, because a throw would end
    // the guard walk in the middle of what they measure.
    c().setAttackCount(1e9);
    // Half a frame is left, so the first counted frame uses it up and the test need not wait
    // twelve seconds.
    c().setCountToTellStory(DT / 2);
    run(2);
    EXPECT_LE(c().countToTellStory(), 0);
    std::vector<std::string> said;
    for (int i = 0; i < 1500 && c().daddy()->isTalking(); ++i) {
        run(1);
        const auto now = c().daddy()->chatBox()->currentLine();
        // Rebuilds whole lines from text that grows. A text that does not start with the last one
        // kept opens a new line; a longer one that does start with it replaces it. So "He",
        // "Hello", "Bye" gives "Hello", "Bye". Empty texts between lines are skipped.
        if (!now.empty() && (said.empty() || (now != said.back() && now.rfind(said.back(), 0) != 0)))
            said.push_back(now);
        else if (!said.empty() && now.size() > said.back().size() && now.rfind(said.back(), 0) == 0)
            said.back() = now;
    }
    EXPECT_EQ(said, DaddyCrab::storyTalk);
}

// Each mode's entry action, entered from the guard walk with a spirit attack charging and the villain
// talking.
TEST_F(Crab, EachModeRunsItsEntryActionOnce) {
    // The mode to enter, and what must hold one frame later, when its entry action has run.
    struct Case {
        Mode mode;
        std::function<void(Crab&)> check;
    };
    const std::vector<Case> cases = {
        {Mode::Protect,
         [](Crab& t) {
             EXPECT_TRUE(t.c().claw()->visible());
             EXPECT_EQ(t.c().daddy()->view(), View::Idle);
             EXPECT_EQ(t.c().spiritAttack(), nullptr);
             EXPECT_EQ(t.madeOf("VFXMessage"), 0) << "gone without its cancel";
         }},
        {Mode::Moving,
         [](Crab& t) {
             EXPECT_FALSE(t.c().daddy()->isTalking());
             // Zero on entry, so the first pass of an attack run cannot charge a spirit attack.
             EXPECT_EQ(t.c().chanceToSpiritAttack(), 0);
         }},
        {Mode::Underground,
         [](Crab& t) {
             EXPECT_EQ(t.c().spiritAttack(), nullptr);
             EXPECT_EQ(t.madeOf("VFXMessage"), 0);
             EXPECT_EQ(t.c().conveyerWaterToAppear(), 5);
             EXPECT_FALSE(t.c().claw()->visible());
             EXPECT_FALSE(t.c().claw()->isActive());
         }},
        {Mode::Hurt,
         [](Crab& t) {
             EXPECT_EQ(t.c().spiritAttack(), nullptr);
             EXPECT_EQ(t.madeOf("VFXMessage"), 1) << "cancelled with its message";
             EXPECT_EQ(t.c().daddy()->view(), View::SaucerHurt);
             EXPECT_TRUE(t.c().daddy()->isTalking());
             // Two seconds are set on entry and the same frame already counts, so one DT is
             // missing.
             EXPECT_NEAR(t.c().timeCount(), 2 - DT, 1e-9);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.mode));
        c().kill();
        run(2);
        makeCrab(72);
        guarding();
        c().setAttackCount(1e9);
        // Hidden on purpose: the guard's entry has to show the claw again, which would prove
        // nothing if it were visible already.
        c().claw()->vanish();
        c().startSpiritAttack();
        c().daddy()->laugh();
        c().daddy()->addSpeak("Hello there", 0.1, 5);
        run(1);
        ASSERT_NE(c().spiritAttack(), nullptr);
        // The crab is guarding already, and asking for the mode it is in changes nothing. A detour
        // through Hurt makes the guard a real change; since Hurt cancels the spirit attack, a
        // second one is started.
        if (k.mode == Mode::Protect) {
            c().setMode(Mode::Hurt);
            run(1);
            c().startSpiritAttack();
            c().daddy()->laugh();
            run(1);
        }
        // Cleared after the detour, so the message from Hurt's cancel is not counted against the
        // mode under test.
        made.clear();
        c().setMode(k.mode);
        c().setMode(k.mode);  // the same mode again changes nothing
        EXPECT_EQ(c().mode(), k.mode) << "asked for at once";
        run(1);
        EXPECT_EQ(c().mode(), k.mode);
        k.check(*this);
    }
}

// The guard walk at 240 px/s between 40 and 120, 0.6 s pulsing pauses at each side.
TEST_F(Crab, GuardWalksBetweenItsSidesClampingAndPausingAtEachOne) {
    // Starting place and direction, then the place, pause and direction expected after a single
    // frame.
    struct Case {
        double x;
        bool right;
        double expectX;
        bool paused;
        bool nowRight;
    };
    const double step = 240 * DT;
    // At 64 frames a second a step is 240 / 64 = 3.75 px. From 118 it would reach 121.75, so the
    // crab is set to 120, turned round at once and paused. From 150 going left it reaches 146.25,
    // still beyond the side, yet is neither clamped nor paused.
    const std::vector<Case> cases = {
        {80, true, 80 + step, false, true},
        {80, false, 80 - step, false, false},
        {118, true, 120, true, false},
        {42, false, 40, true, true},
        // Beyond a side in its own direction: clamped at once.
        {150, true, 120, true, false},
        {10, false, 40, true, true},
        // Beyond a side the other way: it walks back in.
        {150, false, 150 - step, false, false},
        {10, true, 10 + step, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.x);
        c().kill();
        run(2);
        makeCrab(72);
        c().setAttackCount(1e9);
        c().setPosition(k.x, camY() + 72);
        c().setGoingRight(k.right);
        c().setMode(Mode::Protect);
        run(1);
        EXPECT_NEAR(c().x(), k.expectX, 1e-9);
        EXPECT_EQ(c().stoppedCount() > 0, k.paused);
        EXPECT_EQ(c().goingRight(), k.nowRight);
    }
    // A pause holds the crab 0.6 s, pulsing its scale, then it walks the other way.
    c().setPosition(119, camY() + 72);
    c().setGoingRight(true);
    run(1);
    ASSERT_EQ(c().x(), 120);
    int held = 0;
    double maxScale = 1;
    // Ends at the first frame that moves the crab off the side; 100 frames limit it should the
    // pause not end.
    while (c().x() == 120 && held < 100) {
        run(1);
        ++held;
        maxScale = std::max(maxScale, c().userScaleX());
    }
    EXPECT_NEAR(held * DT, 0.6, 2.5 * DT);
    // The pulse peaks at 1.05. Frames may fall just beside the peak, so the largest scale seen is
    // checked against a narrow range.
    EXPECT_GT(maxScale, 1.04);
    EXPECT_LT(maxScale, 1.0501);
    EXPECT_EQ(c().userScaleX(), 1);
    EXPECT_LT(c().x(), 120);
}

TEST_F(Crab, TheThrowCountdownRunsOnlyWithTheClawShownTheVillainSilentAndNoPause) {
    guarding();
    // Three conditions govern the countdown; each case after the first breaks just one of them.
    struct Case {
        const char* what;
        bool clawShown, talking, paused;
        bool counts;
    };
    const std::vector<Case> cases = {
        {"walking", true, false, false, true},
        {"claw away", false, false, false, false},
        {"villain talking", true, true, false, false},
        {"side pause", true, false, true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        c().kill();
        run(2);
        // Made above the view so that the entry line, due at 0.75 s, is over with before the case
        // begins. Otherwise it could start during the measured frame and stop the countdown in
        // every case.
        makeCrab(-20);
        runFor(0.8);  // past its entry line
        c().daddy()->shutUp();
        guarding();
        if (k.clawShown)
            c().claw()->reappear();
        else
            c().claw()->vanish();
        if (k.talking) c().daddy()->addSpeak("Wait for it", 0.1, 5);
        if (k.paused) {
            // A tenth of a pixel before the side, so the next step starts the pause. The countdown
            // is set only afterwards, so that the measured frame lies wholly inside the pause.
            c().setPosition(119.9, c().y());
            c().setGoingRight(true);
            run(1);
            ASSERT_GT(c().stoppedCount(), 0);
        }
        c().setAttackCount(3);
        run(1);
        EXPECT_EQ(c().attackCount() < 3, k.counts);
    }
}

TEST_F(Crab, AThrowSendsTheBoomerangAtTheFingerAndItsFirstTouchHurtsTheCrabOnce) {
    // Created before the throw, since the log line it looks for is written during it.
    testsupport::LogCapture log;
    guarding();
    fingerAt(50, 200);
    lift();
    run(1);
    // Less than one frame is left, so the very next frame throws.
    c().setAttackCount(DT / 2);
    run(1);
    EXPECT_TRUE(log.has("vanish"));
    ASSERT_NE(boomerang(), nullptr);
    // Where the finger stands, also while it is lifted.
    EXPECT_EQ(boomerang()->destiny().x, finger().x());
    EXPECT_EQ(boomerang()->destiny().y, finger().y());
    EXPECT_EQ(c().mode(), Mode::Moving);
    // The throw has already set the next countdown, somewhere from 1 up to but not including 2.
    EXPECT_GE(c().attackCount(), 1);
    EXPECT_LT(c().attackCount(), 2);
    EXPECT_FALSE(c().claw()->visible());
    run(3);
    // Full life is 330. Three frames of overlap with the boomerang cost 1, not 1 for each frame.
    EXPECT_EQ(c().life(), 329) << "hit once by its own boomerang as it leaves";
    EXPECT_NE(c().colorNow(), c().userColor()) << "with its flash";
}

TEST_F(Crab, TheBoomerangSwingsRoundItsPointForFiveSecondsThenHomesAndGivesTheClawBack) {
    testsupport::LogCapture log;
    guarding();
    // The test makes its own boomerang with a known point to circle, so the crab's own throw is
    // held back and the claw is hidden by hand, as a throw would have done.
    c().setAttackCount(1e9);
    c().claw()->vanish();
    c().setMode(Mode::Hurt);  // stands still a while
    run(1);
    // The boomerang takes a shared pointer to its crab, so the one behind ref() is locked and cast
    // back. It starts at y 140, 60 px above its point at (80, 200), which is why 70 is a fair
    // limit for the distance.
    auto b = game::Thing::create<game::CrabBoomerang>(std::static_pointer_cast<DaddyCrab>(c().ref().lock()),
                                                      80, 200);
    b->setPosition(80, 140);
    const eng::Ref<game::CrabBoomerang> ref(b);
    double maxSpeed = 0, farthest = 0;
    const double angle = b->rotation();
    // 318 frames are two short of five seconds, so the timer is still above zero when checked; the
    // three frames after that carry it past zero.
    for (int i = 0; i < 5 * 64 - 2; ++i) {
        run(1);
        maxSpeed = std::max(maxSpeed, std::hypot(b->velocity().x, b->velocity().y));
        farthest = std::max(farthest, std::hypot(b->x() - 80, b->y() - 200));
    }
    EXPECT_NEAR(maxSpeed, 60, 1e-6) << "capped";
    EXPECT_LT(farthest, 70) << "it swings round the point";
    // The angle is not wrapped to one turn, so the whole spin over 318 frames can be compared
    // directly.
    EXPECT_NEAR(b->rotation(), angle - 400 * M_PI * (5 * 64 - 2) * DT, 1e-3);
    EXPECT_GT(b->timeToForward(), 0);
    run(3);
    EXPECT_LE(b->timeToForward(), 0);
    // Homing: each frame pulls toward the crab.
    c().setMode(Mode::Moving);
    // At the same height and 100 px to the right, so the pull acts along x and shows as a growing
    // x velocity from one frame to the next.
    c().setPosition(b->x() + 100, b->y());
    run(1);
    const double vx = b->velocity().x;
    run(1);
    EXPECT_GT(b->velocity().x, vx) << "pulled toward the crab, on its right";
    // It meets the crab: gone, the claw back, the guard again.
    c().setPosition(b->x(), b->y());
    run(3);
    EXPECT_FALSE(ref.get());
    EXPECT_TRUE(log.has("reappear claw"));
    EXPECT_TRUE(c().claw()->visible());
    EXPECT_EQ(c().mode(), Mode::Protect);
}

TEST_F(Crab, ABoomerangDiesWhenItsCrabDivesOrDiesAndTheClawComesBackOnlyOutOfTheWater) {
    // How the boomerang is brought to its end, and whether the crab shows its claw afterwards. A
    // diving crab keeps it hidden because the claw is hidden under water.
    struct Case {
        const char* what;
        std::function<void(Crab&)> end;
        bool clawBack;
    };
    const std::vector<Case> cases = {
        {"left the view", [](Crab& t) { t.boomerang()->setPosition(80, t.camY() + 600); }, true},
        {"crab dives", [](Crab& t) { t.c().onWet(); }, false},
        {"crab dies", [](Crab& t) { t.c().die(true); }, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        c().kill();
        run(2);
        makeCrab(72);
        guarding();
        c().setAttackCount(DT / 2);
        run(1);
        ASSERT_NE(boomerang(), nullptr);
        run(2);  // seen on screen: its removal off the view is armed
        const eng::Ref<game::CrabBoomerang> b(
            std::static_pointer_cast<game::CrabBoomerang>(boomerang()->ref().lock()));
        k.end(*this);
        // A dive waits for the crab to be in the middle band of an attack run.
        for (int i = 0; i < 200 && b.get(); ++i) run(1);
        EXPECT_FALSE(b.get());
        run(1);
        EXPECT_EQ(c().claw()->visible(), k.clawBack);
    }
}

TEST_F(Crab, LaterPassesChargeASpiritAttackHalfTheTimeAndTwoDamageCancelsIt) {
    guarding();
    c().setAttackCount(DT / 2);
    run(2);
    ASSERT_EQ(c().mode(), Mode::Moving);
    ASSERT_NE(boomerang(), nullptr);
    // Keep the claw away for the whole test.
    auto b = std::static_pointer_cast<game::CrabBoomerang>(boomerang()->ref().lock());
    int passes = 0, attacks = 0, firstPassAttacks = 0;
    bool wasTried = false;
    for (int i = 0; i < 64 * 60 && passes < 40; ++i) {
        b->setPosition(80, camY() + 200);
        if (c().mode() != Mode::Moving) break;
        if (c().spiritAttack()) {
            // Attacks before the first completed pass are kept apart, because there the chance is
            // 0 and the share below would be falsified.
            passes == 0 ? ++firstPassAttacks : ++attacks;
            // It stands while the attack charges; 2 damage cancels it.
            const double x = c().x();
            const double life = c().life();
            made.clear();
            // One damage, then one more: the attack has to survive the first and end with the
            // second, so the damage adds up over separate hits.
            c().hit(1);
            run(1);
            EXPECT_NE(c().spiritAttack(), nullptr) << "one damage is not enough";
            EXPECT_EQ(c().x(), x) << "it stands while the attack charges";
            c().hit(1);
            run(2);
            EXPECT_EQ(c().spiritAttack(), nullptr);
            EXPECT_EQ(madeOf("VFXMessage"), 1);
            EXPECT_EQ(c().life(), life - 2) << "the crab loses the same life";
        }
        // The flag goes up when a pass has made its try and falls when the next pass begins, so
        // each fall marks one pass done. From then on the chance is 0.5.
        const bool tried = c().triedSpirit();
        if (wasTried && !tried) {
            ++passes;
            EXPECT_EQ(c().chanceToSpiritAttack(), 0.5);
        }
        if (passes == 0) {
            EXPECT_EQ(c().chanceToSpiritAttack(), 0) << "none on the first pass";
        }
        wasTried = tried;
        run(1);
    }
    EXPECT_EQ(firstPassAttacks, 0);
    EXPECT_GE(passes, 30);
    // With 40 passes at one half, the share has a standard deviation of about 0.08, so 0.2 allows
    // roughly two and a half of them.
    EXPECT_NEAR(static_cast<double>(attacks) / passes, 0.5, 0.2);
    EXPECT_EQ(madeOf("PowerSpiritAttackRocket"), 0);
}

TEST_F(Crab, ASpiritAttackChargingWhenTheBoomerangGoesEndsSilentlyAndALaunchedOneRestoresTheIdleView) {
    guarding();
    c().setAttackCount(DT / 2);
    run(2);
    // Started directly, so the test does not depend on the chance.
    c().startSpiritAttack();
    run(1);
    EXPECT_EQ(c().currentView(), 1u) << "shooting";
    made.clear();
    // The end of the boomerang brings the claw and the guard back, and the guard's entry drops a
    // charging attack without its message.
    boomerang()->kill();
    run(2);
    EXPECT_EQ(c().spiritAttack(), nullptr);
    EXPECT_EQ(madeOf("VFXMessage"), 0);
    EXPECT_EQ(madeOf("PowerSpiritAttackRocket"), 0);
    EXPECT_EQ(c().currentView(), 0u) << "idle again";
    // A charge left alone launches its rocket after 2 s.
    c().startSpiritAttack();
    runFor(2.1);
    EXPECT_EQ(madeOf("PowerSpiritAttackRocket"), 1);
    EXPECT_EQ(c().currentView(), 0u);
}

// onWet in each mode, and where the dive comes.
TEST_F(Crab, AWettedCrabDivesAtItsNextWalkingFrameOrInTheMiddleOfAnAttackRun) {
    // flag tells whether the wetting is remembered at all, divesAtOnce whether the next frame acts
    // on it. A stunned crab, or one at the edge of a run, keeps the flag for later.
    struct Case {
        const char* what;
        Mode mode;
        double x;
        bool flag;
        bool divesAtOnce;
    };
    const std::vector<Case> cases = {
        {"guarding", Mode::Protect, 80, true, true},
        {"run, middle", Mode::Moving, 80, true, true},
        {"run, left edge", Mode::Moving, 10, true, false},
        {"run, right edge", Mode::Moving, 150, true, false},
        {"stunned", Mode::Hurt, 80, true, false},
        {"entrance", Mode::Presentation, 80, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        c().kill();
        run(2);
        makeCrab(72);
        // In the entrance case the crab is left as made, already at its line, so its show and slow
        // motion begin.
        if (k.mode != Mode::Presentation) guarding(k.x);
        c().setAttackCount(1e9);
        c().setGoingRight(k.x >= 80);                      // outward at the edges
        if (k.mode == Mode::Moving) c().claw()->vanish();  // the boomerang is out
        c().setMode(k.mode);
        run(1);
        c().onWet();
        EXPECT_EQ(c().readyToGoDeep(), k.flag);
        run(1);
        EXPECT_EQ(c().mode() == Mode::Underground, k.divesAtOnce);
    }
    // In a side pause the flag waits for the pause's end (after the entrance case's slow motion).
    runUntil([&] { return state->slowDown() == 1; });
    c().kill();
    run(2);
    makeCrab(72);
    guarding(119);
    c().setAttackCount(1e9);
    c().setGoingRight(true);
    run(1);
    ASSERT_GT(c().stoppedCount(), 0);
    c().onWet();
    const int frames = runUntil([&] { return c().mode() == Mode::Underground; }, 100);
    // The dive comes only when the 0.6 s pause has run out, although the flag was set at its
    // start.
    EXPECT_NEAR(frames * DT, 0.6, 2 * DT);
}

TEST_F(Crab, TheDiveFloatsTheCockpitToTheMiddleWhereTheVillainServesAnUntouchedBallExplodes204PxDown) {
    guarding(60);
    c().setAttackCount(1e9);
    // The story is put off as well as the throw, so nothing interrupts the long guard needed
    // before the stone appears.
    c().setCountToTellStory(1e9);
    ASSERT_GT(runUntil([&] { return c().conveyerWater() != nullptr; }, 400), 0) << "its tsunami stone";
    // Watched through a Ref, because the dive is expected to remove the carrier and a bare pointer
    // could not tell.
    const eng::Ref<game::Thing> conveyer(c().conveyerWater()->ref());
    run(100);  // well into the view
    EXPECT_NEAR(c().conveyerWater()->screenY(), 40, 10.5) << "crossing at screen y 40, bobbing";
    c().onWet();
    ASSERT_GT(runUntil([&] { return c().mode() == Mode::Underground; }, 60), 0);
    // Under water the crab counts as out of the game and inactive, while the cockpit leaves it and
    // floats on its own with its own shadow.
    EXPECT_TRUE(c().submerged());
    EXPECT_FALSE(c().isInGame());
    EXPECT_FALSE(c().isActive());
    EXPECT_FALSE(c().cockpitMounted());
    EXPECT_TRUE(c().cockpit()->floating());
    EXPECT_TRUE(c().cockpit()->shadow()->visible());
    run(2);
    EXPECT_FALSE(conveyer.get()) << "the carrier on screen goes with its stone";
    // 4 / 12 = 0.33 s; the crab stays visible until then, even though it is submerged from the
    // first frame.
    const int hidden = runUntil([&] { return !c().visible(); }, 100);
    EXPECT_NEAR(hidden * DT, 4.0 / 12, 3 * DT) << "at the end of the hiding clip";
    const int served = runUntil([&] { return ball() != nullptr; }, 200);
    // Counted from the frame the dive was seen: the two frames run above, the hiding, and the wait
    // for the ball.
    EXPECT_NEAR((served + hidden + 2) * DT, 1.125, 3 * DT);
    EXPECT_NEAR(c().cockpit()->screenX(), 80, 1e-6);
    EXPECT_NEAR(c().x(), c().cockpit()->x(), 1) << "the crab rides the cockpit, a frame behind";
    ASSERT_NE(c().volleyProxy(), nullptr);
    auto* b = ball();
    EXPECT_NEAR(b->x(), 80, 1e-6);
    EXPECT_TRUE(b->parabol());
    EXPECT_FALSE(b->appeared());
    EXPECT_EQ(c().numberOfReceives(), 5);
    EXPECT_EQ(c().daddy()->view(), View::Throw);
    // 1 + 4.25 = 5.25 s are 336 frames, well within the 600 allowed. The finger stays away, so the
    // ball comes down unreturned.
    const int flight = runUntil([&] { return !ball(); }, 600);
    EXPECT_NEAR(flight * DT, 1 + 4.25, 3 * DT) << "grown in for 1 s, then the first serve's 4.25 s";
    EXPECT_EQ(madeOf("Power9SquareExplosion"), 1);
    const auto blasts = live<game::Power9SquareExplosion>();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_NEAR(blasts[0]->y() - camY(), 204, 1e-6);
    EXPECT_GE(blasts[0]->x(), 0.3 * W);
    EXPECT_LT(blasts[0]->x(), 0.7 * W);
}

TEST_F(Crab, ARallyFliesShorterEachReturnAndTheFifthCostsACrabUnderWater100LifeAndStunsIt) {
    guarding();
    c().setAttackCount(1e9);
    auto* b = serve();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->trajectoryDuration(), 1, 1e-9) << "not launched while it grows in";
    // One frame more than the second the ball needs to grow in, so the launch has replaced the
    // placeholder duration of 1 with the flight's own.
    run(65);
    EXPECT_TRUE(b->appeared());
    EXPECT_NEAR(b->trajectoryDuration(), 4.25, 1e-9);
    std::vector<double> serves;
    for (int r = 0; r < 5; ++r) {
        returnBall();
        ASSERT_TRUE(ball());
        EXPECT_TRUE(ball()->goingToTarget());
        EXPECT_FALSE(ball()->parabol());
        EXPECT_NEAR(ball()->trajectoryDuration(), 0.5, 1e-9) << "the player's return";
        // Read after the player's return, so the wait below ends when the receiver has taken this
        // very ball, or when the fifth return has burst it.
        const int before = c().numberOfReceives();
        ASSERT_GT(runUntil([&] { return !ball() || c().numberOfReceives() < before; }, 100), 0);
        if (!ball()) break;
        serves.push_back(ball()->trajectoryDuration());
    }
    // Each serve is a quarter second shorter. Quarters are exact in binary, so the list can be
    // compared for equality. The fifth return leaves no serve to record.
    EXPECT_EQ(serves, (std::vector<double>{1.5, 1.25, 1.0, 0.75}));
    run(2);
    EXPECT_EQ(ball(), nullptr) << "the fifth return explodes at the receiver";
    // 330 - 100: the four returns before it cost nothing.
    EXPECT_EQ(c().life(), 230);
    EXPECT_EQ(c().volleyProxy(), nullptr);
    EXPECT_EQ(c().mode(), Mode::Hurt);
    EXPECT_TRUE(c().playerEverReceived());
    const int stunned = runUntil([&] { return c().mode() != Mode::Hurt; }, 300);
    EXPECT_NEAR(stunned * DT, 2, 3 * DT);
    EXPECT_EQ(c().mode(), Mode::Protect);
    EXPECT_FALSE(c().claw()->visible()) << "still under water";
    // Dried, it surfaces to its mode before the dive; the next dive's serve flies 1.75 s.
    c().onDry();
    run(1);
    EXPECT_TRUE(c().visible());
    EXPECT_TRUE(c().showsHidingOrSurfacing());
    ASSERT_GT(runUntil([&] { return c().cockpitMounted(); }, 100), 0);
    EXPECT_TRUE(c().claw()->visible());
    EXPECT_TRUE(c().isActive());
    EXPECT_FALSE(c().cockpit()->shadow()->visible());
    auto* next = serve();
    ASSERT_TRUE(next);
    EXPECT_NE(c().volleyProxy(), nullptr) << "a new receiver for the new rally";
    run(66);
    // The second rally opens much faster than the 4.25 s of the first one.
    EXPECT_NEAR(next->trajectoryDuration(), 1.75, 1e-9);
}

TEST_F(Crab, TheBallCanBeTouchedOnlyPastNearlyHalfItsFlightAndOnlyByAContactThatBegins) {
    guarding();
    c().setAttackCount(1e9);
    auto* b = serve();
    ASSERT_TRUE(b);
    // Guards the bare pointer b: it is checked before the final look at the ball.
    const eng::Ref<game::VolleyBall> ref(std::static_pointer_cast<game::VolleyBall>(b->ref().lock()));
    // A finger lying where the ball falls through, before it can be touched.
    ASSERT_GT(runUntil([&] { return b->appeared(); }, 100), 0);
    EXPECT_FALSE(b->touchable());
    EXPECT_EQ(b->getEffect(), nullptr);
    struct Mark {
        double fraction;
        bool touchable;
    };
    // Of a 4.25 s flight, 0.44 is 1.87 s and the limit of 0.45 is 1.91 s. One frame is 1 / 272 of
    // the flight, about 0.004, so the check at 0.44 still falls before the limit.
    for (const Mark m : {Mark{0.2, false}, Mark{0.44, false}, Mark{0.9, true}}) {
        SCOPED_TRACE(m.fraction);
        ASSERT_GT(runUntil([&] { return b->trajectoryCount() / b->trajectoryDuration() >= m.fraction; }, 400),
                  0);
        EXPECT_EQ(b->touchable(), m.touchable);
        EXPECT_FALSE(b->goingToTarget());
        if (m.fraction == 0.44) {
            // A finger laid on the ball before 0.45, and kept on it as it falls, past 0.45 too.
            for (int i = 0; i < 200 && b->trajectoryCount() / b->trajectoryDuration() < 0.5; ++i) {
                // The finger is moved along with the ball in each frame, so the contact does not
                // break while the ball becomes touchable.
                fingerAt(b->x(), b->y());
                run(1);
            }
            EXPECT_TRUE(b->touchable());
            EXPECT_FALSE(b->goingToTarget()) << "a contact begun before 0.45 never counts";
            EXPECT_NE(b->getEffect(), nullptr) << "flashing green";
            // Ends the old contact, and the frame after it lets that be noticed, so that the touch
            // at 0.9 counts as a new one.
            lift();
            run(1);
        }
    }
    fingerAt(b->x(), b->y());
    run(2);
    ASSERT_TRUE(ref.get());
    EXPECT_TRUE(b->goingToTarget()) << "a new touch returns it";
    EXPECT_EQ(finger().life(), 3) << "touching the ball never hurts";
}

TEST_F(Crab, AReturnWhoseReceiverWasDestroyedFliesOnToItsLastPlaceAndTheNextServeMakesANewOne) {
    guarding();
    c().setAttackCount(1e9);
    ASSERT_TRUE(serve());
    auto* proxy = c().volleyProxy();
    ASSERT_TRUE(proxy);
    returnBall();
    // Copied before the receiver dies, since the pointer may not be used after the frames that
    // remove it.
    const double lastX = proxy->x(), lastY = proxy->y();
    proxy->die(true);
    run(2);
    ASSERT_TRUE(ball());
    // The return takes 0.5 s in all and has flown for some frames already, so it lands no later
    // than that.
    const int landed = runUntil([&] { return !ball(); }, 100);
    EXPECT_LE(landed * DT, 0.5);
    const auto blasts = live<game::Power9SquareExplosion>();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_NEAR(blasts[0]->x(), lastX, 1);
    EXPECT_NEAR(blasts[0]->y(), lastY, 1);
    // Dried and dived again: a new receiver.
    c().onDry();
    ASSERT_GT(runUntil([&] { return c().cockpitMounted(); }, 100), 0);
    run(1);
    ASSERT_TRUE(serve());
    ASSERT_NE(c().volleyProxy(), nullptr);
    EXPECT_FALSE(c().volleyProxy()->killed());
}

TEST_F(Crab, SurfacedWhileTheBallIsInPlayTheCrabFollowsItAndItsBodyReceivesTheReturn) {
    guarding();
    c().setAttackCount(1e9);
    ASSERT_TRUE(serve());
    c().onDry();
    run(1);
    // With the ball still in play, surfacing leads to following it instead of back to the guard.
    EXPECT_EQ(c().mode(), Mode::FollowingBall);
    ASSERT_GT(runUntil([&] { return c().cockpitMounted(); }, 100), 0);
    EXPECT_TRUE(c().isActive());
    // 40 / 64 = 0.625 px in each frame. The absolute value is taken because the crab may walk
    // either way after the ball.
    for (int i = 0; i < 40; ++i) {
        const double x = c().x();
        run(1);
        EXPECT_NEAR(std::abs(c().x() - x), 40 * DT, 1e-9) << "walking at 40 px/s";
    }
    const int receives = c().numberOfReceives();
    returnBall();
    ASSERT_GT(runUntil([&] { return !ball() || c().numberOfReceives() < receives; }, 100), 0);
    EXPECT_EQ(c().numberOfReceives(), receives - 1);
    // The ball gone, the guard again.
    ball()->kill();
    ASSERT_GT(runUntil([&] { return c().mode() == Mode::Protect; }, 10), 0);
}

TEST_F(Crab, DryingACrabThatNeverDivedChangesNothing) {
    guarding();
    c().setAttackCount(DT / 2);
    run(2);
    ASSERT_EQ(c().mode(), Mode::Moving);
    // Outside the middle band of a run, so the wetting is only remembered and the crab is still
    // dry-footed when onDry comes.
    c().setPosition(10, c().y());
    c().onWet();  // out of the dive band
    run(1);
    // Takes back the waiting dive without the surfacing steps; those would show the claw while the
    // boomerang is still flying.
    c().onDry();
    run(2);
    EXPECT_FALSE(c().readyToGoDeep());
    EXPECT_EQ(c().mode(), Mode::Moving);
    EXPECT_FALSE(c().claw()->visible()) << "the boomerang is still out";
    EXPECT_TRUE(c().cockpitMounted());
}

// At no life the death show runs once; then the claw, the cockpit with the villain and a spirit attack die,
// the crab goes and no points are added.
TEST_F(Crab, TheDeathShowRunsOnceThenTheCrabGoesWithItsPartsAndNoPoints) {
    guarding();
    c().setAttackCount(1e9);
    c().startSpiritAttack();
    run(1);
    // Taken while all four parts exist, so that their removal can be seen at the end.
    const eng::Ref<game::Thing> claw(c().claw()->ref()), cockpit(c().cockpit()->ref()),
        daddy(c().daddy()->ref()), spirit(c().spiritAttack()->ref());
    // The full life in one hit.
    c().hit(330);
    run(1);
    EXPECT_TRUE(c().isDead());
    EXPECT_EQ(c().mode(), Mode::Dead);
    EXPECT_FALSE(state->playClockRunning());
    EXPECT_FALSE(c().isInGame());
    ASSERT_NE(c().deathShow(), nullptr);
    EXPECT_NEAR(c().deathShow()->leftX, c().x() - 25, 1e-9);
    EXPECT_NEAR(c().deathShow()->topY, c().y() - 15, 1e-9);
    // Neither a second death nor a wetting may restart the show or pull the dying crab under; the
    // count of shows at the end would reveal it.
    c().die(true);
    c().onWet();
    run(1);
    EXPECT_TRUE(cockpit.get()) << "the clearing spares the cockpit";
    // Nine seconds are 576 frames; 1200 leave room to report a show that runs too long.
    const int removed = runUntil([&] { return !crab.get(); }, 1200);
    EXPECT_NEAR(removed * DT, 9, 3 * DT) << "shock, lights, pause and explosions";
    EXPECT_EQ(madeOf("VFXBossDeath"), 1);
    for (const auto* part : {&claw, &cockpit, &daddy, &spirit}) EXPECT_FALSE(part->get());
    EXPECT_EQ(state->scoreBuffer(), 0);
    EXPECT_EQ(state->scoreLevel(), 0);
}

// The mend: one death show per crab, whether it dies under water and dries during the show or a fifth return
// comes during it; a floating cockpit goes with it.
TEST_F(Crab, ACrabKilledUnderWaterDiesOnceAndTakesItsFloatingCockpit) {
    // The two ways to die under water: by the fifth return itself, or by a hit while a rally is
    // still going on.
    struct Case {
        const char* what;
        bool fifthReturnKills;
    };
    for (const Case k : {Case{"dried during the show", false}, Case{"fifth return during the show", true}}) {
        SCOPED_TRACE(k.what);
        made.clear();
        c().kill();
        run(2);
        makeCrab(72);
        guarding();
        c().setAttackCount(1e9);
        ASSERT_TRUE(serve());
        const eng::Ref<game::Thing> cockpit(c().cockpit()->ref()), daddy(c().daddy()->ref());
        if (k.fifthReturnKills) {
            // Exactly what a fifth return costs, so that return takes the life to 0.
            c().setLife(100);
            for (int r = 0; r < 5 && ball(); ++r) {
                returnBall();
                const int before = c().numberOfReceives();
                runUntil([&] { return !ball() || c().numberOfReceives() < before; }, 100);
            }
            run(2);
        } else {
            c().hit(330);
            run(2);
        }
        ASSERT_EQ(c().mode(), Mode::Dead);
        // Dried during the show: it surfaces but stays dying.
        c().onDry();
        run(1);
        EXPECT_EQ(c().mode(), Mode::Dead);
        EXPECT_TRUE(c().visible());
        if (!k.fifthReturnKills) {
            // Another rally during the show: its fifth return bursts the ball and nothing more.
            const double life = c().life();
            // The ball served before the death is still in play. Five returns use up the receives;
            // the loop ends once the ball is gone, so the sixth round is only a reserve.
            for (int r = 0; r < 6 && ball(); ++r) {
                returnBall();
                const int before = c().numberOfReceives();
                runUntil([&] { return !ball() || c().numberOfReceives() < before; }, 100);
            }
            EXPECT_EQ(c().life(), life);
            EXPECT_EQ(c().mode(), Mode::Dead);
        }
        const int removed = runUntil([&] { return !crab.get(); }, 1500);
        EXPECT_GT(removed, 0);
        // The list was cleared at the start of the case, so this covers everything from the dive
        // to the removal.
        EXPECT_EQ(madeOf("VFXBossDeath"), 1);
        EXPECT_FALSE(cockpit.get());
        EXPECT_FALSE(daddy.get());
        run(5);
        EXPECT_EQ(madeOf("VFXBossDeath"), 1) << "no second show";
        // The next round begins with c().kill(), which needs a crab to exist.
        makeCrab(72);
    }
}

TEST_F(Crab, TheCockpitDiesWithTheCrabWhileItFloats) {
    guarding();
    c().setAttackCount(1e9);
    // Two frames are enough to dive and set the cockpit afloat, but too few for a serve, so here
    // the crab dies with no ball in play.
    c().onWet();
    run(2);
    ASSERT_TRUE(c().cockpit()->floating());
    const eng::Ref<game::Thing> cockpit(c().cockpit()->ref()), daddy(c().daddy()->ref());
    // A submerged crab still loses life when hit directly, although it is inactive and out of the
    // game.
    c().hit(330);
    ASSERT_GT(runUntil([&] { return !crab.get(); }, 1200), 0);
    EXPECT_FALSE(cockpit.get());
    EXPECT_FALSE(daddy.get());
    EXPECT_EQ(madeOf("VFXBossDeath"), 1);
}

}  // namespace
