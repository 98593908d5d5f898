/*
 * Checks four small building blocks: signals, random numbers, weak references and the log. The
 * signal tests settle what happens when listeners change a signal during its own dispatch: who is
 * still called, who waits for the next dispatch, and what survives if the signal is destroyed.
 * Their listeners append to a local list or counter, so the expected value shows the order or
 * number of calls. The log's echo switches are global, so that test turns them back on at its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"

namespace {

TEST(Signal, DispatchSkipsListenersRemovedMidDispatchAndDefersNewOnes) {
    eng::Signal<int> signal;
    std::vector<std::string> calls;
    // Captured by reference and filled in below, since the first listener needs the id of one that
    // is added after it.
    eng::Signal<int>::Id second = 0;
    signal.add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        signal.remove(second);
        signal.add([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = signal.add([&](int) { calls.push_back("second"); });
    signal.dispatch(1);
    signal.dispatch(2);
    // The first listener removes the second before its turn, so "second" is missing. Each dispatch
    // adds one more late listener, but the one added during dispatch 2 has to wait, which leaves a
    // single "late 2".
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

TEST(Signal, ListenerMayRemoveItselfOrDestroyTheSignal) {
    auto signal = std::make_unique<eng::Signal<>>();
    int count = 0;
    eng::Signal<>::Id self = 0;
    self = signal->add([&] {
        ++count;
        signal->remove(self);
    });
    signal->add([&] {
        ++count;
        signal.reset();  // the owner dies during the dispatch
    });
    // It still runs after the signal is gone, so a dispatch has to keep its listeners alive by
    // itself and not read them from the signal.
    signal->add([&] { ++count; });  // was present when the dispatch began
    signal->dispatch();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(signal, nullptr);
}

// A listener dispatching the same signal again (twice, so the inner dispatches reuse their lists) leaves the
// outer dispatch its own listeners, those added inside included, called in the next dispatch only.
TEST(Signal, NestedDispatchesKeepTheirOwnListeners) {
    eng::Signal<int> signal;
    std::vector<std::string> calls;
    signal.add([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth == 0) {
            signal.add([&](int d) { calls.push_back("new" + std::to_string(d)); });
            signal.dispatch(1);
            signal.dispatch(2);
        }
    });
    signal.add([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
    signal.dispatch(0);
    // The inner dispatches begin after the new listener was added and so call it, as new1 and
    // new2. The outer one then goes on with b0 and ends without a new0.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b1", "new1", "a2", "b2", "new2", "b0"}));
    calls.clear();
    signal.dispatch(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3", "new3"}));
}

// A lone listener is dispatched without a list of its own: it may still add a listener (called from the next
// dispatch on), dispatch again, remove itself, or destroy the signal.
TEST(Signal, ALoneListenerKeepsTheRulesOfADispatch) {
    auto signal = std::make_unique<eng::Signal<int>>();
    std::vector<std::string> calls;
    eng::Signal<int>::Id lone = 0;
    lone = signal->add([&](int v) {
        calls.push_back("lone" + std::to_string(v));
        // Only 0 adds a listener, so the second dispatch shows exactly one "added1".
        if (v == 0) signal->add([&](int w) { calls.push_back("added" + std::to_string(w)); });
    });
    signal->dispatch(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"lone0"}));
    signal->dispatch(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"lone0", "lone1", "added1"}));

    calls.clear();
    signal->removeAll();
    signal->add([&](int v) {
        calls.push_back("nest" + std::to_string(v));
        if (v == 0) signal->dispatch(1);
    });
    signal->dispatch(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"nest0", "nest1"}));

    signal->removeAll();
    int count = 0;
    lone = signal->add([&](int) {
        ++count;
        signal->remove(lone);
    });
    signal->dispatch(0);
    signal->dispatch(0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(signal->numListeners(), 0u);

    // A one-time listener is taken out before it is called, so it already counts as gone inside
    // its own call.
    signal->addOnce([&](int) { EXPECT_EQ(signal->numListeners(), 0u); });
    signal->dispatch(0);
    signal->add([&](int) { signal.reset(); });
    signal->dispatch(0);
    EXPECT_EQ(signal, nullptr);
}

// A signal nobody ever listened to answers every question and ignores removals.
TEST(Signal, ASignalNeverListenedToIsEmpty) {
    eng::Signal<int> signal;
    EXPECT_EQ(signal.numListeners(), 0u);
    EXPECT_FALSE(signal.has(1));
    EXPECT_FALSE(signal.remove(1));
    signal.removeAll();
    signal.dispatch(3);
    int heard = 0;
    signal.add([&](int v) { heard = v; });
    signal.dispatch(4);
    EXPECT_EQ(heard, 4);
}

TEST(Signal, AddOnceAndGuards) {
    eng::Signal<double> signal;
    int once = 0, guarded = 0;
    signal.addOnce([&](double) { ++once; });
    auto guard = std::make_shared<int>(0);
    signal.add(guard, [&](double) { ++guarded; });
    signal.dispatch(0.5);
    // The signal does not keep the guard alive. Once the last owner lets go, the listener is
    // skipped and also dropped, which brings the count to 0.
    guard.reset();
    signal.dispatch(0.5);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(guarded, 1);
    EXPECT_EQ(signal.numListeners(), 0u);
}

TEST(Random, NeverOneAndSeedable) {
    eng::Random a(7), b(7);
    for (int i = 0; i < 10000; ++i) {
        double x = a.next01();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        // Equal seeds give equal sequences, so both generators must be drawn from equally often; x
        // is kept because another call would move a on.
        ASSERT_EQ(x, b.next01());
    }
    eng::seedRandom(3);
    for (int i = 0; i < 1000; ++i) ASSERT_LT(eng::randomIndex(5), 5u);
    // With nothing to choose from the result is 0, which is no valid index into an empty
    // container; callers have to check for that first.
    EXPECT_EQ(eng::randomIndex(0), 0u);
}

struct Node : eng::RefTarget {
    int value = 4;
};

TEST(Ref, GoneAfterReleaseOrGenerationChange) {
    auto node = std::make_shared<Node>();
    eng::Ref<Node> ref(node);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->value, 4);
    // The node itself lives on: older references turn empty because its generation moved, while
    // one made afterwards is valid.
    node->invalidateRefs();  // back to its pool
    EXPECT_FALSE(ref);
    eng::Ref<Node> fresh(node);
    EXPECT_TRUE(fresh);
    // The converted reference follows the same object, so it goes empty together with fresh when
    // the node is destroyed.
    eng::Ref<eng::RefTarget> base = fresh;
    EXPECT_TRUE(base);
    node.reset();
    EXPECT_FALSE(fresh);
    EXPECT_FALSE(base);
}

TEST(Log, SinksReceiveDebugLinesButNotEngineDiagnostics) {
    std::vector<std::string> lines;
    eng::log::setEcho(false);
    int id = eng::log::addSink([&](std::string_view l) { lines.emplace_back(l); });
    eng::log::debug("WARNING: something");
    eng::log::setEngineEcho(false);
    // The sink is still registered here, so its absence from lines shows that engine messages take
    // a path of their own.
    eng::log::engine("renderer: software");
    eng::log::removeSink(id);
    eng::log::debug("after");
    eng::log::setEcho(true);
    eng::log::setEngineEcho(true);
    EXPECT_EQ(lines, std::vector<std::string>{"WARNING: something"});
}

}  // namespace
