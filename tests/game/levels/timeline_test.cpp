/*
 * Steps a level frame by frame and checks the timeline that drives it: entries grouped into
 * bursts, with a clock that restarts for the next burst. Tests script a timeline through play(),
 * advance the game with run() or runFor(), then read the level's counters, the objects found by
 * live<T>() and the HUD messages recorded in shown. An entry fires, its minions hold the burst,
 * the burst ends once nothing holds it, the next starts a frame later, and an empty timeline
 * brings the win. Expected frame numbers are exact, so a one-frame shift in the level code changes
 * results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/CameraDirector.hpp"
#include "game/adornments/people/ObservingDude.hpp"
#include "game/enemies/generators/Generator.hpp"
#include "game/enemies/minions/Robotocopter.hpp"
#include "game/enemies/minions/RobotocopterGunner.hpp"
#include "game/hud/HUD.hpp"
#include "game/levels/Wave.hpp"
#include "game/levels/challenge/KillInBurstChallenge.hpp"
#include "game/levels/challenge/TimeChallenge.hpp"
#include "tests/game/levels/LevelFixture.hpp"
#include "tests/support/ParamName.hpp"

namespace {

using game::FingerState;
using game::Level;
using leveltest::Dummy;
using leveltest::ScriptLevel;
// 1/64 is exact in binary, so sums and multiples of DT carry no rounding error. The tests rely on
// that when a clock must equal an entry's time without passing it.
constexpr double DT = 0.015625;

class TimelineTest : public leveltest::LevelFixture {
  protected:
    // An action that writes its name and the frame it ran in.
    game::LevelAction note(std::string name) {
        // The name is captured by value because the action runs long after note() has returned.
        // frames still holds the count of finished frames while an action runs, hence the + 1: the
        // first frame sees 0 and writes "a@1".
        return [this, name](double, double) { fired.push_back(name + "@" + std::to_string(frames + 1)); };
    }
    std::vector<std::string> fired;
};

// Times add up along the burst: c sits at 2 * DT, the delay moves the running time to 3 * DT, and
// d adds 0 to that. The clock reads 3 * DT on frame 3, which passes c but only equals d, so d
// waits for frame 4.
TEST_F(TimelineTest, EntriesFireWhenTheBurstClockStrictlyPassesTheirTimeInAuthoringOrder) {
    play([this](ScriptLevel& l) {
        l.addTimelineEntryFunction(0, note("a"));
        l.addTimelineEntryFunction(0, note("b"));       // same time as a, after it
        l.addTimelineEntryFunction(2 * DT, note("c"));  // exactly 2 frames: due on the third
        l.delayTimeline(DT);
        l.addTimelineEntryFunction(0, note("d"));  // 3 frames: due on the fourth
        // With no minions in it, nothing but the lock would keep this burst from ending once its
        // entries are spent.
        l.lockBurstPass();
    });
    run(4);
    EXPECT_EQ(fired, (std::vector<std::string>{"a@1", "b@1", "c@3", "d@4"}));
}

TEST_F(TimelineTest, AClassEntryCallsItsActionFirstAndPlacesItsObjectRelativeToTheView) {
    std::vector<std::string> order;
    double ax = 0, ay = 0;
    auto& l = play([&](ScriptLevel& l) {
        // The action records how many dummies are live when it is called. "action:0" proves it ran
        // before the object joined the state.
        l.addTimelineEntry(0,
                           {.cls = dummyClass(), .xRatio = 0.25, .y = 30, .action = [&](double x, double y) {
                                ax = x;
                                ay = y;
                                order.push_back("action:" + std::to_string(live<Dummy>().size()));
                            }});
    });
    // Moving the camera makes a view-relative position differ from a world position, so an entry
    // that ignored the camera would fail the y check.
    state->cameraDirector().setY(-100);
    run(1);
    ASSERT_EQ(live<Dummy>().size(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"action:0"}));
    const auto& cam = FingerState::getCameraPosition();
    // 160 is the width that xRatio scales, so 0.25 gives 40 from the left edge of the view, while
    // y is a plain offset of 30 from its top.
    EXPECT_EQ(ax, 0.25 * 160 + cam.x);
    EXPECT_EQ(ay, 30 + cam.y);
    EXPECT_EQ(live<Dummy>()[0]->x(), ax);
    EXPECT_EQ(live<Dummy>()[0]->y(), ay);
    EXPECT_EQ(l.minionsLeft(), 1);
}

TEST_F(TimelineTest, ExtraParametersReachTheAction) {
    std::string got;
    play([&](ScriptLevel& l) {
        // The extra value is passed as a std::string, the same type the action takes, rather than
        // as a bare literal.
        l.addTimelineEntryFunction(
            0, [&](double, double, const std::string& extra) { got = extra; }, {}, std::string("hello"));
        l.lockBurstPass();
    });
    run(1);
    EXPECT_EQ(got, "hello");
}

// What holds a burst, and what does not.
struct ClassForm {
    const char* name;
    // A plain function pointer, so only lambdas without captures fit. The class value is built
    // when the test body calls it, not while the parameter list is being set up.
    eng::ClassRef (*make)();
};

class ClassValueForm : public TimelineTest, public ::testing::WithParamInterface<ClassForm> {};

TEST_P(ClassValueForm, MakesACompleteObjectThatEndsItsBurst) {
    // A value made straight from the class once built an object that never joined the state: the burst
    // counted it and never ended.
    const auto cls = GetParam().make();
    auto& l = play([&cls](ScriptLevel& l) { l.addTimelineEntry(0, {.cls = cls, .xRatio = 0.5}); });
    run(1);
    const auto made = live<Dummy>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->className(), "Dummy");
    EXPECT_EQ(made[0]->pointsForKill(), 10) << "its own construction steps ran";
    EXPECT_EQ(l.minionsLeft(), 1);
    made[0]->die(true);
    // Two frames, because the object first has to leave the state before the burst can be found
    // finished.
    run(2);
    EXPECT_EQ(l.minionsLeft(), 0);
    EXPECT_EQ(l.burstsEnded(), 1);
}

// The last argument turns each name into a test suffix. GoogleTest accepts only letters, digits
// and underscores there, and "plain class value" has spaces.
INSTANTIATE_TEST_SUITE_P(
    EveryForm, ClassValueForm,
    ::testing::Values(ClassForm{"plain class value", [] { return eng::ClassRef::of<Dummy>("Dummy"); }},
                      ClassForm{"classOf", [] { return game::Thing::classOf<Dummy>(); }},
                      ClassForm{"classWith", [] { return game::Thing::classWith<Dummy>(); }}),
    [](const auto& info) { return testsupport::paramName(info.param.name); });

TEST_F(TimelineTest, AClassEntryMakesAKindThatTakesParametersWithThem) {
    const ScriptLevel::Trail trail = {{40, 60}};
    play([&](ScriptLevel& l) {
        // The trail and the speed travel inside the class value and are handed over when the entry
        // fires, so the entry itself needs no fields for them.
        l.addTimelineEntry(0, {.cls = game::Thing::classWith<game::RobotocopterGunner>(trail, 50.0)});
        l.lockBurstPass();
    });
    run(1);
    const auto copters = live<game::RobotocopterGunner>();
    ASSERT_EQ(copters.size(), 1u);
    EXPECT_EQ(copters[0]->velocity(), 50);
    EXPECT_EQ(copters[0]->trail(), trail);
}

TEST_F(TimelineTest, ABurstEndsOnlyWhenItsEntriesAreSpentItsObjectsGoneAndItIsUnlocked) {
    int generatorHits = 0;
    game::Generator::generatorHitSignal().add([&] { ++generatorHits; });
    auto& l = play([this](ScriptLevel& l) {
        l.addTimelineEntry(0, {.cls = dummyClass(), .xRatio = 0.5});
        l.addTimelineEntry(0, {.cls = propClass(), .xRatio = 0.5});  // props never hold a burst
        l.addTimelineEntry(10 * DT, {.cls = dummyClass(), .xRatio = 0.5});
        l.nextBurst();
        // The lock holds whichever burst plays.
        l.addTimelineEntryFunction(0, [this] { level().lockBurstPass(); });
    });
    EXPECT_EQ(l.burstsLeft(), 2u);
    run(1);
    EXPECT_EQ(l.minionsLeft(), 1);
    live<Dummy>()[0]->die(true);
    // This brings the test to frame 6. The last entry, at 10 * DT, is due on frame 11, so the
    // burst has no minion yet is not spent.
    run(5);
    // The first one is gone, but an entry is still to come.
    EXPECT_EQ(l.minionsLeft(), 0);
    EXPECT_EQ(l.burstsEnded(), 0);
    run(6);
    ASSERT_EQ(live<Dummy>().size(), 1u);
    EXPECT_EQ(l.minionsLeft(), 1);
    run(20);
    EXPECT_EQ(l.burstsEnded(), 0) << "still waiting for the second minion";
    // A killed object holds the burst until it has left the state.
    live<Dummy>()[0]->kill();
    EXPECT_EQ(l.minionsLeft(), 1);
    run(1);
    EXPECT_EQ(l.minionsLeft(), 0);
    run(1);
    EXPECT_EQ(l.burstsEnded(), 1);
    // The clock starts again from zero for the next burst, so entry times count from the start of
    // their own burst.
    EXPECT_EQ(l.timeNowSeconds(), 0);
    EXPECT_EQ(generatorHits, 1);
    // The second burst is locked: it stays, complete or not, until the lock is released.
    run(30);
    EXPECT_EQ(l.burstsEnded(), 1);
    EXPECT_EQ(l.entriesLeft(), 0u);
    l.unlockBurstPass();
    run(1);
    EXPECT_EQ(l.burstsEnded(), 2);
    EXPECT_EQ(generatorHits, 2);
    EXPECT_EQ(l.burstsLeft(), 0u);
    EXPECT_EQ(state->mode(), FingerState::MODE_GAMEPLAY) << "the win comes with the next update";
    run(1);
    EXPECT_EQ(state->mode(), FingerState::MODE_WIN);
}

TEST_F(TimelineTest, AnEmptyBurstEndsAtOnceAndStillCostsTheGeneratorsABurst) {
    int generatorHits = 0;
    game::Generator::generatorHitSignal().add([&] { ++generatorHits; });
    auto& l = play([](ScriptLevel& l) {
        l.nextBurst();  // burst 0 stays empty
        l.addTimelineEntry(0, {.cls = dummyClass(), .xRatio = 0.5});
    });
    // A burst with nothing in it still takes a whole frame: burst 0 ends on frame 1 and the dummy
    // of burst 1 appears on frame 2.
    run(1);
    EXPECT_EQ(l.burstsEnded(), 1);
    EXPECT_EQ(generatorHits, 1);
    EXPECT_EQ(live<Dummy>().size(), 0u) << "the next burst starts on the next frame";
    run(1);
    EXPECT_EQ(live<Dummy>().size(), 1u);
}

TEST_F(TimelineTest, ThingsHandedToTheBurstHoldItAndScriptedDeathsReleaseIt) {
    // Declared outside the script so that both actions share the object, and so that killed() can
    // still be asked after the object has been destroyed.
    std::shared_ptr<game::Thing> handed;
    auto& l = play([&](ScriptLevel& l) {
        l.addTimelineEntryFunction(0, [&](double x, double y) {
            handed = game::Thing::create<Dummy>();
            handed->setPosition(x, y);
            level().addBurstMinion(handed);
            level().addTimelineEntryFunction(0, [](double, double) {});  // authoring later has no effect here
        });
        // destroyAThingFunction() returns a callable, and the second pair of parentheses runs it
        // at once. At 5 * DT it is due on frame 6, between the checks after frames 3 and 7.
        l.addTimelineEntryFunction(5 * DT, [&](double, double) { level().destroyAThingFunction(handed)(); });
    });
    run(3);
    EXPECT_EQ(l.minionsLeft(), 1);
    run(4);
    EXPECT_TRUE(handed->killed());
    run(2);
    EXPECT_EQ(l.minionsLeft(), 0);
    EXPECT_EQ(l.burstsLeft(), 0u);
}

TEST_F(TimelineTest, AFrozenTimelineDelaysItsEntriesByExactlyTheFrozenTimeButRunsItsUpdates) {
    int updates = 0;
    auto& l = play([&](ScriptLevel& l) {
        l.addTimelineUpdate(0, [&](double) { ++updates; });
        l.addTimelineEntryFunction(10 * DT, note("late"));
        l.lockBurstPass();
    });
    run(3);
    Level::freezeTimeline();
    const double frozenAt = l.timeNowSeconds();
    run(20);
    EXPECT_EQ(l.timeNowSeconds(), frozenAt);
    EXPECT_TRUE(fired.empty());
    // The entry that adds the update fires on frame 1 and its first call comes on frame 2. That
    // makes 2 calls by frame 3, plus 20 while frozen.
    EXPECT_EQ(updates, 22) << "the burst's update functions go on while frozen";
    Level::unfreezeTimeline();
    // The clock resumes from 3 * DT and reaches exactly 10 * DT here, which is not yet past the
    // entry. One more frame makes it frame 3 + 20 + 7 + 1 = 31.
    run(7);
    EXPECT_TRUE(fired.empty());
    run(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"late@31"}));
}

TEST_F(TimelineTest, AFrozenTimelineEndsNoBurstAndMakingALevelUnfreezesIt) {
    // The freeze is static and not tied to one level object, so it could leak into the next level
    // if making one did not clear it.
    Level::freezeTimeline();
    auto& l = play([](ScriptLevel& l) { l.addTimelineEntryFunction(0, [](double, double) {}); });
    EXPECT_FALSE(Level::isTimelineFrozen());
    Level::freezeTimeline();
    run(10);
    EXPECT_EQ(l.burstsEnded(), 0);
    EXPECT_EQ(l.entriesLeft(), 1u);
    Level::unfreezeTimeline();
    // One frame is enough to fire the waiting entry and end the burst, since the entry leaves
    // nothing behind to hold it.
    run(1);
    EXPECT_EQ(l.burstsEnded(), 1);
}

TEST_F(TimelineTest, UpdateFunctionsBelongToTheirBurst) {
    std::vector<int> calls;
    auto& l = play([&](ScriptLevel& l) {
        l.addTimelineUpdate(0, [&](double) {
            calls.push_back(1);
            // Added during the step: first called on the next frame.
            if (calls.size() == 1) level().addUpdateFunctionToBurst([&](double) { calls.push_back(2); });
        });
        l.addTimelineEntry(0, {.cls = dummyClass(), .xRatio = 0.5});
        l.nextBurst();
        l.addTimelineEntryFunction(0, [this] { level().lockBurstPass(); });
    });
    run(1);  // fires the entry that adds the function
    run(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    run(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 2}));
    live<Dummy>()[0]->kill();
    // The updates keep running while the killed dummy leaves and the burst closes, so the call
    // count is taken only after these frames.
    run(2);
    EXPECT_EQ(l.burstsEnded(), 1);
    const auto before = calls.size();
    run(3);
    EXPECT_EQ(calls.size(), before) << "dropped with their burst";
}

TEST_F(TimelineTest, AuthoringHelpersWriteLinesAndColumns) {
    std::vector<std::pair<double, double>> points;
    auto& l = play([&](ScriptLevel& l) {
        // The pause comes before each line, the first included: the lines fall at 2 * DT and 4 *
        // DT, due on frames 3 and 5 with two dummies each. The column follows at 8 * DT, due on
        // frame 9.
        l.createEnemyLinesHelper(
            {.cls = dummyClass(), .xRatios = {0.25, 0.75}, .timeSpace = 2 * DT, .numLines = 2});
        l.createFunctionColumnHelper([&](double x, double y) { points.emplace_back(x, y); },
                                     {.ys = {10, 20}, .xRatio = 0.5, .timeSpace = 4 * DT, .numLines = 1});
    });
    run(2);
    EXPECT_EQ(live<Dummy>().size(), 0u);
    run(1);
    EXPECT_EQ(live<Dummy>().size(), 2u);
    run(2);
    EXPECT_EQ(live<Dummy>().size(), 4u);
    EXPECT_EQ(l.minionsLeft(), 4);
    run(4);
    // x is 0.5 * 160 = 80, and both ys arrive in the order they were listed.
    EXPECT_EQ(points, (std::vector<std::pair<double, double>>{{80, 10}, {80, 20}}));
}

TEST_F(TimelineTest, ChallengesFollowTheirBurstUnlessTimed) {
    auto kill = std::make_shared<game::KillInBurstChallenge>(dummyClass(), 1);
    auto timed = std::make_shared<game::TimeChallenge>(0, 100);
    auto& l = play([&](ScriptLevel& l) {
        // No dummy is ever placed in this burst, so a challenge to kill one cannot be met and is
        // reported as lost.
        l.addTimelineChallenge(0, kill);
        l.nextBurst();
        l.addTimelineChallenge(0, timed);
        l.addTimelineEntry(0, {.cls = dummyClass(), .xRatio = 0.5});
        l.nextBurst();
        l.addTimelineEntryFunction(0, [this] { level().lockBurstPass(); });
    });
    run(1);
    // Its burst ended in the update that started it, and judged it there.
    EXPECT_TRUE(kill->kill);
    EXPECT_EQ(l.runningChallenge(), nullptr);
    ASSERT_EQ(shown.challenges.size(), 2u);
    EXPECT_EQ(shown.challenges[0].event, "start");
    EXPECT_EQ(shown.challenges[1].event, "lost");
    EXPECT_EQ(shown.challenges[1].className, "KillInBurstChallenge");
    run(1);
    EXPECT_EQ(l.runningChallenge(), timed);
    live<Dummy>()[0]->kill();
    // The dummy leaves, its burst ends, and the third burst starts and locks itself. The lock
    // keeps the level from being won, which would cut the timed challenge short.
    run(3);
    EXPECT_EQ(l.burstsEnded(), 2);
    EXPECT_EQ(l.runningChallenge(), timed) << "a timed challenge goes on into the next burst";
    EXPECT_FALSE(timed->kill);
}

TEST_F(TimelineTest, TheLastBurstWinsSavesAndGathersACheeringCrowd) {
    // The following level is made first because the entry being played takes it as its last
    // argument. Winning has to unlock it.
    auto next = std::make_shared<game::LevelEntry>("Next", "Empty", "img", 2, nullptr);
    auto e = std::make_shared<game::LevelEntry>("Test", "ScriptLevel", "img", 1, next);
    auto timed = std::make_shared<game::TimeChallenge>(0, 100);
    auto& l = play([&](ScriptLevel& l) { l.addTimelineChallenge(0, timed); }, e);
    int cheers = 0;
    game::ObservingDude::cheeringSignal().add([&] { ++cheers; });
    // The burst ends on this frame but the win needs another update, so the timed challenge is
    // still running in between.
    run(1);
    EXPECT_EQ(l.burstsLeft(), 0u);
    EXPECT_FALSE(timed->kill);
    run(1);
    // The first update with an empty timeline cuts the challenge short, then wins.
    EXPECT_TRUE(timed->kill);
    EXPECT_EQ(shown.challenges.back().event, "ended");
    EXPECT_EQ(l.runningChallenge(), nullptr);
    EXPECT_EQ(state->mode(), FingerState::MODE_WIN);
    EXPECT_EQ(l.observingDudes(), 1) << "the first spectator comes at once";
    runFor(2);
    EXPECT_TRUE(state->saved());
    EXPECT_TRUE(next->unlocked());
    runFor(10);
    EXPECT_EQ(l.observingDudes(), Level::MAX_NUMBER_OF_OBSERVING_DUDES);
    EXPECT_EQ(live<game::ObservingDude>().size(), 20u);
    // First cheer after more than 6 s of the win, then every 2 s: 12 s in gives three.
    EXPECT_EQ(cheers, 3);
}

TEST_F(TimelineTest, BossBarFollowsTheBossAndTitleEntryStartsThePlayClock) {
    struct TitledLevel final : Level {
        void fillClasses() override { bossClass = dummyClass(); }
        void fillMinionTimeline() override {
            // The base version has to run as well: this class adds only the boss itself, and the
            // title checked below comes with the inherited timeline.
            Level::fillMinionTimeline();
            addTimelineBoss(0);
        }
        std::string chapterTitle() const override { return "Chapter 9"; }
    };
    // The level entry refers to the class by the string "TitledLevel", so it has to be registered
    // before start() is called.
    Level::Registry::instance().add(Level::classOf<TitledLevel>("TitledLevel"));
    auto e = std::make_shared<game::LevelEntry>("Test", "TitledLevel", "img", 1, nullptr);
    start(e);
    run(1);
    EXPECT_TRUE(state->playClockRunning());
    const auto& events = shown.events;
    ASSERT_FALSE(events.empty());
    bool title = false;
    // Searches all recorded events instead of a fixed index, so other HUD messages may come before
    // or after the title.
    for (const auto& ev : events)
        if (ev.className == "HudVfxExageratedTitleSubtitle" && ev.text1 == "Chapter 9" &&
            ev.text2 == "Probably this is a test")
            title = true;
    EXPECT_TRUE(title);
    auto bosses = live<Dummy>();
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(state->level()->minionsLeft(), 1);
    // A ratio equal to the life set here means the boss's full life is 1.
    bosses[0]->setLife(0.25);
    run(1);
    EXPECT_EQ(state->level()->bossLifeRatio(), 0.25);
}

}  // namespace

namespace {

TEST_F(TimelineTest, SpectatorsComeFromJustOutsideAnEdgeAndWalkInwards) {
    // An empty script leaves a single empty burst: the first frame ends it and the second wins the
    // level.
    play([](ScriptLevel&) {});
    run(1);
    run(1);
    ASSERT_EQ(state->mode(), FingerState::MODE_WIN);
    // The last of them comes within 10 s and walks up to 58 px at 7 px/s at least.
    runFor(19);
    const auto dudes = live<game::ObservingDude>();
    ASSERT_EQ(dudes.size(), 20u);
    for (const auto& d : dudes) {
        // It set out from just outside an edge and walked its distance (one frame's step beyond it at most).
        const double sx = d->startPoint().x;
        const double sy = d->startPoint().y;
        // The screen is 160 by 240 and the start lies 10 px outside it, which gives -10 or 170 for
        // x and -10 or 250 for y.
        const bool onEdge = std::abs(sx + 10) < 1e-6 || std::abs(sx - 170) < 1e-6 ||
                            std::abs(sy + 10) < 1e-6 || std::abs(sy - 250) < 1e-6;
        const double walked = std::hypot(d->x() - sx, d->y() - sy);
        EXPECT_GT(walked, d->distanceWalking());
        // A walk stops on the first step that passes its distance, so the excess is less than one
        // step: 11 px/s for one frame is about 0.17 px.
        EXPECT_LT(walked, d->distanceWalking() + 11 * DT);
        EXPECT_TRUE(onEdge) << sx << "," << sy;
        EXPECT_FALSE(d->walking());
        EXPECT_FALSE(d->clean());
        // Heading into the screen: the walk ends nearer the centre than it began.
        EXPECT_LT(std::hypot(d->x() - 80, d->y() - 120), std::hypot(sx - 80, sy - 120));
    }
}

}  // namespace
