#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/BlockRecycler.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/SignalGuard.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

// Game objects carry several signals that are seldom listened to, and most that are have one listener: made
// and dispatched steadily, neither allocates.
TEST(SignalAllocation, UnheardSignalsAndSteadyDispatchesAllocateNothing) {
    eng::Signal<int> lone;
    eng::Signal<int> pair;
    int sum = 0;
    lone.add([&](int v) { sum += v; });
    pair.add([&](int v) { sum += v; });
    pair.add([&](int v) { sum -= v; });
    pair.dispatch(1);  // the first dispatch of several listeners makes its list

    counting = true;
    allocations = 0;
    {
        auto probe = std::make_unique<int>(1);  // the counter itself works
        EXPECT_EQ(allocations, 1);
    }
    allocations = 0;
    for (int i = 0; i < 100; ++i) {
        eng::Signal<double> unheard;
        unheard.dispatch(1.0);
    }
    for (int i = 0; i < 100; ++i) {
        lone.dispatch(2);
        pair.dispatch(3);
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(sum, 200);
}

// Objects come and go with their listeners: once the first ones gave their memory back, a signal made,
// listened to, dispatched and dropped allocates nothing.
TEST(SignalAllocation, SignalsMadeAndDroppedWithTheirListenersAllocateNothing) {
    int heard = 0;
    auto life = [&] {
        eng::Signal<int> signal;
        auto guard = std::make_shared<int>(0);
        signal.add(guard, [&heard](int v) { heard += v; });
        const auto once = signal.addOnce([&heard](int v) { heard -= v; });
        signal.dispatch(2);
        EXPECT_FALSE(signal.has(once));
        signal.dispatch(3);
    };
    life();
    counting = true;
    allocations = 0;
    for (int i = 0; i < 100; ++i) life();
    counting = false;
    EXPECT_EQ(heard, 101 * 3);
    // The guard is the test's own allocation.
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 100);
    }
}

// Every spawned thing holds a guard: once the first guards gave their memory back, one made, bound to,
// released and dropped allocates nothing, and a guard's listeners never outlive it (nor hear a later guard's
// dispatches from the same memory).
TEST(SignalAllocation, GuardsMadeAndDroppedWithTheirOwnersAllocateNothing) {
    eng::Signal<int> signal;
    int heard = 0;
    auto life = [&] {
        eng::SignalGuard guard;
        signal.add(guard, [&heard](int v) { heard += v; });
        signal.dispatch(1);
        guard.release();
        signal.dispatch(10);
        signal.add(guard, [&heard](int v) { heard += v; });
        signal.dispatch(100);
    };
    for (int i = 0; i < 4; ++i) life();
    signal.dispatch(1000);
    counting = true;
    allocations = 0;
    for (int i = 0; i < 100; ++i) life();
    counting = false;
    signal.dispatch(1000);
    EXPECT_EQ(heard, 104 * 101);
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
}

// A block given back is taken again for a request of its size class; a large one is never kept, nor more
// than the cap of one size.
TEST(BlockRecycler, KeepsSmallBlocksPerSizeUpToItsCap) {
    if (!eng::BlockRecycler::kRecycles) GTEST_SKIP() << "sanitizer builds keep no blocks";
    const std::size_t before = eng::BlockRecycler::kept(40);
    void* a = eng::BlockRecycler::take(40);
    eng::BlockRecycler::give(a, 40);
    EXPECT_EQ(eng::BlockRecycler::kept(40), before + 1);
    EXPECT_EQ(eng::BlockRecycler::kept(48), before + 1);  // one class of 16 bytes
    void* b = eng::BlockRecycler::take(33);
    EXPECT_EQ(b, a);
    static_cast<char*>(b)[47] = 1;  // the class's whole size is usable
    eng::BlockRecycler::give(b, 33);

    void* big = eng::BlockRecycler::take(eng::BlockRecycler::kLargestKept + 1);
    eng::BlockRecycler::give(big, eng::BlockRecycler::kLargestKept + 1);
    EXPECT_EQ(eng::BlockRecycler::kept(eng::BlockRecycler::kLargestKept + 1), 0u);

    std::vector<void*> many;
    for (std::size_t i = 0; i < eng::BlockRecycler::kMaxKept + 10; ++i)
        many.push_back(eng::BlockRecycler::take(200));
    for (void* p : many) eng::BlockRecycler::give(p, 200);
    EXPECT_EQ(eng::BlockRecycler::kept(200), eng::BlockRecycler::kMaxKept);
}

}  // namespace
