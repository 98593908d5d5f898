// The phase helper of machines: entry and exit actions at the change points, the time in phase, one-shot and
// periodic timers on the owner's clock, phase-bound timers, and timers going with their owner.
#include "engine/anim/Phases.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class Phase { Resting, Charging, Firing };
using Phases = eng::Phases<Phase>;

constexpr double DT = 0.25;

const char* nameOf(Phase p) {
    switch (p) {
        case Phase::Resting:
            return "Resting";
        case Phase::Charging:
            return "Charging";
        case Phase::Firing:
            return "Firing";
    }
    return "?";
}

/// A machine resting 1 s, charging 0.5 s, firing 0.75 s, over and over; it writes what happens to a log.
struct Machine {
    Machine() {
        for (Phase p : {Phase::Resting, Phase::Charging, Phase::Firing}) {
            phases.onEnter(p, [this, p] { log.push_back(std::string("enter ") + nameOf(p)); });
            phases.onExit(p, [this, p] { log.push_back(std::string("exit ") + nameOf(p)); });
        }
    }
    void update(double dt) {
        phases.update(dt, [&](Phase p) {
            seen.push_back(p);
            const double t = phases.timeInPhase();
            switch (p) {
                case Phase::Resting:
                    if (t >= 1) phases.go(Phase::Charging);
                    break;
                case Phase::Charging:
                    if (t >= 0.5) phases.go(Phase::Firing);
                    break;
                case Phase::Firing:
                    if (t >= 0.75) phases.go(Phase::Resting);
                    break;
            }
            // Asked inside the step, the change waits for the step's end.
            stepSawItsOwnPhase = stepSawItsOwnPhase && phases.current() == p;
        });
    }
    Phases phases{Phase::Resting};
    std::vector<std::string> log;
    std::vector<Phase> seen;
    bool stepSawItsOwnPhase = true;
};

TEST(Phases, ACycleAsATableOfFramesPhasesTimesAndActions) {
    Machine m;
    struct Row {
        int frame;  // after this many updates of DT
        Phase phase;
        double timeInPhase;
        std::vector<std::string> log;  // actions run at that frame
    };
    const std::vector<Row> rows = {
        {1, Phase::Resting, 0.25, {}},
        {4, Phase::Charging, 0, {"exit Resting", "enter Charging"}},
        {5, Phase::Charging, 0.25, {}},
        {6, Phase::Firing, 0, {"exit Charging", "enter Firing"}},
        {9, Phase::Resting, 0, {"exit Firing", "enter Resting"}},
        {10, Phase::Resting, 0.25, {}},
    };
    int frame = 0;
    for (const auto& row : rows) {
        while (frame < row.frame) {
            m.log.clear();
            m.update(DT);
            ++frame;
        }
        EXPECT_EQ(m.phases.current(), row.phase) << frame;
        EXPECT_DOUBLE_EQ(m.phases.timeInPhase(), row.timeInPhase) << frame;
        EXPECT_EQ(m.log, row.log) << frame;
    }
    EXPECT_TRUE(m.stepSawItsOwnPhase);
    EXPECT_EQ(m.phases.previous(), Phase::Firing);
    EXPECT_FALSE(m.phases.pending().has_value());
}

TEST(Phases, StartsWithoutItsEntryActionUnlessAskedAndAnOutsideChangeWaitsForTheNextUpdate) {
    Machine m;
    EXPECT_TRUE(m.log.empty()) << "the first phase is not entered by the constructor";
    m.phases.go(Phase::Resting);  // re-entering the first phase runs its actions
    EXPECT_TRUE(m.log.empty()) << "nothing is applied inside go";
    m.update(DT);
    EXPECT_EQ(m.log, (std::vector<std::string>{"exit Resting", "enter Resting"}));

    m.log.clear();
    m.phases.go(Phase::Firing);  // from outside, between two updates
    EXPECT_EQ(m.phases.current(), Phase::Resting);
    EXPECT_EQ(m.phases.pending(), Phase::Firing);
    m.update(DT);
    EXPECT_EQ(m.seen.back(), Phase::Firing) << "applied before the step of that update";
    EXPECT_DOUBLE_EQ(m.phases.timeInPhase(), DT);
    EXPECT_EQ(m.log, (std::vector<std::string>{"exit Resting", "enter Firing"}));
}

