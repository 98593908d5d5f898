/*
 * Pins down the rules by which a Clock runs its members: their order, what happens when callbacks
 * add, remove, purge or throw during an advance, and who keeps a member alive. The tests put
 * tweens, delayed calls and counters on a clock, advance it by hand, and compare what was logged
 * or counted. Time moves only through advanceTime, so a test decides exactly what is due in a
 * given advance.
 */
#include "engine/anim/Clock.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/DelayedCall.hpp"
#include "engine/anim/Tween.hpp"

namespace {

using eng::Animatable;
using eng::Clock;
using eng::DelayedCall;
using eng::Tween;

// A power of two, so repeated sums of it carry no rounding error and due times can be reasoned
// about exactly.
constexpr double kDt = 1.0 / 64.0;

// Counts its advances and the time it was given.
class Counter final : public Animatable {
  public:
    void advanceTime(double dt) override {
        ++advances;
        time += dt;
    }
    int advances = 0;
    double time = 0;
};

// A clock and the order in which its members acted.
struct ClockTest : ::testing::Test {
    Clock clock;
    std::vector<std::string> log;
    // The callback carries its own copy of the text but writes through the fixture, so it must not
    // run after the fixture is gone.
    Tween::Callback note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    // The tween moves no property; it logs its name at each update. The key serves as an identity
    // for finding and removing tweens. Callers may drop the returned pointer, since the clock
    // keeps the tween running.
    std::shared_ptr<Tween> namedTween(const void* key, const std::string& name, double duration = 1.0) {
        auto t = clock.tween(key, duration);
        t->setOnUpdate(note(name));
        return t;
    }
};

TEST_F(ClockTest, CallsAndTweensDueInOneAdvanceRunInInsertionOrder) {
    int key = 0;
    clock.delayedCall(0.8, note("call A"));
    clock.tween(&key, 0.8)->setOnComplete(note("tween B"));
    clock.delayedCall(0.8, note("call C"));
    // No duration after a delay of 0.8 falls due at the same moment as the other three.
    clock.tween(&key, 0.0)->setDelay(0.8).setOnComplete(note("tween D"));
    for (int i = 0; i < 51; ++i) clock.advanceTime(kDt);  // 0.796875 s: nothing is due yet
    EXPECT_TRUE(log.empty());
    // The 52nd step reaches 0.8125 and passes 0.8, so all four are due at once. Calls and tweens
    // share one order instead of running kind by kind.
    clock.advanceTime(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"call A", "tween B", "call C", "tween D"}));
    EXPECT_TRUE(clock.empty());
}

TEST_F(ClockTest, MembersAddedDuringAnAdvanceFirstRunAtTheNext) {
    auto counter = std::make_shared<Counter>();
    // The added call and tween are due immediately, so only the rule about additions can hold them
    // back until the next advance.
    clock.delayedCall(0.0, [&] {
        log.push_back("adder");
        clock.delayedCall(0.0, note("added call"));
        clock.tween(nullptr, 0.0)->setOnComplete(note("added tween"));
        clock.add(counter);
    });
    clock.advanceTime(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
    EXPECT_EQ(counter->advances, 0);
    clock.advanceTime(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "added call", "added tween"}));
    EXPECT_EQ(counter->advances, 1);
}

TEST_F(ClockTest, RemovalDuringAnAdvanceSkipsSafely) {
    int key = 0;
    auto earlier = namedTween(&key, "earlier");
    auto self = namedTween(&key, "self", 0.0);  // would complete in this very advance
    auto later = namedTween(&key, "later");
    // The callback removes a member that has already run, itself, and one still to come. The
    // earlier tween keeps its one log entry, the later one never gets any, and a second removal of
    // the same tween reports false.
    self->setOnUpdate([&] {
        log.push_back("self");
        EXPECT_TRUE(clock.remove(self.get()));
        EXPECT_TRUE(clock.remove(later.get()));
        EXPECT_TRUE(clock.remove(earlier.get()));
        EXPECT_FALSE(clock.remove(earlier.get()));
    });
    self->setOnComplete(note("self complete"));
    clock.advanceTime(kDt);
    // A second advance shows that none of the removed tweens comes back.
    clock.advanceTime(kDt);
    EXPECT_EQ(log,
              (std::vector<std::string>{"earlier", "self"}));  // removal stops a tween without completing
    EXPECT_FALSE(self->isComplete());
    EXPECT_TRUE(clock.empty());
}

