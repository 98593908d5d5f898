// Townspeople: their states, their deaths by each cause, and the spectators' signals.
#include "game/adornments/people/Dude.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/adornments/people/ObservingDude.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "tests/game/townsfolk/TownWorld.hpp"

namespace {

using fighttest::at;
using game::Dude;
using game::ObservingDude;
using game::Thing;
using towntest::TownWorld;

// Tests count time in ticks, and DT turns a tick count into seconds, so expected distances are
// written as speed * ticks * DT.
constexpr double DT = TownWorld::DT;

// Adds up the plays of sfx_dude_die-01 to -05, so a death counts as one cry whichever of the five
// sounds it used.
int deathCries(const TownWorld& world) {
    int n = 0;
    for (int i = 1; i <= 5; ++i) n += world.plays("sfx_dude_die-0" + std::to_string(i));
    return n;
}

// State and view are checked apart because they disagree here: a dude that was never given a state
// reports STATE_WALKING while it shows the view of STATE_IDLE.
TEST(DudeStates, WithoutAStateItDriftsAtWalkSpeedShowingItsStandingClip) {
    TownWorld world;
    auto dude = Thing::create<Dude>(80, 100);
    world.tick();
    EXPECT_EQ(dude->currentState(), Dude::STATE_WALKING);
    EXPECT_EQ(dude->currentView(), dude->viewOf(Dude::STATE_IDLE));
    EXPECT_GE(dude->walkSpeed, 7);
    EXPECT_LT(dude->walkSpeed, 11);
    // The start is read after the first tick, so the distance below covers exactly the 64 ticks
    // that follow. It is measured in a straight line, hence the 0.5 px allowance for a curved
    // path.
    const double x0 = dude->x(), y0 = dude->y();
    world.tickFor(64);
    EXPECT_NEAR(std::hypot(dude->x() - x0, dude->y() - y0), dude->walkSpeed * 64 * DT, 0.5)
        << "a heading that wanders bends the path a little";
    EXPECT_NE(dude->rotation(), 0) << "it wanders";
}

// One dude goes through all the rows in order, so each state is entered from the one above it and
// must replace its speed, view and turning completely.
TEST(DudeStates, EachStateSetsItsClipSpeedAndTurning) {
    TownWorld world;
    auto dude = Thing::create<Dude>(80, 100);
    world.tick();
    struct Row {
        const char* name;
        std::function<void()> set;
        unsigned state;
        double speed;
        bool wanders;
    };
    // The speeds are copied from the dude when the table is built, so the table has to follow its
    // creation, and walkSpeed and panicSpeed must stay the same while the rows run.
    const std::vector<Row> table = {
        {"idle", [&] { dude->idle(); }, Dude::STATE_IDLE, 0, false},
        {"walk", [&] { dude->walk(90); }, Dude::STATE_WALKING, dude->walkSpeed, true},
        {"panic", [&] { dude->panic(); }, Dude::STATE_PANIC, dude->panicSpeed, true},
        {"run", [&] { dude->run(180); }, Dude::STATE_RUNNING, dude->panicSpeed, false},
        {"stop", [&] { dude->stop(45); }, Dude::STATE_IDLE, 0, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        row.set();
        EXPECT_EQ(dude->currentState(), row.state);
        EXPECT_EQ(dude->currentView(), dude->viewOf(row.state));
        EXPECT_EQ(dude->currentSpeed, row.speed);
        // Read after the state is set, so that a turn made by the call itself, as in run(180), is
        // not mistaken for wandering.
        const double heading = dude->rotation();
        const double x0 = dude->x(), y0 = dude->y();
        world.tickFor(32);
        EXPECT_EQ(dude->rotation() != heading, row.wanders);
        // A wandering dude has no end point that can be worked out, so the exact position is
        // checked for fixed headings. At speed 0 this means it must not move at all.
        if (!row.wanders) {
            // 0 walks down the screen, 90 to the left.
            const double rad = (90 + heading) * std::numbers::pi / 180;
            // For run(180) the angle is 90 + 180 = 270 degrees, with cosine 0 and sine -1: x stays
            // and y shrinks, which is up the screen.
            EXPECT_NEAR(dude->x() - x0, row.speed * 32 * DT * std::cos(rad), 1e-9);
            EXPECT_NEAR(dude->y() - y0, row.speed * 32 * DT * std::sin(rad), 1e-9);
        }
    }
}

TEST(DudeStates, ACheerRestartsItsClipFacesDownAndEndsInTheStateBefore) {
    TownWorld world;
    auto dude = Thing::create<Dude>(80, 100);
    dude->run(120);
    world.tick();
    dude->cheer(0.5);
    EXPECT_EQ(dude->rotation(), 0);
    EXPECT_EQ(dude->currentSpeed, 0);
    // Moves the clip off frame 0; otherwise the restart checked below would pass without having
    // happened.
    world.tickFor(10);
    auto clip = std::dynamic_pointer_cast<eng::MovieClip>(dude->shownView());
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->currentFrame(), 0u);
    dude->cheer(0.5);
    EXPECT_EQ(clip->currentFrame(), 0u) << "a new cheer starts the clip again";
    // The time counts from the second cheer, not the first: 0.5 s is still running after 31 ticks
    // and over after 33. That cheer began during a cheer, so the earlier run(120) is not taken up
    // again.
    world.tickFor(31);
    EXPECT_EQ(dude->currentState(), Dude::STATE_CHEERING);
    world.tickFor(2);
    EXPECT_EQ(dude->currentState(), Dude::STATE_IDLE) << "back from a cheer on a cheer: idle";
    // With a single cheer in between, the run does come back once the 0.25 s are over.
    dude->run(0);
    dude->cheer(0.25);
    world.tickFor(20);
    EXPECT_EQ(dude->currentState(), Dude::STATE_RUNNING);
    EXPECT_EQ(dude->rotation(), 0) << "runs on straight down the screen";
}

TEST(DudeContacts, TheAvatarMakesARunnerCheerForOneToThreeSeconds) {
    TownWorld world;
    auto dude = Thing::create<Dude>(80, 100);
    dude->run(0);
    // Read before the contact, so that the length measured at the end can be compared with the
    // dude's own value.
    const double cheerTime = dude->cheerTime();
    EXPECT_GE(cheerTime, 1);
    EXPECT_LT(cheerTime, 3);
    // The finger stands 12 px further down, in the path of run(0), and the contact has to come
    // within 20 ticks.
    auto& finger = world.fingerAt(80, 112);
    world.tickUntil([&] { return dude->currentState() == Dude::STATE_CHEERING; }, 20);
    ASSERT_EQ(dude->currentState(), Dude::STATE_CHEERING);
    EXPECT_FALSE(finger.holdEnabled()) << "a townsperson is a prop";
    // The finger is taken far off, so the dude is not touching it when the cheer ends and the
    // return to running can be seen.
    world.placeFinger(10, 230);
    // The limit of 300 ticks is longer than the longest cheer of just under 3 s, so a correct
    // cheer ends before the count runs out.
    const int frames = world.tickUntil([&] { return dude->currentState() != Dude::STATE_CHEERING; }, 300);
    EXPECT_NEAR(frames * DT, cheerTime, 2 * DT);
    EXPECT_EQ(dude->currentState(), Dude::STATE_RUNNING);
    EXPECT_EQ(dude->rotation(), 0);
    EXPECT_FALSE(dude->dead());
}

TEST(DudeDeaths, ByEachCauseACryAFadeAndRemovalAtThreeSecondsWithoutPoints) {
    struct Row {
        const char* cause;
        std::function<void(TownWorld&, Dude&)> kill;
        bool dies;
        bool panics;
    };
    const std::vector<Row> table = {
        {"a robot's touch",
         [](TownWorld&, Dude& d) { Thing::create<game::Piece>("robot", at(d.x(), d.y())); }, true, false},
        {"a shot of 1", [](TownWorld&, Dude& d) { TownWorld::shot(d.x(), d.y(), false, 1); }, true, true},
        {"a player's shot of 2", [](TownWorld&, Dude& d) { TownWorld::shot(d.x(), d.y(), true, 2); }, true,
         true},
        {"a shot of 0", [](TownWorld&, Dude& d) { TownWorld::shot(d.x(), d.y(), true, 0); }, false, true},
        {"die()", [](TownWorld&, Dude& d) { d.die(true); }, true, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.cause);
        // Each cause gets its own world, because the cries and scores checked below are totals for
        // the whole world.
        TownWorld world;
        auto dude = Thing::create<Dude>(80, 100);
        dude->idle();
        world.tick();
        row.kill(world, *dude);
        world.tickFor(3);
        EXPECT_EQ(dude->dead(), row.dies);
        // Taken by the shot of 0, which frightens without killing. The 300 ticks show that panic
        // does not run out the way a cheer does.
        if (!row.dies) {
            EXPECT_EQ(dude->currentState(), Dude::STATE_PANIC);
            world.tickFor(300);
            EXPECT_EQ(dude->currentState(), Dude::STATE_PANIC) << "for good";
            EXPECT_FALSE(dude->dead());
            continue;
        }
        EXPECT_EQ(deathCries(world), 1);
        EXPECT_FALSE(dude->isActive()) << "meets nothing more";
        EXPECT_FALSE(dude->shadow());
        // Dead, it ignores hits, states and further deaths.
        dude->die(true);
        dude->walk(0);
        EXPECT_FALSE(dude->hit(1));
        EXPECT_EQ(deathCries(world), 1);
        EXPECT_EQ(dude->currentView(), dude->numViews() - 1) << "the death clip";
        world.tickUntil([&] { return dude->shownView()->alpha() <= 0; }, 400);
        // deadTime counts down from 3 at the death: after 2 s of fading it stands at 1, and the
        // dude stays on, unseen, until it reaches 0.
        EXPECT_NEAR(dude->deadTime(), 1, 0.1) << "invisible 2 s after its death";
        world.tickUntil([&] { return dude->killed(); }, 200);
        EXPECT_NEAR(dude->deadTime(), 0, DT);
        // Holds for die(true) as well, although the same call on a Turret pays points.
        EXPECT_TRUE(world.scores.empty());
    }
}

TEST(Spectators, TheyWalkInLookOnCheerAtEverySignalAndRunBackAtTheOther) {
    TownWorld world;
    // The fan starts above the screen at y = -10 and walks 30 px down, so it should stop near y =
    // 20. The other spectator is given no distance.
    auto fan = Thing::create<ObservingDude>(ObservingDude::Settings{
        .x = 80, .y = -10, .distanceWalking = 30, .look = ObservingDude::Look::Plain});
    auto still = Thing::create<ObservingDude>(ObservingDude::Settings{.x = 40, .y = 200, .direction = 90});
    world.tick();
    EXPECT_FALSE(fan->isActive()) << "spectators meet nothing";
    EXPECT_EQ(still->currentState(), Dude::STATE_IDLE) << "no walk: it stops at its first step";
    world.tickUntil([&] { return !fan->walking(); }, 1000);
    EXPECT_EQ(fan->currentState(), Dude::STATE_IDLE);
    // The stop is noticed on a tick, so the fan may be off by up to one step of walkSpeed * DT.
    EXPECT_NEAR(fan->y(), 20, fan->walkSpeed * DT + 1e-9) << "walked its 30 px straight down";
    EXPECT_NEAR(fan->x(), 80, 1e-9);
    world.tickFor(200);
    EXPECT_LE(std::abs(fan->rotation()), ObservingDude::LOOK_ABOUT) << "looks about its heading";
    // The signals are reached through the class and not through a spectator, so one dispatch
    // speaks to all that are subscribed.
    ObservingDude::cheeringSignal().dispatch();
    EXPECT_EQ(fan->currentState(), Dude::STATE_CHEERING);
    world.tickFor(65);
    EXPECT_EQ(fan->currentState(), Dude::STATE_IDLE) << "a spectator cheers for 1 s";
    // The fan walked in with heading 0, so the way back is 180, at a run.
    ObservingDude::runAwaySignal().dispatch();
    EXPECT_EQ(fan->currentState(), Dude::STATE_RUNNING);
    EXPECT_EQ(fan->rotation(), 180) << "back the way it came";
    world.tickUntil([&] { return fan->killed(); }, 400);
    EXPECT_TRUE(fan->killed()) << "gone after its walking distance";
    EXPECT_FALSE(fan->dead()) << "without dying";
    EXPECT_EQ(deathCries(world), 0);
    world.tick();
    EXPECT_TRUE(still->killed()) << "every spectator runs";
    // The signals belong to no single world, so a listener left behind here would still be called
    // by a dispatch in a later test.
    EXPECT_EQ(ObservingDude::cheeringSignal().numListeners(), 0u) << "the gone ones unsubscribed";
    EXPECT_EQ(ObservingDude::runAwaySignal().numListeners(), 0u);
}

TEST(Spectators, OneMadeAndKilledAtOnceFadesLikeAnyTownsperson) {
    TownWorld world;
    auto carrier = Thing::create<ObservingDude>(ObservingDude::Settings{.x = 80, .y = 100});
    // Killed before its first tick, so it never took a step as a spectator. The cry is expected
    // even though the argument is false.
    carrier->die(false);
    world.tickFor(2);
    EXPECT_TRUE(carrier->dead());
    EXPECT_EQ(deathCries(world), 1);
    world.tickUntil([&] { return carrier->killed(); }, 300);
    EXPECT_TRUE(carrier->killed());
    // No tick passed before the death, so the world's whole tick count is the time since then: the
    // usual 3 s.
    EXPECT_NEAR(world.ticks * DT, 3, 0.1);
}

}  // namespace
