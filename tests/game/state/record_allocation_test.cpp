#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/GameplayRecord.hpp"
#include "app/Json.hpp"
#include "engine/core/NameTable.hpp"
#include "engine/framework/GameObject.hpp"
#include "tests/game/state/StateFixture.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

class RecordAllocation : public statetest::StateFixture {};

// Classes first made long into a game: the record counts each without allocating (its key is the class's
// kept name and its list has room), and the dump lists them by name with how many were made, among the
// classes made before them, and no class that was never made.
TEST_F(RecordAllocation, AClassFirstMadeInPlayIsCountedWithoutAllocating) {
    app::GameplayRecord record(frames);
    start();
    run(2);
    auto made = [](const char* className) {
        auto obj = std::make_shared<eng::GameObject>("recorded");
        obj->setClassName(className);
        return obj;
    };
    const auto a = made("RecordedClassOfALongNameA");
    const auto b = made("RecordedClassOfALongNameB");
    eng::NameTable::intern("RecordedClassNeverMade");
    record.game();  // a dump between spawns changes nothing of the counts
    counting = true;
    allocations = 0;
    state->objectAdded.dispatch(*b);
    state->objectAdded.dispatch(*a);
    state->objectAdded.dispatch(*b);
    counting = false;
    EXPECT_EQ(allocations, 0);

    const app::Json dump = record.game();
    const app::Json* counts = dump.find("objects") ? dump.find("objects")->find("made") : nullptr;
    ASSERT_NE(counts, nullptr);
    ASSERT_NE(counts->find("RecordedClassOfALongNameA"), nullptr);
    EXPECT_EQ(*counts->find("RecordedClassOfALongNameA"), app::Json(1));
    ASSERT_NE(counts->find("RecordedClassOfALongNameB"), nullptr);
    EXPECT_EQ(*counts->find("RecordedClassOfALongNameB"), app::Json(2));
    EXPECT_EQ(counts->find("RecordedClassNeverMade"), nullptr);
    // Listed by name, with what the state's initialisation made before them.
    const auto& members = counts->members();
    EXPECT_GT(members.size(), 2u);
    EXPECT_TRUE(std::is_sorted(members.begin(), members.end(), [](const auto& x, const auto& y) {
        return x.first < y.first;
    })) << dump.dump();
}

}  // namespace
