#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/BlockRecycler.hpp"
#include "engine/core/RecyclingAllocator.hpp"
#include "engine/framework/ClassRef.hpp"
#include "engine/framework/Pool.hpp"
#include "engine/framework/State.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

struct ShotParams : eng::Params {
    std::optional<int> damage;
};

class Shot : public eng::GameObject {
  public:
    void initialize(const eng::Params* p) override {
        GameObject::initialize(p);
        if (auto* r = eng::paramsAs<ShotParams>(p)) eng::applyIf(r->damage, damage);
    }
    int damage = 0;
};

// Shots drawn and given back every frame: each draw's record is the one it was given, not an earlier draw's
// nor another shot's, and once the pool has its objects a steady frame allocates nothing.
TEST(PoolAllocation, SteadyDrawsKeepTheirOwnRecordsAndAllocateNothing) {
    eng::State state;
    auto pool = eng::Pool<Shot, ShotParams>::make(state, "Shot");
    std::vector<std::shared_ptr<Shot>> live;
    live.reserve(3);
    auto frame = [&](int n) {
        live.clear();
        for (int k = 0; k < 3; ++k) {
            ShotParams r;
            r.x = n;
            r.damage = 10 * n + k;
            live.push_back(pool->draw(r));
        }
        for (int k = 0; k < 3; ++k) {
            const auto* record = eng::paramsAs<ShotParams>(live[k]->params());
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->damage, 10 * n + k);
            EXPECT_EQ(live[k]->damage, 10 * n + k);
            EXPECT_EQ(live[k]->x(), n);
        }
        for (auto& s : live) s->kill();
        state.step(0.015625);
    };
    for (int n = 0; n < 4; ++n) frame(n);

    counting = true;
    allocations = 0;
    for (int n = 4; n < 104; ++n) frame(n);
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(pool->numCreated(), 3u);
}

// A pooled object of a class without a maker of its own, as pools grow by: made through its class value
// from recycled memory, so once such objects came back a new one allocates nothing. Each carries its class.
class PooledMarkOfALongClassName : public eng::GameObject {};

TEST(PoolAllocation, ObjectsMadeThroughTheirClassValueAllocateNothingOnceWarm) {
    const auto mark = eng::ClassRef::of<PooledMarkOfALongClassName>("PooledMarkOfALongClassName");
    int wrong = 0;
    countOnceWarm(
        [&] {
            const auto made = mark.create();
            if (!made || made->className() != "PooledMarkOfALongClassName" || !mark.isInstance(*made))
                ++wrong;
        },
        4, 100);
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(wrong, 0);
}

// A pool growing to new highs: its lists have room ahead and each record lives beside its object, so once the
// objects exist (the maker hands out shots made beforehand) the growth allocates nothing. Each object keeps
// its own record through the growth and reuses it in place on its next draw.
TEST(PoolAllocation, GrowingToNewHighsAllocatesOnlyForTheNewObjects) {
    constexpr int kShots = 40;
    eng::State state;
    std::vector<std::shared_ptr<Shot>> made;
    for (int i = 0; i < 2 * kShots; ++i) {
        made.push_back(std::make_shared<Shot>());
        made.back()->build();
    }
    std::size_t next = 0;
    auto maker = [&made, &next] { return made.at(next++); };
    auto drawAll = [](eng::Pool<Shot, ShotParams>& pool, int base, std::vector<std::shared_ptr<Shot>>& into) {
        for (int i = 0; i < kShots; ++i) {
            ShotParams r;
            r.damage = base + i;
            into.push_back(pool.draw(r));
        }
    };
    std::vector<std::shared_ptr<Shot>> live;
    live.reserve(kShots);
    // The state's own lists reach this size first, and the records' blocks are there to be taken.
    {
        auto first = eng::Pool<Shot, ShotParams>::make(state, "First", 1, maker);
        drawAll(*first, 0, live);
        for (auto& s : live) s->kill();
        live.clear();
        state.step(0.015625);
        std::vector<std::shared_ptr<ShotParams>> blocks;
        for (int i = 0; i < kShots; ++i)
            blocks.push_back(std::allocate_shared<ShotParams>(eng::RecyclingAllocator<ShotParams>{}));
    }

    auto pool = eng::Pool<Shot, ShotParams>::make(state, "Second", 1, maker);
    counting = true;
    allocations = 0;
    drawAll(*pool, 100, live);  // every draw is a new high
    counting = false;
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    ASSERT_EQ(pool->numCreated(), static_cast<std::size_t>(kShots));

    std::vector<const eng::Params*> records;
    for (int i = 0; i < kShots; ++i) {
        const auto* record = eng::paramsAs<ShotParams>(live[i]->params());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->damage, 100 + i);
        EXPECT_EQ(live[i]->damage, 100 + i);
        records.push_back(record);
    }
    for (auto& s : live) s->kill();
    std::vector<const Shot*> before;
    for (auto& s : live) before.push_back(s.get());
    live.clear();
    state.step(0.015625);

    drawAll(*pool, 200, live);
    EXPECT_EQ(pool->numCreated(), static_cast<std::size_t>(kShots));
    for (int i = 0; i < kShots; ++i) {
        EXPECT_EQ(eng::paramsAs<ShotParams>(live[i]->params())->damage, 200 + i);
        EXPECT_EQ(live[i]->damage, 200 + i);
        // The same shot is drawn with the same record block, now holding this draw's values.
        const auto at = std::find(before.begin(), before.end(), live[i].get()) - before.begin();
        ASSERT_LT(at, kShots);
        EXPECT_EQ(live[i]->params(), records[static_cast<std::size_t>(at)]);
    }
}

}  // namespace
