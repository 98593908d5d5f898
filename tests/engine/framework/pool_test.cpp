/*
 * These tests follow pooled game objects through their cycle: made ahead or on demand, initialised
 * from a record, shown and added to the state, killed, and taken back at the end of the frame. The
 * pool and the state work together: a kill only marks the object, and the state's step completes
 * the return. Counters in the objects and on the pool's signals tell reuse apart from destruction.
 * The later tests cover clearing, teardown and a custom maker.
 */
#include "engine/framework/Pool.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/framework/State.hpp"

namespace {

// The field is optional so that a record can leave it out, in which case a reused object keeps its
// earlier amount.
struct BoomParams : eng::Params {
    std::optional<int> amount;
};

/// A pooled effect that records how its pool treats it.
class Boom : public eng::GameObject {
  public:
    // Runs once when the object is built and again at each draw. The base call comes first and
    // applies the common fields such as x and y; a record of another type leaves amount alone.
    void initialize(const eng::Params* p) override {
        GameObject::initialize(p);
        ++inits;
        hiddenDuringInit = !visible();
        if (auto* r = eng::paramsAs<BoomParams>(p)) eng::applyIf(r->amount, amount);
    }
    // The hook lets a test run code from inside the state's object loop, where kills and clears
    // have to be deferred.
    void update(double) override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void destroy() override { ++destroys; }

    int inits = 0, updates = 0, destroys = 0, amount = 0;
    bool hiddenDuringInit = false;
    std::function<void()> onUpdate;
};

using BoomPool = eng::Pool<Boom, BoomParams>;

// The pool is made from the state, so the state must be declared before it.
struct PoolFixture : testing::Test {
    eng::State state;
    std::shared_ptr<BoomPool> pool = BoomPool::make(state, "Boom");
    int created = 0, createdOnDraw = 0, drawn = 0, returned = 0, destroyed = 0;