TEST(Phases, TheLastChangeAskedWinsAndEntryActionsChainInOnePoint) {
    Phases p{Phase::Resting};
    std::vector<Phase> entered;
    p.onEnter(Phase::Charging, [&] {
        entered.push_back(Phase::Charging);
        p.go(Phase::Firing);  // an entry action may pass straight on
    });
    p.onEnter(Phase::Firing, [&] { entered.push_back(Phase::Firing); });
    p.update(DT, [&](Phase) {
        p.go(Phase::Firing);
        p.go(Phase::Charging);
    });
    EXPECT_EQ(entered, (std::vector<Phase>{Phase::Charging, Phase::Firing}));
    EXPECT_EQ(p.current(), Phase::Firing);
    EXPECT_EQ(p.previous(), Phase::Charging);

    // Entry actions that keep asking each other: a loop, told rather than hung.
    p.onEnter(Phase::Resting, [&] { p.go(Phase::Charging); });
    p.onEnter(Phase::Firing, [&] { p.go(Phase::Resting); });
    p.go(Phase::Resting);
    EXPECT_THROW(p.update(DT), std::logic_error);
}

TEST(Phases, OneShotAndPeriodicTimersFireOnTheOwnersClock) {
    Phases p{Phase::Resting};
    std::vector<std::string> fired;
    p.after(0.5, [&] { fired.push_back("once"); });
    const auto tick = p.every(0.25, [&] { fired.push_back("tick"); });
    p.update(DT);
    EXPECT_EQ(fired, (std::vector<std::string>{"tick"}));
    p.update(0);  // a paused owner: no time, nothing due
    EXPECT_EQ(fired.size(), 1u);
    p.update(DT);
    EXPECT_EQ(fired, (std::vector<std::string>{"tick", "once", "tick"}));
    p.update(1.0);  // a long frame: every period that fell due
    EXPECT_EQ(fired.size(), 7u);
    p.cancel(tick);
    p.update(DT);
    EXPECT_EQ(fired.size(), 7u) << "cancelled";
    EXPECT_EQ(p.timerCount(), 0u) << "the one-shot is gone once fired";
    EXPECT_THROW(p.every(0, [] {}), std::invalid_argument);
}

TEST(Phases, PhaseTimersEndWithTheirPhaseAndOwnerTimersOutliveIt) {
    Phases p{Phase::Resting};
    int phaseShots = 0, ownerShots = 0;
    p.onEnter(Phase::Charging, [&] { p.everyInPhase(0.25, [&] { ++phaseShots; }); });
    p.every(0.25, [&] { ++ownerShots; });
    p.go(Phase::Charging);
    p.update(DT);  // entered at the start of this update: its timer runs with it
    p.update(DT);
    EXPECT_EQ(phaseShots, 2);
    p.afterInPhase(10, [&] { ++phaseShots; });
    p.update(DT, [&](Phase) { p.go(Phase::Firing); });
    EXPECT_EQ(phaseShots, 3) << "due in the frame the phase was left: it still fires";
    EXPECT_EQ(p.timerCount(), 1u) << "only the owner's timer is left";
    p.update(DT);
    EXPECT_EQ(phaseShots, 3);
    EXPECT_EQ(ownerShots, 4);
}

TEST(Phases, ATimerSetByATimerWaitsForTheNextUpdateAndOneMayChangeThePhase) {
    Phases p{Phase::Resting};
    std::vector<Phase> stepped;
    p.after(DT, [&] {
        p.after(0, [&] { p.go(Phase::Firing); });
        p.go(Phase::Charging);
    });
    p.update(DT, [&](Phase ph) { stepped.push_back(ph); });
    EXPECT_EQ(stepped.back(), Phase::Resting) << "a timer's change waits for the step's end";
    EXPECT_EQ(p.current(), Phase::Charging);
    p.update(DT, [&](Phase ph) { stepped.push_back(ph); });
    EXPECT_EQ(p.current(), Phase::Firing);
}

TEST(Phases, TimersGoWithTheirOwner) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    {
        Machine owner;
        owner.phases.every(0.25, [held] { ++*held; });
        owner.phases.afterInPhase(5, [held] { ++*held; });
        held.reset();
        owner.update(DT);
        EXPECT_EQ(*watch.lock(), 1);
    }
    EXPECT_TRUE(watch.expired()) << "the owner's timers and what they hold went with it";
}

}  // namespace
