#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Signal.hpp"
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

}  // namespace
