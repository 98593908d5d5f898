/*
 * Drives tweens through exact time steps, mostly by a clock and sometimes by hand, and compares
 * the values set and the order of callbacks with worked results. A small probe stands for the
 * animated property: its setter and its notes append to one log, so a single comparison covers
 * both values and order. The tests cover delays, repeats, re-arming from a callback, zero length,
 * early completion, cancelling, colours and lifetime. Steps are mostly binary fractions, which
 * keeps the sums exact.
 */
#include "engine/anim/Tween.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Clock.hpp"

namespace {

using eng::Clock;
using eng::Ease;
using eng::Tween;

// 1/64 is exact in binary, so 64 steps add up to one second without rounding drift.
constexpr double kDt = 1.0 / 64.0;

// A property and the calls made on it, in order.
struct Probe {
    double value = 0;
    std::vector<std::string> log;
    // The closures capture this, so a Probe must stay in place and outlive the calls of any tween
    // using it. std::to_string writes six decimals, hence entries such as "set 2.000000".
    Tween::Setter setter() {
        return [this](double v) {
            value = v;
            log.push_back("set " + std::to_string(v));
        };
    }
    Tween::Getter getter() {
        return [this] { return value; };
    }
    // The text is captured by value, so the callback does not depend on the caller's string.
    Tween::Callback note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST(Tween, CallbacksRunInOrderAndTheStartIsReadAfterTheDelay) {
    Clock clock;
    Probe p;
    auto t = clock.tween(&p, 1.0);
    t->to(p.setter(), p.getter(), 10.0).setDelay(0.5);
    t->setOnStart(p.note("start")).setOnUpdate(p.note("update")).setOnComplete(p.note("complete"));
    clock.advanceTime(0.25);
    EXPECT_TRUE(p.log.empty());
    // Time counts up from minus the delay: -0.5 + 0.25 = -0.25.
    EXPECT_DOUBLE_EQ(t->currentTime(), -0.25);
    p.value = 2.0;  // moved during the delay: the tween starts from here
    // This step reaches time 0 exactly, which starts the tween and sets the start value 2. The
    // next one is half way: 2 + (10 - 2) * 0.5 = 6.
    clock.advanceTime(0.25);
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(t->ratio(), 0.5);
    clock.advanceTime(0.75);  // overshoots the end: clamped
    EXPECT_EQ(p.log, (std::vector<std::string>{"start", "set 2.000000", "update", "set 6.000000", "update",
                                               "set 10.000000", "update", "complete"}));
    EXPECT_TRUE(t->isComplete());
    EXPECT_FALSE(clock.contains(t.get()));
    // A finished tween has left the clock, so more time must add nothing to the eight entries.
    clock.advanceTime(1.0);
    EXPECT_EQ(p.log.size(), 8u);
}

TEST(Tween, RepeatsWithReverseCarryLeftoverTimeIntoTheNextRun) {
    Clock clock;
    Probe p;
    auto t = clock.tween(&p, 1.0);
    t->fromTo(p.setter(), 0.0, 4.0).setRepeatCount(2).setReverse(true);
    t->setOnRepeat(p.note("repeat")).setOnComplete(p.note("complete"));
    clock.advanceTime(0.75);
    clock.advanceTime(0.75);  // ends run 0 at 4, then 0.5 into the backward run
    // Cycles count from 0, so 1 is the second, backward run.
    EXPECT_EQ(t->currentCycle(), 1);
    clock.advanceTime(1.0);
    // The first run's end value is set before "repeat" is noted. The last run ends with "complete"
    // and no further "repeat".
    EXPECT_EQ(p.log, (std::vector<std::string>{"set 3.000000", "set 4.000000", "repeat", "set 2.000000",
                                               "set 0.000000", "complete"}));
}

TEST(Tween, RepeatDelayWaitsBetweenRunsAndForeverNeverCompletes) {
    Clock clock;
    Probe p;
    auto t = clock.tween(&p, 0.5);
    // A repeat count of 0 means no limit, not no runs.
    t->fromTo(p.setter(), 0.0, 1.0).setRepeatCount(0).setRepeatDelay(0.25).setReverse(true);
    int repeats = 0;
    t->setOnRepeat([&] { ++repeats; });
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(p.value, 1.0);
    clock.advanceTime(0.25);  // the repeat delay: nothing moves
    EXPECT_DOUBLE_EQ(p.value, 1.0);
    // Half of the 0.5 s backward run takes the value from 1 to 0.5.
    clock.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(p.value, 0.5);
    // 6400 steps make 100 s. A run plus its delay takes 0.75 s, so about 133 repeats fit, well
    // above the bound below.
    for (int i = 0; i < 64 * 100; ++i) clock.advanceTime(kDt);
    EXPECT_GT(repeats, 100);
    EXPECT_FALSE(t->isComplete());
    EXPECT_TRUE(clock.contains(t.get()));
    t->completeNow();  // a forever tween completes at the end of its current run
    EXPECT_TRUE(t->isComplete());
    EXPECT_FALSE(clock.contains(t.get()));
    // Even cycles run forward and end at 1, odd ones run backward and end at 0.
    EXPECT_DOUBLE_EQ(p.value, t->currentCycle() % 2 == 0 ? 1.0 : 0.0);
}

TEST(Tween, ResetAndReAddFromItsOwnOnCompleteCyclesLegs) {
    // A behaviour that walks a path: each leg re-arms the same tween from its onComplete.
    Clock clock;
    Probe p;
    const std::vector<double> path{10, 20, 5};
    std::size_t leg = 0;
    auto t = std::make_shared<Tween>(&p, 0.5);
    t->to(p.setter(), p.getter(), path[0]);
    // Capturing t by reference keeps the tween from owning itself through its own callback. The
    // clock has already dropped it when this runs, which is what lets the callback add it again.
    t->setOnComplete([&] {
        EXPECT_FALSE(clock.contains(t.get()));
        // After the increment, leg is both the number of finished legs and the index of the next
        // target. At 3 the path is done and the tween stays off the clock.
        if (++leg == path.size()) return;
        // reset keeps the property bound by to(), so index 0 is still valid and just needs a new
        // end value.
        t->reset(0.25, Ease::InOut).setEnd(0, path[leg]);
        clock.add(t);
    });
    clock.add(t);
    clock.advanceTime(0.5);
    EXPECT_EQ(leg, 1u);
    EXPECT_DOUBLE_EQ(p.value, 10.0);
    EXPECT_TRUE(clock.contains(t.get()));
    EXPECT_FALSE(t->isStarted());  // re-added during the advance: first runs at the next
    // Half of the new 0.25 s leg: InOut gives 0.5 there, so 10 + (20 - 10) * 0.5 = 15.
    clock.advanceTime(0.125);
    EXPECT_DOUBLE_EQ(p.value, 15.0);  // started from where the last leg ended
    clock.advanceTime(0.125);
    clock.advanceTime(0.25);
    EXPECT_EQ(leg, 3u);
    EXPECT_DOUBLE_EQ(p.value, 5.0);
    EXPECT_TRUE(clock.empty());
}

TEST(Tween, ZeroLengthAppliesAtTheNextPositiveAdvanceNeverAtOnce) {
    Clock clock;
    Probe p;
    p.value = 3;
    auto t = clock.tween(&p, 0.0);
    t->to(p.setter(), p.getter(), 7.0).setOnStart(p.note("start")).setOnComplete(p.note("complete"));
    EXPECT_DOUBLE_EQ(p.value, 3.0);
    clock.advanceTime(0.0);  // a paused clock
    EXPECT_DOUBLE_EQ(p.value, 3.0);
    EXPECT_FALSE(t->isStarted());
    clock.advanceTime(kDt);
    // A single set, straight to the end value, with no entry for the start value 3.
    EXPECT_EQ(p.log, (std::vector<std::string>{"start", "set 7.000000", "complete"}));
    EXPECT_DOUBLE_EQ(t->progress(), 1.0);
    EXPECT_TRUE(clock.empty());
}

TEST(Tween, OwnerDrivenProgressCompleteNowAndRestart) {
    Probe p;
    p.value = 0.0;
    // With no clock involved, the test itself advances this tween.
    Tween t(nullptr, 1.0, "easeOut");
    t.to(p.setter(), p.getter(), 8.0);
    int completions = 0;
    t.setOnComplete([&] { ++completions; });
    t.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(t.ratio(), 0.5);
    // ratio is the linear share of time, progress the eased one: 1 - 0.5^3 = 0.875, and 8 * 0.875
    // = 7.
    EXPECT_DOUBLE_EQ(t.progress(), 0.875);
    EXPECT_DOUBLE_EQ(p.value, 7.0);
    t.completeNow();
    EXPECT_TRUE(t.isComplete());
    EXPECT_DOUBLE_EQ(p.value, 8.0);
    // Neither call may run onComplete a second time.
    t.completeNow();
    t.advanceTime(1.0);
    EXPECT_EQ(completions, 1);
    t.restart();  // from the current value again
    EXPECT_FALSE(t.isComplete());
    EXPECT_DOUBLE_EQ(t.progress(), 0.0);
    // The restarted run reads 8 as its start and heads for 0: 8 - 8 * 0.875 = 1.
    t.setEnd(0, 0.0).advanceTime(0.5);
    EXPECT_DOUBLE_EQ(p.value, 1.0);
}

TEST(Tween, ExactEndValuesAndBackOvershoot) {
    Probe p;
    Tween t(nullptr, 0.3, Ease::OutBack);
    t.fromTo(p.setter(), 0.1, 0.3).setDelay(0.1);
    // After the 0.1 delay, 0.15 of 0.3 has run. OutBack gives 1.0876975 there, so the value is
    // about 0.1 + 0.2 * 1.0877 = 0.3175.
    t.advanceTime(0.25);
    EXPECT_GT(p.value, 0.3);  // overshoot on the way
    t.advanceTime(0.15);
    EXPECT_EQ(p.value, 0.3);  // not 0.30000000000000004
}

TEST(Tween, ColoursTweenPerChannelWithTheFractionDropped) {
    std::uint32_t colour = 0;
    Tween t(nullptr, 1.0);
    t.colorFromTo([&](std::uint32_t c) { colour = c; }, 0xFF0000, 0x00FF81);
    t.advanceTime(0.5);
    // Each channel is truncated: 127.5 becomes 0x7F, and 0x81 / 2 = 64.5 becomes 0x40.
    EXPECT_EQ(colour, 0x7F7F40u);
    t.advanceTime(0.5);
    EXPECT_EQ(colour, 0x00FF81u);

    std::uint32_t shade = 0x0080FF;
    Tween back(nullptr, 1.0, Ease::InBack);  // -0.0876975 at half way: a channel below 0 clamps
    back.colorTo([&](std::uint32_t c) { shade = c; }, [&] { return shade; }, 0xFFFFFF);
    back.advanceTime(0.5);
    EXPECT_EQ(shade, 0x0074FFu);  // 0 - 22.4 -> 0, 128 - 11.1 -> 116, 255 stays
}

TEST(Tween, LaterTweenOfOnePropertyWinsAndBothRun) {
    Clock clock;
    Probe p;
    int firstUpdates = 0;
    clock.tween(&p, 1.0)->fromTo(p.setter(), 0.0, 100.0).setOnUpdate([&] { ++firstUpdates; });
    clock.tween(&p, 1.0)->fromTo(p.setter(), 0.0, -100.0);
    // Both tweens write in the order they were added, 50 and then -50, so the second value stays.
    clock.advanceTime(0.5);
    EXPECT_EQ(firstUpdates, 1);
    EXPECT_DOUBLE_EQ(p.value, -50.0);
}

TEST(Tween, CancelAndCompleteNowFromCallbacksEndTheRunningAdvance) {
    Clock clock;
    Probe p;
    auto stopped = clock.tween(&p, 1.0);
    stopped->fromTo(p.setter(), 0.0, 1.0).setOnComplete(p.note("stopped complete"));
    auto hurried = clock.tween(&p, 1.0);
    hurried->fromTo(p.setter(), 10.0, 20.0).setOnComplete(p.note("hurried complete"));
    hurried->setOnUpdate([&] {
        p.log.push_back("hurried update");
        if (hurried->ratio() < 1.0) hurried->completeNow();
    });
    clock.advanceTime(0.5);
    stopped->cancel();  // a stop: no completion, and the clock lets it go
    clock.advanceTime(1.0);
    // completeNow inside onUpdate applies the end and completes; onUpdate is not re-entered.
    EXPECT_EQ(p.log, (std::vector<std::string>{"set 0.500000", "set 15.000000", "hurried update",
                                               "set 20.000000", "hurried complete"}));
    // isFinished also covers a cancelled tween, while isComplete needs the end to have been
    // reached.
    EXPECT_TRUE(stopped->isFinished());
    EXPECT_FALSE(stopped->isComplete());
    EXPECT_TRUE(clock.empty());
}

TEST(Tween, OutlivesItsClock) {
    auto t = std::make_shared<Tween>(nullptr, 1.0);
    {
        Clock clock;
        clock.add(t);
        EXPECT_TRUE(t->isScheduled());
    }
    EXPECT_FALSE(t->isScheduled());
    t->cancel();  // must not reach the gone clock
    EXPECT_TRUE(t->isFinished());
}

TEST(Tween, BadSettingsThrow) {
    Tween t(nullptr, 1.0);
    EXPECT_THROW(t.setRepeatCount(-1), std::invalid_argument);
    // No property has been added yet, so index 0 is already out of range.
    EXPECT_THROW(t.setEnd(0, 1.0), std::out_of_range);
}

}  // namespace
