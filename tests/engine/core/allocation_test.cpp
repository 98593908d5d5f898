#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BlockRecycler.hpp"
#include "engine/core/Name.hpp"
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

// Records carry picture names longer than a short string and are copied at every draw: a kept name copies,
// compares and converts without allocating, and equal names are one copy however they were spelled out.
TEST(NameAllocation, KeptNamesCopyAndCompareWithoutAllocating) {
    struct Record {
        std::optional<eng::Name> picture;
    };
    Record first;
    first.picture = "img_name_of_a_picture_of_a_long_name";
    const std::string spelled = "img_name_of_a_picture_of_a_long_name";
    counting = true;
    allocations = 0;
    int wrong = 0;
    for (int i = 0; i < 100; ++i) {
        const Record copy = first;
        const eng::Name again(spelled);
        const std::string& text = *copy.picture;
        const std::string_view view = *copy.picture;
        if (!(*copy.picture == again) || !(again == "img_name_of_a_picture_of_a_long_name") ||
            &text != &again.str() || view != spelled || copy.picture->empty())
            ++wrong;
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(eng::Name().empty());
    EXPECT_FALSE(eng::Name("img_a") == eng::Name("img_b"));
}

// A block given back is taken again for a request of its size class; a large one is never kept.
TEST(BlockRecycler, TakesBlocksGivenBackAgainForTheirSizeClass) {
    if (!eng::BlockRecycler::kRecycles) GTEST_SKIP() << "sanitizer builds keep no blocks";
    void* a = eng::BlockRecycler::take(40);
    const std::size_t ready = eng::BlockRecycler::kept(40);
    eng::BlockRecycler::give(a, 40);
    EXPECT_EQ(eng::BlockRecycler::kept(40), ready + 1);
    EXPECT_EQ(eng::BlockRecycler::kept(48), ready + 1);  // one class of 16 bytes
    void* b = eng::BlockRecycler::take(33);
    EXPECT_EQ(b, a);
    static_cast<char*>(b)[47] = 1;  // the class's whole size is usable
    eng::BlockRecycler::give(b, 33);

    void* big = eng::BlockRecycler::take(eng::BlockRecycler::kLargestKept + 1);
    eng::BlockRecycler::give(big, eng::BlockRecycler::kLargestKept + 1);
    EXPECT_EQ(eng::BlockRecycler::kept(eng::BlockRecycler::kLargestKept + 1), 0u);
}

// A population growing to new highs cuts slabs as large as all before them: a few allocations for thousands
// of blocks, none once they are back, and every block apart from the others.
TEST(BlockRecycler, GrowsBySlabsOfDoublingSizeAndKeepsEveryBlockGivenBack) {
    if (!eng::BlockRecycler::kRecycles) GTEST_SKIP() << "sanitizer builds keep no blocks";
    constexpr std::size_t kBytes = eng::BlockRecycler::kLargestKept;  // 8 to a first slab
    constexpr int kBlocks = 5000;
    std::vector<char*> blocks;
    blocks.reserve(kBlocks);
    counting = true;
    allocations = 0;
    for (int i = 0; i < kBlocks; ++i) blocks.push_back(static_cast<char*>(eng::BlockRecycler::take(kBytes)));
    counting = false;
    EXPECT_LE(allocations, 11);  // slabs of 8, 8, 16 ... 4096 blocks
    for (int i = 0; i < kBlocks; ++i) blocks[static_cast<std::size_t>(i)][0] = static_cast<char>(i);
    for (int i = 0; i < kBlocks; ++i) blocks[static_cast<std::size_t>(i)][kBytes - 1] = static_cast<char>(i);
    std::vector<char*> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i] - sorted[i - 1], kBytes);
    for (int i = 0; i < kBlocks; ++i) EXPECT_EQ(blocks[static_cast<std::size_t>(i)][0], static_cast<char>(i));

    counting = true;
    allocations = 0;
    for (char* p : blocks) eng::BlockRecycler::give(p, kBytes);
    EXPECT_GE(eng::BlockRecycler::kept(kBytes), static_cast<std::size_t>(kBlocks));
    for (auto& p : blocks) p = static_cast<char*>(eng::BlockRecycler::take(kBytes));
    for (char* p : blocks) eng::BlockRecycler::give(p, kBytes);
    counting = false;
    EXPECT_EQ(allocations, 0);
}

}  // namespace
