#include <gtest/gtest.h>

#include "engine/core/BlockRecycler.hpp"
#include "tests/game/levels/LevelFixture.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

using leveltest::ScriptLevel;

// Entries that each schedule the next of their kind a frame later when they fire, as Survival keeps filling
// its timeline: once the first entries gave their memory back a frame allocates nothing, and one entry fires
// every frame.
class TimelineAllocation : public leveltest::LevelFixture {};

struct Rescheduling {
    ScriptLevel* level;
    long* fired;
    void operator()(double, double) const {
        ++*fired;
        level->addTimelineEntryFunction(0.015625, *this);
    }
};

TEST_F(TimelineAllocation, EntriesScheduledAndFiredEveryFrameAllocateNothing) {
    long fired = 0;
    play([&fired](ScriptLevel& l) {
        for (int i = 0; i < 3; ++i) l.addTimelineEntryFunction(0, Rescheduling{&l, &fired});
        l.lockBurstPass();
    });
    run(10);
    const long before = fired;
    counting = true;
    allocations = 0;
    run(100);
    counting = false;
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(level().entriesLeft(), 3u);
    EXPECT_EQ(fired - before, 100);
}

}  // namespace
