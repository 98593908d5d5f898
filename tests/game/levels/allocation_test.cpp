#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/BlockRecycler.hpp"
#include "game/Thing.hpp"
#include "game/levels/infinity/Run.hpp"
#include "game/levels/infinity/ScreenRunFunctionInfo.hpp"
#include "tests/game/levels/LevelFixture.hpp"
#include "tests/game/levels/SurvivalFixture.hpp"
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

// Screen enemies taking their slots and dying off them, as Survival's screen runs send them: taking and
// freeing the slots allocates nothing once warm (the slots are moved into their holder, not copied; one
// copy each would be 40), and each enemy frees exactly what it took, once.
class SlotAllocation : public survivaltest::SurvivalFixture {};

// What takes the slots: it dies quietly (no explosion, no sound).
class Occupant final : public game::Thing {
  public:
    explicit Occupant(Key key) : Thing(key, "occupant") {}
};

TEST_F(SlotAllocation, ScreenEnemiesTakingAndFreeingTheirSlotsAllocateNothing) {
    auto& l = quietSurvival();
    std::optional<game::ScreenRunFunctionInfo> prepared;
    const game::Run::ScreenFunction function = [&prepared](double, const game::LevelInfinityRun::Grid&) {
        return std::move(prepared);
    };
    long counted = 0;
    int wrong = 0;
    auto enemy = [&](bool count, int column) {
        auto occupant = game::Thing::create<Occupant>();
        prepared.emplace(game::ScreenRunFunctionInfo::Slots{{static_cast<double>(column), 1},
                                                            {static_cast<double>(column), 2}},
                         occupant);
        const int before = occupied(l);
        counting = count;
        allocations = 0;
        l.applyScreenRunFunction(function, 0);
        if (occupied(l) != before + 2 || l.slotHolders().size() != 1 || l.slotHolders()[0].slots.size() != 2)
            ++wrong;
        occupant->die(false);
        counting = false;
        counted += allocations;
        if (occupied(l) != before || !l.slotHolders().empty()) ++wrong;
        run(1);
    };
    for (int i = 0; i < 20; ++i) enemy(false, i % 5);
    for (int i = 0; i < 40; ++i) enemy(true, i % 5);
    if (eng::BlockRecycler::kRecycles) {
        // The level's frames in between keep many listeners: once the recycler may still give a new block.
        EXPECT_LE(counted, 1);
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
