#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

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

}  // namespace
