#include <gtest/gtest.h>

#include <memory>

#include "engine/core/BlockRecycler.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/Space.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

constexpr float kDt = 1.0f / 64;
constexpr eng::InteractionFilter kAll{0xFFFFFFFFu, 0xFFFFFFFFu};

// Shots spawned onto a target, hitting it and taken out again, frame after frame: each contact is reported to
// the new body, not to an earlier one that stood at the same place in memory, and once the first bodies gave
// their memory back a frame allocates nothing.
TEST(SpaceAllocation, BodiesMadeAndDestroyedEveryFrameAllocateNothing) {
    eng::Space space;
    auto& target = space.createBody({{0, 0}, 0, true, kAll, nullptr});
    target.addCircle(20);
    struct Count {
        int frame = 0, hits = 0, wrong = 0;
    } count;
    auto frame = [&](int n) {
        int tag = n;
        count.frame = n;
        auto& shot = space.createBody({{5, 0}, 0, true, kAll, &tag});
        shot.addCircle(3);
        shot.addBox(2, 2, {1, 0});
        // A listener small enough to sit inside its function, as the game's own are.
        shot.onBegin.add([&count, &shot](eng::Body& other) {
            ++count.hits;
            count.wrong += *static_cast<int*>(shot.userData()) != count.frame || other.userData() != nullptr;
        });
        space.step(kDt);
        space.destroy(shot);
        space.step(kDt);
    };
    countOnceWarm(frame, 4, 100);
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(count.hits, 104);
    EXPECT_EQ(count.wrong, 0);
    EXPECT_EQ(space.bodyCount(), 1u);
}

}  // namespace