TEST_F(ClockTest, RemovingAllTweensOfATargetFromItsOwnCallback) {
    int target = 0;
    int other = 0;
    auto first = namedTween(&target, "first", 0.0);
    // Removing by target takes out the running tween as well as "second", so "first complete" must
    // not follow even though its duration is zero. The delayed call and the tween of the other key
    // are untouched.
    first->setOnUpdate([&] {
        log.push_back("first");
        clock.removeTweens(&target);
    });
    first->setOnComplete(note("first complete"));
    namedTween(&target, "second");
    auto call = clock.delayedCall(0.0, note("call"));
    namedTween(&other, "other");
    EXPECT_TRUE(clock.containsTweens(&target));
    clock.advanceTime(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "call", "other"}));
    EXPECT_FALSE(clock.containsTweens(&target));
    EXPECT_TRUE(clock.containsTweens(&other));
    EXPECT_FALSE(clock.containsTweens(nullptr));  // delayed calls have no target
    // Just "other" is left: two tweens were removed and the call has run its single time.
    EXPECT_EQ(clock.size(), 1u);
}

TEST_F(ClockTest, PurgeDuringAnAdvanceKeepsTheClockUsable) {
    auto counter = std::make_shared<Counter>();
    // The purge drops the counter and the "purged" call before their turn in this same advance.
    // The call added after the purge, from the same callback, survives and runs at the next
    // advance.
    clock.delayedCall(0.0, [&] {
        log.push_back("purger");
        clock.purge();
        clock.delayedCall(0.0, note("after purge"));
    });
    clock.add(counter);
    clock.delayedCall(0.0, note("purged"));
    clock.advanceTime(kDt);
    EXPECT_EQ(counter->advances, 0);
    EXPECT_FALSE(clock.contains(counter.get()));
    clock.advanceTime(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"purger", "after purge"}));
    // Purging drops members but does not set the clock's time back.
    EXPECT_DOUBLE_EQ(clock.elapsed(), 2 * kDt);
}

TEST_F(ClockTest, WeakMembersExpireAndAdoptedOnesAreKept) {
    auto weak = std::make_shared<Counter>();
    auto owned = std::make_shared<Counter>();
    Counter* ownedRaw = owned.get();
    clock.add(weak);
    clock.add(weak);  // once only
    // The pointer is moved in, so the test no longer owns the counter. ownedRaw may be read only
    // while the clock still holds it.
    clock.adopt(std::move(owned));
    clock.advanceTime(kDt);
    EXPECT_EQ(weak->advances, 1);
    // This was the last owner, as add does not keep a member alive. The next advance passes over
    // the expired entry, leaving a size of 1.
    weak.reset();
    clock.advanceTime(kDt);
    EXPECT_EQ(ownedRaw->advances, 2);
    EXPECT_EQ(clock.size(), 1u);
    EXPECT_TRUE(clock.remove(ownedRaw));
    EXPECT_TRUE(clock.empty());
    // A clock that held itself would advance itself without end, so it is refused. The empty
    // deleter keeps the temporary pointer from deleting the fixture's clock.
    EXPECT_THROW(clock.add(std::shared_ptr<Animatable>(&clock, [](Animatable*) {})), std::invalid_argument);
}

TEST_F(ClockTest, GuardedMembersStopOnceTheGuardIsGone) {
    auto target = std::make_shared<double>(0.0);
    auto guard = std::make_shared<int>(0);
    auto t = clock.tween(target, 1.0);
    // The setter writes through a raw pointer, so the tween has to stop when the target goes, or
    // it would write to freed memory.
    t->to([raw = target.get()](double v) { *raw = v; }, [] { return 0.0; }, 1.0);
    auto call = clock.delayedCall(0.5, note("guarded call"));
    call->bindTo(guard);
    clock.delayedCall(0.5, note("free call"));
    EXPECT_TRUE(clock.containsTweens(target.get()));
    clock.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(*target, 0.25);
    // Kept as an address to look up later; it must not be read through once the target is reset.
    const double* gone = target.get();
    target.reset();
    guard.reset();
    // The time reaches 0.75, past the 0.5 of both calls, yet the one bound to the guard stays
    // silent.
    clock.advanceTime(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"free call"}));
    // A tween whose target has gone counts as finished, but not as complete, because it never
    // reached its end.
    EXPECT_TRUE(t->isFinished());
    EXPECT_FALSE(t->isComplete());
    EXPECT_FALSE(clock.containsTweens(gone));
    EXPECT_TRUE(clock.empty());
}

