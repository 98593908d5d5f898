/*
 * Runs challenges on a live gameplay state and checks how they count, when they end, what verdict
 * is logged and which prizes and bonus a win brings. The fixture holds one burst open, tests add a
 * challenge to it, and then kills, score signals, buttons or frames drive it until it ends by
 * itself or the level ends it. Results are read back from the challenge, its panel and the log of
 * shown events. A parameter table covers the outcomes of the kinds. Separate tests cover texts,
 * timing, the win effect, prizes and refused arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "game/Finger.hpp"
#include "game/GlobalSignals.hpp"
#include "game/enemies/minions/RobotoPizzaGunless.hpp"
#include "game/enemies/pieces/MoleHoleSet.hpp"
#include "game/enemies/pieces/hideouts/HideoutHole.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/vfx/HudVFXChallenge.hpp"
#include "game/hud/vfx/HudVfxChallengeWin.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarButton.hpp"
#include "game/levels/challenge/ChallengeClasses.hpp"
#include "game/levels/challenge/ChallengePrizes.hpp"
#include "game/levels/challenge/ComboChallenge.hpp"
#include "game/levels/challenge/ComboTimeChallenge.hpp"
#include "game/levels/challenge/DontLetThemHideChallenge.hpp"
#include "game/levels/challenge/DontLiftYourFingerChallenge.hpp"
#include "game/levels/challenge/DontLiftYourFingerTimeChallenge.hpp"
#include "game/levels/challenge/KillInBurstChallenge.hpp"
#include "game/levels/challenge/LetThemPassChallenge.hpp"
#include "game/levels/challenge/PointsTimeChallenge.hpp"
#include "game/levels/challenge/PressButtonChallenge.hpp"
#include "game/levels/challenge/TimeChallenge.hpp"
#include "game/levels/challenge/WhackamoleChallenge.hpp"
#include "tests/game/levels/LevelFixture.hpp"
#include "tests/support/TestSession.hpp"

namespace {

using game::Challenge;
using game::FingerState;
using game::Level;
using leveltest::Dummy;
using leveltest::ScriptLevel;
using leveltest::SubDummy;

// Base of the gameplay tests here: it starts a scripted level whose single burst stays open, and
// gives helpers that feed the running challenge and read what was shown.
class ChallengeFixture : public leveltest::LevelFixture {
  protected:
    // The two flags are copied before play() because ScriptLevel reads the survival flag in its
    // constructor. A derived fixture therefore has to set its flags before it calls this SetUp;
    // setting them later has no effect on the level already built.
    void SetUp() override {
        LevelFixture::SetUp();
        ScriptLevel::withHold() = withHold;
        ScriptLevel::survival() = survival;
        // The entry is due at time 0, so the single frame run below fires it and locks the burst.
        // Without the lock the burst could pass while a test is still counting in it.
        play([this](ScriptLevel& l) { l.addTimelineEntryFunction(0, [this] { level().lockBurstPass(); }); });
        run(1);
    }
    // A thing of the kind, counted in the burst and offered to the running challenge.
    template <typename T = Dummy>
    std::shared_ptr<T> minion() {
        auto t = game::Thing::create<T>();
        // The burst has to know the minion before it dies, since the challenge learns of kills
        // through the minions the level offers it. Callers kill the returned object afterwards.
        state->level()->addBurstMinion(t);
        return t;
    }
    // Takes the newest logged challenge event, so at least one challenge must have been started
    // before the call.
    const testsupport::GameplayLog::ChallengeEvent& last() { return shown.challenges.back(); }
    std::vector<std::string> hudClasses() {
        std::vector<std::string> out;
        for (const auto& e : shown.events) out.push_back(e.className);
        return out;
    }
    // Looks through the whole log and not just the live effects, so an effect that has already
    // gone still counts as shown.
    bool hudShowed(const std::string& cls) {
        for (const auto& c : hudClasses())
            if (c == cls) return true;
        return false;
    }
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& m : shown.messages) out.push_back(m.text);
        return out;
    }
    // Effects marked as killed are passed over, so the result is null both before a win and once
    // its effect is over.
    std::shared_ptr<game::HudVfxChallengeWin> winEffect() {
        for (const auto& e : state->headsUpDisplay().effects())
            if (auto w = std::dynamic_pointer_cast<game::HudVfxChallengeWin>(e); w && !w->kill()) return w;
        return nullptr;
    }
    // Inputs of SetUp, for derived fixtures to change before calling it. With both false the
    // avatar has no hold weapon and the level is no Survival run.
    bool withHold = false;
    bool survival = false;
};

// ---- each kind with a table of outcomes -------------------------------------------------------------------

class ChallengeOutcomeTest;

// One row of the outcome table. The challenge is built by a function because it needs the session
// of the running test; the table itself is filled before any test runs.
struct Outcome {
    const char* name;
    std::function<std::shared_ptr<Challenge>()> make;
    // What the player does while it runs.
    std::function<void(ChallengeOutcomeTest&, Challenge&)> play;
    // "won", "lost" or "ended"; how it is ended when it does not end by itself: judged or interrupted.
    const char* expected;
    // The bonus logged with the final event, compared exactly. It is 0 for a loss, for an
    // interruption and for a win on the exact par.
    double bonus;
    bool interrupt = false;
};

// Gives the table's lambdas public access to what they need. They are not members, so the
// protected helpers of the fixtures would be out of their reach.
class ChallengeOutcomeTest : public ChallengeFixture, public ::testing::WithParamInterface<Outcome> {
  public:
    void step(int n) { run(n); }
    void stepFor(double seconds) { runFor(seconds); }
    game::Finger& finger() { return *state->finger(); }
    static eng::ClassRef dummy() { return dummyClass(); }
    template <typename T = Dummy>
    void killMinions(int n, bool reward = true) {
        // Each minion is made and killed in turn with no frame in between. With reward false it
        // dies without its points, which a kill challenge does not count.
        for (int i = 0; i < n; ++i) minion<T>()->die(reward);
    }
    void hideIn(int n) {
        auto hole = game::Thing::create<game::HideoutHole>(80, 100);
        // The hole is offered to the challenge before the first guest hides, so n calls give n
        // counted hides. With a limit of 5, four guests still win and the fifth loses.
        state->level()->addChallengeMinion(*hole);
        // Each guest hides, then the hole lets it out for the next one.
        for (int i = 0; i < n; ++i) {
            auto guest = game::Thing::create<game::RobotoPizzaGunless>();
            hole->hideGuy(*guest);
            hole->releaseHidingGuy();
        }
    }
    void chargeAltars(int n) {
        for (int i = 0; i < n; ++i) {
            auto altar = game::Thing::create<game::AltarBase>(game::AltarBase::Settings{.x = 80, .y = 100});
            // The button is attached before the altar is offered, so the challenge receives an
            // altar that already has one.
            altar->attachAltarButton(game::Thing::create<game::AltarButton>());
            state->level()->addChallengeMinion(*altar);
            chargeAtOnce(*altar->altarButton());
        }
        // One frame is enough for all n altars, since each button was left charging with a
        // duration of 0.
        step(1);
    }
    // The button charges in the next frame, as if held for longer than its duration.
    static void chargeAtOnce(game::AltarButton& button) {
        // The duration must be 0 before the next update looks at the charging state; otherwise the
        // button would need to be held for its usual time.
        button.chargeDuration = 0;
        button.setChargingState(game::AltarButton::STATE_CHARGING);
    }
    void combo(int hits) {
        // The first hit gives a multiplier of 1 and each further one adds 0.1, so 8 hits reach
        // 1.7. The calls come without a frame between them, which keeps the buffer from paying out
        // and ending the combo.
        for (int i = 0; i < hits; ++i) FingerState::addScore(10, 0, 0);
    }
    void enterFinger() {
        // The position is set before entering, so the avatar comes in at a known point of the
        // world.
        state->finger()->setPosition(80, 120);
        state->finger()->enterScreen();
    }
    std::shared_ptr<game::MoleHoleSet> moles;
};

// Links the two lambdas of the mole row: its make function fills this and its play function
// reports dead moles through it, so make has to run first.
std::shared_ptr<game::MoleHoleSet> sharedMoles;

// Runs one row from start to verdict: start the challenge, let the row play, end it from outside
// if it is still running, then check the log, the panel, the effects and the finish signal.
TEST_P(ChallengeOutcomeTest, CountsAndIsJudgedOnce) {
    const auto& c = GetParam();
    auto challenge = state->level()->addBurstChallenge(c.make());
    EXPECT_EQ(last().event, "start");
    ASSERT_TRUE(challenge->hudVfx);
    EXPECT_EQ(challenge->hudVfx->text1(), "CHALLENGE");
    EXPECT_EQ(challenge->hudVfx->text2(), challenge->instruction());
    int finishes = 0;
    // Added after the start and before the play, so a challenge that ends by itself during the
    // play is counted as well.
    challenge->signalOnFinish.add([&] { ++finishes; });
    c.play(*this, *challenge);
    // Some rows end on their own, by time or by a broken rule. Ending those again from here would
    // hide whether they had really finished, so only a challenge still running is judged or
    // interrupted.
    if (!challenge->kill) {
        if (c.interrupt)
            state->level()->interruptChallenge();
        else
            state->level()->forceFinishOfChallenge();
    }
    // An ended challenge is only marked at first; the level lets go of it in its next update, so
    // this frame has to pass before runningChallenge() can be null.
    run(1);
    EXPECT_TRUE(challenge->kill);
    EXPECT_EQ(state->level()->runningChallenge(), nullptr);
    EXPECT_EQ(last().event, c.expected);
    EXPECT_EQ(last().bonus, c.bonus);
    EXPECT_EQ(challenge->hudVfx, nullptr) << "the panel is gone";
    // The finish signal belongs to a verdict. An interruption closes the challenge without it, so
    // its count stays at 0.
    EXPECT_EQ(finishes, c.interrupt ? 0 : 1);
    EXPECT_EQ(hudShowed("HudVfxChallengeWin"), std::string(c.expected) == "won");
    EXPECT_EQ(hudShowed("HudVfxChallengeLose"), std::string(c.expected) == "lost");
    if (!c.interrupt) {
        EXPECT_FALSE(state->finger()->isActive()) << "every verdict takes the avatar out";
    }
    // Judged once; nothing counts after the end.
    const double score = challenge->score();
    // Finishing again and adding 5 must both be ignored: the score keeps its value and the signal
    // count does not rise.
    challenge->finish();
    challenge->increaseScore(5);
    EXPECT_EQ(challenge->score(), score);
    EXPECT_EQ(finishes, c.interrupt ? 0 : 1);
}

using F = ChallengeOutcomeTest;
// The table's lambdas sit outside the class, where the protected dummyClass() cannot be called, so
// this goes through the public static member.
eng::ClassRef dummy() {
    return F::dummy();
}

// The bonuses follow from the surplus over the par. One kill, spared pizza, hide or mole to the
// good pays 100, and each extra button pays 400, so 10 buttons against 8 pay 800.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ChallengeOutcomeTest,
    ::testing::Values(
        Outcome{"KillWonWithSubclassesAndSurplus",
                [] { return std::make_shared<game::KillInBurstChallenge>(dummy(), 2); },
                [](F& f, Challenge&) {
                    // Two Dummies and one SubDummy make 3 against a par of 2, so one kill is over
                    // and the bonus is 100.
                    f.killMinions(2);
                    f.killMinions<SubDummy>(1);
                    f.killMinions(3, false);  // no reward: no count
                },
                "won", 100},
        Outcome{"KillLost", [] { return std::make_shared<game::KillInBurstChallenge>(dummy(), 2); },
                [](F& f, Challenge&) { f.killMinions(1); }, "lost", 0},
        Outcome{"KillInterrupted", [] { return std::make_shared<game::KillInBurstChallenge>(dummy(), 1); },
                [](F& f, Challenge&) { f.killMinions(4); }, "ended", 0, true},
        Outcome{"LetThemPassFourShot",
                [] { return std::make_shared<game::LetThemPassChallenge>(5, dummy()); },
                [](F& f, Challenge&) { f.killMinions(4); }, "won", 100},
        Outcome{"LetThemPassFiveShot",
                [] { return std::make_shared<game::LetThemPassChallenge>(5, dummy()); },
                [](F& f, Challenge&) { f.killMinions(5); }, "lost", 0},
        Outcome{"HideFour", [] { return std::make_shared<game::DontLetThemHideChallenge>(5); },
                [](F& f, Challenge&) { f.hideIn(4); }, "won", 100},
        Outcome{"HideFive", [] { return std::make_shared<game::DontLetThemHideChallenge>(5); },
                [](F& f, Challenge&) { f.hideIn(5); }, "lost", 0},
        // The exact par wins with a bonus of 0, which is not paid.
        Outcome{"ButtonsExactPar", [] { return std::make_shared<game::PressButtonChallenge>(8); },
                [](F& f, Challenge&) { f.chargeAltars(8); }, "won", 0},
        Outcome{"ButtonsTen", [] { return std::make_shared<game::PressButtonChallenge>(8); },
                [](F& f, Challenge&) { f.chargeAltars(10); }, "won", 800},
        Outcome{"ButtonsSeven", [] { return std::make_shared<game::PressButtonChallenge>(8); },
                [](F& f, Challenge&) { f.chargeAltars(7); }, "lost", 0},
        Outcome{"ComboEight", [] { return std::make_shared<game::ComboChallenge>(8); },
                [](F& f, Challenge&) {
                    f.combo(8);
                    // The challenge reads the multiplier during an update, so a frame has to pass
                    // between the hits and the verdict. Eight hits give exactly the par of 1.7 and
                    // leave no surplus to pay.
                    f.step(1);
                },
                "won", 0},
        Outcome{"ComboSeven", [] { return std::make_shared<game::ComboChallenge>(8); },
                [](F& f, Challenge&) {
                    // Seven hits reach 1.6, one step below the par of 1.7.
                    f.combo(7);
                    f.step(1);
                },
                "lost", 0},
        Outcome{"Whackamole",
                [] {
                    // The set must exist before the challenge is built around it; the play
                    // function later kills 4 moles against a par of 3.
                    sharedMoles = game::MoleHoleSet::make(5);
                    return std::make_shared<game::WhackamoleChallenge>(3, 10, sharedMoles);
                },
                [](F&, Challenge&) {
                    for (int i = 0; i < 4; ++i) sharedMoles->moleIsDead();
                },
                "won", 100},
        Outcome{"PointsTimedOutWon", [] { return std::make_shared<game::PointsTimeChallenge>(100, 1); },
                [](F& f, Challenge&) {
                    // 150.5 points are 50.5 over the par. Half of that is 25.25, and the bonus is
                    // the whole number 25.
                    FingerState::signals()->addPointsSignal.dispatch(150.5);
                    // Runs past the limit of 1 s, with a few frames to spare.
                    f.stepFor(1.1);
                },
                "won", 25},
        Outcome{"PointsTimedOutLost", [] { return std::make_shared<game::PointsTimeChallenge>(100, 1); },
                [](F& f, Challenge&) {
                    // One point short of the par of 100, so running out of time loses.
                    FingerState::signals()->addPointsSignal.dispatch(99);
                    f.stepFor(1.1);
                },
                "lost", 0},
        Outcome{"ComboTimeJudgedEarly", [] { return std::make_shared<game::ComboTimeChallenge>(3, 10); },
                [](F& f, Challenge&) {
                    // Four hits give 1.3 against the 1.2 that three hits would give. The 0.1 over
                    // pays 10, a rate of 100 for a whole multiplier step of 1.
                    f.combo(4);
                    f.step(1);
                },
                "won", 10},
        Outcome{"FingerNeverStarted",
                [] { return std::make_shared<game::DontLiftYourFingerChallenge>("Keep it down!"); },
                [](F& f, Challenge&) { f.step(10); }, "won", 0},
        Outcome{"FingerLiftedAfterTheStart",
                [] { return std::make_shared<game::DontLiftYourFingerChallenge>("Keep it down!"); },
                [](F& f, Challenge& c) {
                    auto button = game::Thing::create<game::AltarButton>();
                    // With a start button set, lifting the finger matters only once that button
                    // has charged. The avatar enters before the button charges, so it is down when
                    // the rule begins.
                    static_cast<game::DontLiftYourFingerChallenge&>(c).setStartButton(button);
                    f.enterFinger();
                    F::chargeAtOnce(*button);
                    f.step(5);
                    EXPECT_FALSE(c.kill);
                    f.finger().leaveScreen();
                    f.step(1);
                    EXPECT_TRUE(c.kill) << "lost at once";
                },
                "lost", 0},
        Outcome{"FingerTimeHeldToTheEnd",
                [] { return std::make_shared<game::DontLiftYourFingerTimeChallenge>(1); },
                [](F& f, Challenge& c) {
                    f.enterFinger();
                    // The hold starts counting after a lead of 2.5 s and lasts 1 s, so the end
                    // lies at 3.5 s. The checks at 3.4 s and 3.6 s stand on either side of it.
                    f.stepFor(3.4);
                    EXPECT_FALSE(c.kill);
                    f.stepFor(0.2);
                    EXPECT_TRUE(c.kill);
                },
                "won", 0},
        Outcome{"FingerTimeLiftedEarlyCostsNothingThenLate",
                [] { return std::make_shared<game::DontLiftYourFingerTimeChallenge>(5); },
                [](F& f, Challenge& c) {
                    f.stepFor(2.6);  // out of the world at 2.5 s: waits for the next entry
                    auto& timed = static_cast<game::DontLiftYourFingerTimeChallenge&>(c);
                    EXPECT_FALSE(timed.started());
                    f.stepFor(3);
                    EXPECT_EQ(timed.timeToFinish, 5) << "the countdown waits";
                    f.enterFinger();
                    EXPECT_TRUE(timed.started());
                    // A little time passes with the challenge started, so that the lift below
                    // falls inside the 5 s countdown and loses.
                    f.step(2);
                    f.finger().leaveScreen();
                    f.step(1);
                },
                "lost", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- instructions and counting details -------------------------------------------------------------------

TEST(ChallengeTexts, InstructionsWriteTheirNumbers) {
    // Declared before the table of challenges, so it is destroyed after them and is there for
    // their whole life.
    testsupport::TestSession session;
    struct Case {
        std::shared_ptr<Challenge> c;
        const char* text;
    };
    // Only the texts are read here, so the empty class references and the null mole set are never
    // put to use. A combo par is given in hits and shown as a multiplier: 8 hits read x1.7 and 11
    // read x2.0.
    const Case cases[] = {
        {std::make_shared<game::ComboChallenge>(8), "Deliver a COMBO of x1.7 or more!"},
        {std::make_shared<game::ComboChallenge>(11), "Deliver a COMBO of x2.0 or more!"},
        {std::make_shared<game::PressButtonChallenge>(8), "PRESS at least 8 BUTTONS as fast as you can!"},
        {std::make_shared<game::LetThemPassChallenge>(5, eng::ClassRef{}), "DON'T SHOOT more than 5 pizzas!"},
        {std::make_shared<game::KillInBurstChallenge>(eng::ClassRef{}, 12),
         "DESTROY at least 12 pizza robotos!"},
        {std::make_shared<game::KillInBurstChallenge>(eng::ClassRef{}, 12, "Get them"), "Get them"},
        {std::make_shared<game::DontLetThemHideChallenge>(3), "DO NOT let 3 of them HIDE in the HOLES."},
        {std::make_shared<game::WhackamoleChallenge>(6, 12.5, nullptr), "WHACK 6 moles in 12.5 seconds!"},
        {std::make_shared<game::ComboTimeChallenge>(6, 20), "Make a COMBO of 1.5 hits in 20seconds!"},
        {std::make_shared<game::DontLiftYourFingerTimeChallenge>(8), "Don't lift your finger for 8 seconds!"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.c->instruction(), c.text);
    // The expected value is written as the same sum and not as 1.7, because the comparison is
    // exact and the two may round differently.
    EXPECT_EQ(game::ComboChallenge(8).scorePar, 1 + 7 * 0.1);
    EXPECT_TRUE(game::TimeChallenge(1, 1).hasTime());
    EXPECT_FALSE(game::TimeChallenge(1, 1).endWithBurst);
    EXPECT_FALSE(game::PressButtonChallenge(1).hasTime());
    EXPECT_EQ(game::LetThemPassChallenge(5, eng::ClassRef{}).imgShowTextureName, "img_roboto_pizza_happy");
}

class ChallengeDetailTest : public ChallengeFixture {};

TEST_F(ChallengeDetailTest, PointsCountFromConstructionAndStopAtTheEnd) {
    auto points = std::make_shared<game::PointsTimeChallenge>(100, 5);
    auto& signal = FingerState::signals()->addPointsSignal;
    // Counted after the construction, so the number includes the challenge's own listener; that is
    // why one fewer is expected at the end.
    const auto listeners = signal.numListeners();
    signal.dispatch(40);  // before the challenge starts
    state->level()->addBurstChallenge(points);
    signal.dispatch(30);
    // 40 from before the start and 30 from after it make 70, since the subscription dates from the
    // construction.
    EXPECT_EQ(points->score(), 70);
    ASSERT_TRUE(points->hudVfx);
    EXPECT_EQ(points->hudVfx->pointsText(), "70 / 100");
    run(1);
    EXPECT_EQ(points->hudVfx->timeText(), "00.05");  // the separator blinks: "." in a second's first half
    state->level()->forceFinishOfChallenge();
    EXPECT_EQ(signal.numListeners(), listeners - 1) << "ending drops the subscription";
    signal.dispatch(100);
    EXPECT_EQ(points->score(), 70);
}

TEST_F(ChallengeDetailTest, ComboKeepsTheHighestMultiplierIncludingARunningOne) {
    FingerState::addScore(10, 0, 0);
    FingerState::addScore(10, 0, 0);  // 1.1 before the challenge starts
    auto combo = std::make_shared<game::ComboChallenge>(4);
    state->level()->addBurstChallenge(combo);
    // The challenge was added while the combo was already running. This first frame lets it see
    // the multiplier of 1.1 left by the two earlier hits.
    run(1);
    EXPECT_EQ(combo->score(), 1.1);
    runFor(2);  // the buffer pays out: the multiplier drops to 0
    EXPECT_EQ(state->scoreMultiplier(), 0);
    EXPECT_EQ(combo->score(), 1.1);
    ASSERT_TRUE(combo->hudVfx);
    // The par for 4 hits is 1.3. The best value of 1.1 stays on the panel although the combo
    // itself is over.
    EXPECT_EQ(combo->hudVfx->pointsText(), "1.1 / 1.3");
    EXPECT_FALSE(combo->hudVfx->winning());
}

TEST_F(ChallengeDetailTest, ANewChallengeJudgesTheRunningOneFirst) {
    auto timed = std::make_shared<game::PointsTimeChallenge>(10, 100);
    state->level()->addBurstChallenge(timed);
    // 12 points already beat the par of 10, but the challenge has 100 s to go, so nothing except
    // the arrival of the next one can end it here.
    FingerState::signals()->addPointsSignal.dispatch(12);
    auto next = std::make_shared<game::KillInBurstChallenge>(dummyClass(), 1);
    state->level()->addBurstChallenge(next);
    EXPECT_TRUE(timed->kill);
    const auto& h = shown.challenges;
    // The size is asserted first because the checks below index two from the end. The log holds
    // the first start, its win and the second start.
    ASSERT_GE(h.size(), 3u);
    EXPECT_EQ(h[h.size() - 2].event, "won");
    EXPECT_EQ(h[h.size() - 2].score, 12);
    EXPECT_EQ(h.back().event, "start");
    EXPECT_EQ(state->level()->runningChallenge(), next);
}

TEST_F(ChallengeDetailTest, TheDeathInSurvivalEndsItWithoutVerdictAndTheTimerPanelCountsDown) {
    auto timed = std::make_shared<game::PointsTimeChallenge>(10, 3);
    state->level()->addBurstChallenge(timed);
    runFor(1);
    // One second of the three has gone, so 2 are left.
    EXPECT_EQ(timed->hudVfx->timeText(), "00.02");
    // Unlike forceFinishOfChallenge(), this gives no verdict: with 0 of 10 points a judged
    // challenge would have been lost and shown the losing effect.
    state->level()->forceEndOfChallenge();
    EXPECT_EQ(state->level()->runningChallenge(), nullptr);
    EXPECT_EQ(timed->hudVfx, nullptr);
    EXPECT_EQ(last().event, "ended");
    EXPECT_FALSE(hudShowed("HudVfxChallengeWin"));
    EXPECT_FALSE(hudShowed("HudVfxChallengeLose"));
}

// ---- the win effect and the prizes ------------------------------------------------------------------------

class PrizeTest : public ChallengeFixture {
  protected:
    // Wins a kill challenge with a par of 1 by killing 1 + surplus minions. A surplus of 2 makes 3
    // kills and a bonus of 200, and a surplus of 0 wins with nothing to pay.
    void winOne(double surplus) {
        auto c = std::make_shared<game::KillInBurstChallenge>(dummyClass(), 1);
        state->level()->addBurstChallenge(c);
        for (int i = 0; i < 1 + surplus; ++i) minion()->die(true);
        state->level()->forceFinishOfChallenge();
    }
    // The effect offers indices into the prize table, and this turns them into labels. The list is
    // empty when no win effect is live.
    std::vector<std::string> offeredLabels() {
        std::vector<std::string> out;
        if (auto w = winEffect())
            for (int i : w->offered()) out.push_back(game::ChallengePrizes::getDescription(i));
        return out;
    }
};

class ChapterPrizeTest : public PrizeTest {
  protected:
    void SetUp() override {
        // Must come before the base SetUp, which builds the level with this flag.
        withHold = true;
        PrizeTest::SetUp();
    }
};

TEST_F(ChapterPrizeTest, AWinSlowsTheWorldOffersPrizesAndPaysTheBonusAfterTheChoice) {
    Level::freezeTimeline();  // as a tsunami would
    winOne(2);
    auto win = winEffect();
    ASSERT_TRUE(win);
    EXPECT_EQ(win->text2(), "3 out of 1");
    EXPECT_TRUE(state->playerControllerDisabled());
    // The prizes are not offered at once; this waits until the buttons are there and the world has
    // slowed down.
    runFor(0.55);
    EXPECT_EQ(state->slowDown(), game::HudVfxChallengeWin::SLOW_DOWN);
    ASSERT_TRUE(win->offering());
    EXPECT_EQ(offeredLabels(), (std::vector<std::string>{"+ POWER", "+ LIFE"}));
    ASSERT_EQ(win->buttons().size(), 2u);
    EXPECT_EQ(win->buttons()[0].second->label(), "+ POWER");
    EXPECT_EQ(win->buttons()[1].second->label(), "+ LIFE");
    // Stands for a press of the button. Its prize is applied right away, raising the hold weapon
    // to level 2, while the bonus is paid later.
    win->buttons()[0].second->triggered().dispatch();
    EXPECT_EQ(state->finger()->holdWeapon()->weaponLevel(), 2);
    EXPECT_FALSE(win->buttons()[1].second->visible()) << "the other buttons go";
    EXPECT_TRUE(win->buttons()[0].second->visible());
    // 1 is the table index of the life prize, which was on offer, so the call is refused only
    // because a choice was already made.
    win->choose(1);  // a second choice changes nothing
    EXPECT_EQ(win->chosen(), 0);
    EXPECT_FALSE(state->playerControllerDisabled());
    // The effect ends between 0.7 s and 0.8 s after the choice. Only then does the bonus appear
    // and the world return to full speed.
    runFor(0.7);
    EXPECT_TRUE(messages().empty());
    runFor(0.1);
    EXPECT_EQ(state->slowDown(), 1);
    EXPECT_EQ(messages(), (std::vector<std::string>{"CHALLENGE BONUS", "+200"}));
    EXPECT_TRUE(Level::isTimelineFrozen()) << "the win did not freeze it, so it leaves it frozen";
}

TEST_F(ChapterPrizeTest, TheTableFollowsTheHoldWeaponAndTheLife) {
    auto* finger = state->finger();
    auto& hold = *finger->holdWeapon();
    // Asks each prize's condition anew on every call, so the list follows the current weapon level
    // and life.
    auto offered = [] {
        std::vector<std::string> out;
        for (int i = 0; i < game::ChallengePrizes::numberOfPrizes(); ++i)
            if (game::ChallengePrizes::getPrizeCondition(i)())
                out.push_back(game::ChallengePrizes::getDescription(i));
        return out;
    };
    EXPECT_EQ(game::ChallengePrizes::numberOfPrizes(), 3);
    hold.setWeaponLevel(3);
    EXPECT_EQ(offered(), (std::vector<std::string>{"+ LIFE"}));
    // Runs the effect directly, without its condition, to show that the effect itself keeps to the
    // limit of 3. The life prize is tried at its maximum in the same way.
    game::ChallengePrizes::getPrizeEffect(0)();
    EXPECT_EQ(hold.weaponLevel(), 3) << "stays at its limit";
    finger->setLife(game::Finger::MAX_LIFE);
    game::ChallengePrizes::getPrizeEffect(1)();
    EXPECT_EQ(finger->life(), game::Finger::MAX_LIFE);
    finger->setLife(2);
    game::ChallengePrizes::getPrizeEffect(1)();
    EXPECT_EQ(finger->life(), 3);
}

TEST_F(PrizeTest, WithoutAHoldWeaponPowerIsNotOfferedAndAnExactParPaysNothing) {
    winOne(0);
    runFor(0.55);
    auto win = winEffect();
    ASSERT_TRUE(win);
    EXPECT_EQ(offeredLabels(), (std::vector<std::string>{"+ LIFE"}));
    EXPECT_EQ(win->text2(), "1 out of 1");
    // The index is that of the prize table, where life is 1, although it is the sole prize offered
    // here.
    win->choose(1);
    runFor(1);
    EXPECT_TRUE(messages().empty()) << "a bonus of 0 shows no +0";
    EXPECT_EQ(state->scoreBuffer(), 0) << "and adds nothing to the combo";
    EXPECT_EQ(state->scoreMultiplier(), 0);
}

class SurvivalPrizeTest : public PrizeTest {
  protected:
    void SetUp() override {
        withHold = true;
        survival = true;
        PrizeTest::SetUp();
    }
};

TEST_F(SurvivalPrizeTest, SurvivalTradesPowerForLife) {
    auto* finger = state->finger();
    auto& hold = *finger->holdWeapon();
    winOne(0);
    runFor(0.55);
    // A Survival run offers no plain life. The trade is on the list even at weapon level 1, where
    // there is no level left to lose.
    EXPECT_EQ(offeredLabels(), (std::vector<std::string>{"+ POWER", "- POWER, + LIFE"}));
    hold.setWeaponLevel(3);
    const double life = finger->life();
    game::ChallengePrizes::getPrizeEffect(2)();
    EXPECT_EQ(finger->life(), life + 1);
    EXPECT_EQ(hold.weaponLevel(), 2);
    hold.setWeaponLevel(1);
    // At level 1 the trade takes no level but still gives the life, so two trades add 2 lives and
    // cost one level in total.
    game::ChallengePrizes::getPrizeEffect(2)();
    EXPECT_EQ(hold.weaponLevel(), 1) << "stays at 1";
    EXPECT_EQ(finger->life(), life + 2);
}

}  // namespace

namespace {

TEST_F(ChallengeDetailTest, AGameOverInterruptsTheChallengeWhichTheNextUpdateDrops) {
    auto timed = std::make_shared<game::PointsTimeChallenge>(10, 100);
    state->level()->addBurstChallenge(timed);
    run(1);
    state->beginGameOver();
    // The game over marks the challenge and removes its panel at once, but the level still holds
    // it until its next update.
    EXPECT_TRUE(timed->kill);
    EXPECT_EQ(last().event, "ended");
    EXPECT_EQ(timed->hudVfx, nullptr);
    run(1);
    EXPECT_EQ(state->level()->runningChallenge(), nullptr);
    // Sent after the end, so these 50 points must not reach the challenge and its score stays 0.
    FingerState::signals()->addPointsSignal.dispatch(50);
    EXPECT_EQ(timed->score(), 0);
}

TEST_F(ChallengeDetailTest, ThePanelSaysDoItAfterTwoAndAHalfSeconds) {
    auto c = std::make_shared<game::DontLiftYourFingerChallenge>("Hold on");
    state->level()->addBurstChallenge(c);
    auto panel = c->hudVfx;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->title(), "CHALLENGE");
    runFor(2.4);
    EXPECT_EQ(panel->title(), "CHALLENGE");
    // Together with the 2.4 s above this makes 2.6 s, just past the change at 2.5 s. The clock
    // shows a colon because it is in the second half of its second.
    runFor(0.2);
    EXPECT_EQ(panel->title(), "DO IT!");
    EXPECT_EQ(panel->timeText(), "00:02") << "the time since it started";
}

}  // namespace

namespace {

// The runner's challenge fixture: a count that is no int is refused before anything casts it.
TEST(ChallengeClassesTest, CountsOutOfIntRangeAreRefused) {
    // The values cover both directions of overflow, the first whole number above the int range, a
    // fraction that lies within the range, and a value that is no number.
    for (const char* count : {"1e300", "-1e300", "2147483648", "2.5", "nan"}) {
        SCOPED_TRACE(count);
        // The second argument is a valid time, so the count alone can be the reason for the
        // exception.
        EXPECT_THROW(game::ChallengeClasses::make("PointsTimeChallenge", {count, "2"}),
                     std::invalid_argument);
        EXPECT_THROW(game::ChallengeClasses::make("WhackamoleChallenge", {count, "2"}),
                     std::invalid_argument);
    }
}

}  // namespace

namespace {

// "Do nan things!" and a panel clock past 2^31 s: a par or a time that is no finite number, or longer than
// the panel counts, is refused by the fixture's words and by the challenges themselves.
TEST(ChallengeClassesTest, NonFiniteParsAndTimesThePanelCannotShowAreRefused) {
    struct Case {
        const char* className;
        std::vector<std::string> args;
    };
    // Each row has at least one bad argument: not finite, negative, or a time above 2147483647 s.
    // The 3e9 row has a good count, so its time is what gets refused.
    for (const auto& c :
         {Case{"TimeChallenge", {"nan", "nan"}}, Case{"TimeChallenge", {"3", "inf"}},
          Case{"TimeChallenge", {"3", "2147483648"}}, Case{"TimeChallenge", {"3", "-1"}},
          Case{"ComboChallenge", {"inf"}}, Case{"ComboTimeChallenge", {"2", "1e300"}},
          Case{"PointsTimeChallenge", {"5", "nan"}}, Case{"WhackamoleChallenge", {"5", "3e9"}},
          Case{"DontLiftYourFingerTimeChallenge", {"-inf"}}}) {
        SCOPED_TRACE(std::string(c.className) + " " + c.args[0]);
        EXPECT_THROW(game::ChallengeClasses::check(c.className, c.args), std::invalid_argument);
    }
    // The largest time that is accepted, one second below the refused 2147483648 above.
    EXPECT_NO_THROW(game::ChallengeClasses::check("TimeChallenge", {"3", "2147483647"}));
    const double nan = std::nan("");
    // The constructors are called directly here, so code that builds a challenge without going
    // through ChallengeClasses gets the same refusal.
    EXPECT_THROW(std::make_shared<game::TimeChallenge>(nan, 5), std::invalid_argument);
    EXPECT_THROW(std::make_shared<game::TimeChallenge>(3, nan), std::invalid_argument);
    EXPECT_THROW(std::make_shared<game::ComboChallenge>(std::numeric_limits<double>::infinity()),
                 std::invalid_argument);
}

}  // namespace