    PoolFixture() {
        pool->created.add([this](Boom&, const BoomParams* r) {
            // The record is null for an object made ahead and set when a draw had to create one,
            // which is how the two are counted apart.
            ++created;
            if (r) ++createdOnDraw;
        });
        pool->drawn.add([this](Boom&, const BoomParams&) { ++drawn; });
        pool->returned.add([this](Boom&) { ++returned; });
        pool->destroyed.add([this](Boom&) { ++destroyed; });
    }
};

TEST_F(PoolFixture, DrawInitialisesHiddenThenShowsAndJoinsTheState) {
    pool->makeAhead(1);
    BoomParams r;
    r.x = 12;
    r.amount = 50;
    auto boom = pool->draw(r);
    EXPECT_TRUE(boom->hiddenDuringInit);
    EXPECT_TRUE(boom->visible());
    EXPECT_EQ(boom->x(), 12);
    EXPECT_EQ(boom->amount, 50);
    EXPECT_EQ(boom->pool(), pool);
    EXPECT_EQ(state.objects().size(), 1u);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(pool->numFree(), 0u);
    EXPECT_EQ(pool->numInUse(), 1u);
    EXPECT_EQ(state.countByClass().at("Boom"), 1u);
}

TEST_F(PoolFixture, FourDrawsFromThreeAheadGrowByOneAndAllComeBack) {
    pool->makeAhead(3);
    std::vector<std::shared_ptr<Boom>> booms;
    // The first three draws empty the free list and the fourth creates one more object.
    for (int i = 0; i < 4; ++i) booms.push_back(pool->draw());
    EXPECT_EQ(created, 4);
    EXPECT_EQ(createdOnDraw, 1);
    for (auto& b : booms) b->kill();
    state.step(0.1);
    EXPECT_EQ(pool->numFree(), 4u);
    EXPECT_EQ(pool->numCreated(), 4u);
    EXPECT_EQ(pool->numDraws(), 4u);
    EXPECT_EQ(returned, 4);
    EXPECT_EQ(destroyed, 0);
    for (auto& b : booms) {
        EXPECT_FALSE(b->visible());
        EXPECT_EQ(b->destroys, 0);  // kept for reuse, not destroyed
    }
    EXPECT_TRUE(state.objects().empty());
}

TEST_F(PoolFixture, GrowthStepMakesSeveralAtOnce) {
    // An empty pool with a growth step of 5 makes five objects for one draw: one goes out and four
    // stay free.
    auto big = BoomPool::make(state, "Big", 5);
    big->draw();
    EXPECT_EQ(big->numCreated(), 5u);
    EXPECT_EQ(big->numFree(), 4u);
}

TEST_F(PoolFixture, ReturnedAtTheEndOfTheFrameAndNotUpdatedUntilDrawnAgain) {
    auto boom = pool->draw();
    // Captured by reference, since a shared pointer stored in the object's own callback would keep
    // the object alive for good.
    boom->onUpdate = [&] { boom->kill(); };
    state.step(0.1);
    EXPECT_EQ(boom->updates, 1);
    EXPECT_EQ(returned, 1);
    boom->onUpdate = nullptr;
    state.step(0.1);
    // A returned object has left the state, so a further step does not reach it.
    EXPECT_EQ(boom->updates, 1);
    auto again = pool->draw();
    EXPECT_EQ(again, boom);
    EXPECT_FALSE(again->killed());  // the draw cleared the flag
    state.step(0.1);
    EXPECT_EQ(boom->updates, 2);
}

TEST_F(PoolFixture, ReuseInvalidatesOldRefsAndCarriesAbsentFieldsOver) {
    BoomParams first;
    first.x = 5;
    first.y = 6;
    first.amount = 10;
    auto boom = pool->draw(first);
    eng::Ref<Boom> old(boom);
    boom->kill();
    state.step(0.1);
    // The test still holds the object, so the reference ends because of the return to the pool and
    // not because the memory was freed.
    EXPECT_FALSE(old.alive());

    BoomParams second;
    second.y = 9;
    auto again = pool->draw(second);
    ASSERT_EQ(again, boom);
    EXPECT_FALSE(old.alive());  // still gone though the object is back in use
    EXPECT_TRUE(eng::Ref<Boom>(again).alive());
    // The second record sets only y, so x and amount still hold the values of the first draw.
    EXPECT_EQ(again->x(), 5);
    EXPECT_EQ(again->y(), 9);
    EXPECT_EQ(again->amount, 10);
    EXPECT_EQ(again->inits, 3);  // at build, then at each draw
}

TEST_F(PoolFixture, ClearFromInsideTheObjectLoopDefersDestruction) {
    pool->makeAhead(2);
    auto flying = pool->draw();
    auto spare = std::make_shared<Boom>();
    // Neither 99 nor -1 can be a real result here, so the checks below also prove that the
    // callback ran.
    std::size_t freeAfterClear = 99;
    int destroyedDuringFrame = -1;
    spare->onUpdate = [&] {
        pool->clear();
        freeAfterClear = pool->numFree();
        destroyedDuringFrame = destroyed;
    };
    // Added straight to the state, so this object is not the pool's and clearing the pool does not
    // touch it.
    state.add(spare);
    state.step(0.1);
    EXPECT_EQ(freeAfterClear, 0u);  // nothing left to draw at once
    EXPECT_EQ(destroyedDuringFrame, 0);
    EXPECT_EQ(destroyed, 1);  // the one free object, at the end of the frame

    // The object in flight was let go: when killed it ends like an ordinary object.
    flying->kill();
    state.step(0.1);
    EXPECT_EQ(flying->destroys, 1);
    EXPECT_EQ(returned, 0);
    auto fresh = pool->draw();
    EXPECT_NE(fresh, flying);
    // Two made ahead plus this new one: clearing does not reset the count of created objects.
    EXPECT_EQ(pool->numCreated(), 3u);
}

TEST_F(PoolFixture, ClearOutsideAFrameDestroysAtOnce) {
    pool->makeAhead(3);
    pool->clear();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(pool->numFree(), 0u);
}

TEST_F(PoolFixture, StateTeardownEndsPooledObjects) {
    pool->makeAhead(2);
    auto inUse = pool->draw();
    state.teardown();
    // The two objects end by different routes: the state destroys the one in use, and the pool
    // destroys the free one and signals it.
    EXPECT_EQ(inUse->destroys, 1);
    EXPECT_EQ(destroyed, 1);  // the one still free
    EXPECT_EQ(pool->numFree(), 0u);
    EXPECT_FALSE(pool->draw()->state());  // detached: a draw still works but joins no state
}

TEST_F(PoolFixture, LeftStateRefusesADraw) {
    pool->makeAhead(1);
    state.teardown();
    // This pool is made after the teardown, so it is tied to a state that no longer takes objects.
    // The drawn object stays hidden and goes straight back to the free list.
    pool = BoomPool::make(state, "Late");
    auto boom = pool->draw();
    EXPECT_EQ(boom->state(), nullptr);
    EXPECT_FALSE(boom->visible());
    EXPECT_EQ(pool->numFree(), 1u);
    EXPECT_EQ(pool->numInUse(), 0u);
}

}  // namespace

namespace {

// Having no default constructor, this class cannot be made by a pool without help.
class Tile : public eng::GameObject {
  public:
    explicit Tile(int kind) : kind(kind) {}
    int kind;
};

TEST(Pool, MakerBuildsClassesWithoutADefaultConstructor) {
    eng::State state;
    // The maker has to call build itself before handing the object over.
    auto tiles = eng::Pool<Tile>::make(state, "Tile", 1, [] {
        auto t = std::make_shared<Tile>(4);
        t->build();
        return t;
    });
    EXPECT_EQ(tiles->draw()->kind, 4);
    // Making the pool without a maker is accepted; the error comes only when a draw needs a new
    // object.
    auto noMaker = eng::Pool<Tile>::make(state, "Bare");
    EXPECT_THROW(noMaker->draw(), std::logic_error);
}

}  // namespace