TEST_F(ClockTest, ChildClocksAdvanceWithTheParentAndPurgeAlone) {
    auto child = std::make_shared<Clock>();
    auto inChild = std::make_shared<Counter>();
    auto inParent = std::make_shared<Counter>();
    child->add(inChild);
    clock.add(child);
    clock.add(inParent);
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(inChild->time, 0.5);
    EXPECT_DOUBLE_EQ(child->elapsed(), 0.5);
    // The child loses its own member but stays on the parent, so inChild stops at 0.5 while
    // inParent goes on to 1.0.
    child->purge();
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(inChild->time, 0.5);
    EXPECT_DOUBLE_EQ(inParent->time, 1.0);
    EXPECT_TRUE(clock.contains(child.get()));
    child->add(inChild);
    clock.purge();  // detaches the child, which keeps its own members
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(inChild->time, 0.5);
    EXPECT_TRUE(child->contains(inChild.get()));
}

TEST_F(ClockTest, AMemberOnTwoClocksIsFoundAndDroppedByBoth) {
    Clock second;
    auto t = std::make_shared<Tween>(nullptr, 1.0);
    clock.add(t);
    second.add(t);
    EXPECT_TRUE(clock.contains(t.get()));
    EXPECT_TRUE(second.contains(t.get()));
    EXPECT_TRUE(clock.remove(t.get()));
    EXPECT_FALSE(clock.contains(t.get()));
    EXPECT_TRUE(second.contains(t.get()));  // known to the second clock by search only
    clock.add(t);
    // Both clocks drive the same tween, so two halves add up to its full duration of 1.0.
    clock.advanceTime(0.5);
    second.advanceTime(0.5);
    EXPECT_TRUE(t->isComplete());
    // The tween completed under the second clock, yet the first is empty too without another
    // advance of its own.
    EXPECT_TRUE(clock.empty());
    EXPECT_TRUE(second.empty());
}

TEST_F(ClockTest, DelayedCallsRepeatCatchUpAndCancel) {
    int count = 0;
    auto thrice = clock.delayedCall(
        0.25, [&] { ++count; }, 3);
    // At 0.6 the runs of 0.25 and 0.5 are due. The next advance reaches 1.2 and would cover 0.75
    // and 1.0, but the limit of three ends it after one more.
    clock.advanceTime(0.6);  // two due in one advance
    EXPECT_EQ(count, 2);
    clock.advanceTime(0.6);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(thrice->isComplete());

    int forever = 0;
    auto handle = clock.delayedCall(
        0.0, [&] { ++forever; }, 0);  // once per advance, never in a loop
    clock.advanceTime(1.0);
    clock.advanceTime(1.0);
    EXPECT_EQ(forever, 2);
    handle->cancel();
    clock.advanceTime(1.0);
    EXPECT_EQ(forever, 2);
    EXPECT_TRUE(clock.empty());

    int early = 0;
    clock.delayedCall(-2.0, [&] { ++early; });  // overdue: runs at the next advance, not at once
    EXPECT_EQ(early, 0);
    // An advance of no time runs nothing, not even an overdue call.
    clock.advanceTime(0.0);
    EXPECT_EQ(early, 0);
    clock.advanceTime(kDt);
    EXPECT_EQ(early, 1);

    EXPECT_THROW(DelayedCall(
                     1.0, [] {}, -1),
                 std::invalid_argument);
}

TEST_F(ClockTest, ARepeatingCallThatCancelsItselfStopsAtOnce) {
    // Declared before the call is made, because the callback reaches its own handle through this
    // variable.
    std::shared_ptr<DelayedCall> call;
    int count = 0;
    call = clock.delayedCall(
        0.1,
        [&] {
            if (++count == 2) call->cancel();
        },
        0);
    // About ten runs are due in this one advance, so the cancel in the second must break off the
    // catching up at once.
    clock.advanceTime(1.0);
    EXPECT_EQ(count, 2);
}

TEST_F(ClockTest, AThrowingCallbackLeavesTheClockConsistent) {
    auto counter = std::make_shared<Counter>();
    clock.delayedCall(0.0, [] { throw std::runtime_error("Error: boom"); });
    clock.delayedCall(0.0, note("after"));
    clock.add(counter);
    // The exception leaves advanceTime and cuts that advance short. The counter, placed after the
    // thrower, therefore ends with one advance and not two.
    EXPECT_THROW(clock.advanceTime(kDt), std::runtime_error);
    clock.advanceTime(kDt);  // the thrower is done; the rest goes on
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
    EXPECT_EQ(counter->advances, 1);
    clock.purge();
    EXPECT_TRUE(clock.empty());
}

}  // namespace
