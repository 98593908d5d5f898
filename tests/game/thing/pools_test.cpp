/*
 * Draws objects from the pools behind Factories and checks what is made ahead, how a pool grows,
 * and what survives when an object is used again. Each test makes a TestWorld, draws through get
 * or getAs with a record, kills the object and runs a frame. After that frame the object is free,
 * and the next fitting draw hands out the same one. PooledTile stands in as a countable object for
 * the pool that is keyed by type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/display/DisplayObject.hpp"
#include "game/Shadow.hpp"
#include "game/Thing.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/factories/SafeGroundTile.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using game::Factories;
using game::PoolObjectParams;
using game::Shadow;
using game::Thing;
using testsupport::TestWorld;

using LogLines = testsupport::LogCapture;

PoolObjectParams xy(double x, double y) {
    PoolObjectParams p;
    p.x = x;
    p.y = y;
    return p;
}

/// A pooled tile that counts its draws and contour hides.
class PooledTile final : public Thing, public game::SafeGroundTile {
  public:
    // Adding::Later leaves the new tile outside the state, so making one does not yet put it into
    // the world; the draw from the pool does that.
    explicit PooledTile(Key key) : Thing(key, "tile", nullptr, Adding::Later) {}
    int initializations = 0;
    int contoursHidden = 0;
    void initialize(const eng::Params* p) override {
        ++initializations;
        Thing::initialize(p);
    }
    void disableContour() override { ++contoursHidden; }

  protected:
    void initThing() override {
        Thing::initThing();
        setRadius(4);
    }
    void initCollisionInfo() override {
        addCollisionGroup("ad");
        addCollisionMask("f");
    }
};

TEST(Pools, TwelvePoolsMadeAheadForTheState) {
    TestWorld world;
    std::vector<std::string> names;
    std::vector<std::size_t> free;
    Factories::forEachPool([&](const std::string& n, std::size_t draws, std::size_t f) {
        names.push_back(n);
        free.push_back(f);
        EXPECT_EQ(draws, 0u);
    });
    const std::vector<std::string> expected = {
        "smallPlasmaShotFactory", "blueShotFactory",     "redShotFactory",    "yellowShotFactory",
        "greenShotFactory",       "vfxExplosionFactory", "vfxScoreFactory",   "vfxHitFactory",
        "vfxTapFeedbackFactory",  "shadowFactory",       "foregroundFactory", "safeGroundFactory"};
    EXPECT_EQ(names, expected);
    // The counts follow the order of the names: five shot pools with 1 object, four effect pools
    // with 3, and three that start empty. The shadow and safe ground pools cannot make an object
    // before a record gives them a texture name or a type.
    EXPECT_EQ(free, (std::vector<std::size_t>{1, 1, 1, 1, 1, 3, 3, 3, 3, 0, 0, 0}));
}

TEST(Pools, FourExplosionsInOneFrameGrowThePoolByOne) {
    TestWorld world;
    auto& pool = *Factories::vfxExplosionFactory->objectPool();
    // Three explosions are free at the start, so the first three draws use those and the fourth
    // makes one more: 3 + 1 = 4 created, with no larger step of growth.
    for (int i = 0; i < 4; ++i) Factories::vfxExplosionFactory->get(xy(10, 10));
    EXPECT_EQ(pool.numCreated(), 4u);
    EXPECT_EQ(pool.numInUse(), 4u);
    world.frames(2);  // the stand-in effects end at their first update
    EXPECT_EQ(pool.numFree(), 4u);
    // Going back to the pool leaves the created count alone, and the extra object is kept for
    // later draws.
    EXPECT_EQ(pool.numCreated(), 4u);
}

TEST(Pools, AReturnedObjectIsUnreachableThroughAnOldRef) {
    TestWorld world;
    auto shot = Factories::smallPlasmaShotFactory->getAs<Thing>(xy(40, 50));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->x(), 40);
    EXPECT_TRUE(shot->isActive());
    // The reference is taken during the first use. It must stay dead in the second use although
    // the object is the same one, so a holder of an old reference cannot act on an unrelated new
    // shot.
    auto ref = shot->ref();
    shot->kill();
    world.frame();
    EXPECT_FALSE(ref.alive()) << "back in the pool";
    EXPECT_FALSE(shot->isActive()) << "a free shot is out of the world";
    EXPECT_FALSE(shot->visible());
    auto again = Factories::smallPlasmaShotFactory->getAs<Thing>(xy(70, 80));
    EXPECT_EQ(again, shot) << "the same object is drawn again";
    EXPECT_FALSE(ref.alive()) << "the old reference stays gone";
    EXPECT_TRUE(again->ref().alive());
    EXPECT_EQ(again->x(), 70);
    EXPECT_TRUE(again->isActive());
    EXPECT_FALSE(again->hasBeenOnScreen());
}

TEST(Pools, RecycledThingKeepsSignalsAndLifeButResetsFlags) {
    TestWorld world;
    PoolObjectParams record;
    // The factory picks the sub-pool by this type and clears the field during the draw, so the
    // record has to be given its type again before the next draw.
    record.type = Thing::classOf<PooledTile>("PooledTile");
    auto tile = Factories::safeGroundFactory->getAs<PooledTile>(record);
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(record.type.has_value()) << "the caller's record loses its type";
    int dead = 0;
    tile->signalDead().add([&] { ++dead; });
    // A value unlike a fresh object's life makes it visible that the second draw does not restore
    // life. Code that needs full life after recycling has to set it.
    tile->setLife(0.5);
    world.frames(3);
    tile->die(false);
    world.frame();
    EXPECT_EQ(tile->contoursHidden, 1);
    record.type = Thing::classOf<PooledTile>("PooledTile");
    auto again = Factories::safeGroundFactory->getAs<PooledTile>(record);
    EXPECT_EQ(again, tile);
    EXPECT_FALSE(again->firstFramePassed());
    EXPECT_EQ(again->life(), 0.5);
    again->die(false);
    // The listener was added once, before the first death, and is still attached after recycling:
    // one call for each of the two die(false) calls.
    EXPECT_EQ(dead, 2);
}

TEST(Pools, RecordsWithoutTheKeyFieldAreRefused) {
    TestWorld world;
    LogLines log;
    PoolObjectParams noName;
    // The basicTexture flag alone does not replace the texture name, which is the key of this
    // pool.
    noName.basicTexture = true;
    EXPECT_EQ(Factories::shadowFactory->get(noName), nullptr);
    PoolObjectParams noType;
    EXPECT_EQ(Factories::safeGroundFactory->get(noType), nullptr);
    EXPECT_EQ(
        log.lines,
        (std::vector<std::string>{
            "WARNING: Requested for a pooled object in a VariousTexturesFactory without a .textureName!",
            "WARNING: Requested for a pooled object in a VariousThingsFactory without a .type!"}));
}

TEST(Pools, ShadowSubPoolsPerTextureName) {
    TestWorld world;
    PoolObjectParams a;
    a.textureName = "img_shadow_a";
    a.pivotX = 3, a.pivotY = 4;
    auto first = Factories::shadowFactory->getAs<Shadow>(a);
    // The texture name stays in the record after a draw, unlike the type above, so the same record
    // can be used again.
    auto second = Factories::shadowFactory->getAs<Shadow>(a);
    PoolObjectParams b;
    b.textureName = "img_shadow_b";
    auto third = Factories::shadowFactory->getAs<Shadow>(b);
    EXPECT_NE(first, second);
    EXPECT_EQ(Factories::shadowFactory->pools().size(), 2u);
    // The total runs over the sub-pools: two shadows for img_shadow_a and one for img_shadow_b.
    EXPECT_EQ(Factories::shadowFactory->numCreated(), 3u);
    first->kill();
    world.frame();
    // The second shadow is still in use, so the freed first one is the sub-pool's candidate.
    auto back = Factories::shadowFactory->getAs<Shadow>(a);
    EXPECT_EQ(back, first);
    EXPECT_EQ(back->textureName(), "img_shadow_a");
}

TEST(Pools, DisposingWeaponPoolsKeepsTheEnemyShots) {
    TestWorld world;
    auto blue = Factories::blueShotFactory->get(xy(1, 1));
    auto plasma = Factories::smallPlasmaShotFactory->get(xy(1, 1));
    // Both shots are back in their pools before the disposal, so a draw that still finds its old
    // pool returns the old object, and a different object shows that the pool was replaced.
    blue->kill();
    plasma->kill();
    world.frame();
    Factories::disposeWeaponFactories();
    world.frame();
    EXPECT_NE(Factories::blueShotFactory->get(xy(2, 2)), blue);
    EXPECT_EQ(Factories::smallPlasmaShotFactory->get(xy(2, 2)), plasma);
}

TEST(Shadows, HeightSetsOffsetAndOpacity) {
    TestWorld world;
    PoolObjectParams r;
    r.basicTexture = true;
    r.textureName = std::string(Shadow::BASIC_SHADOW_NAME);
    r.pivotX = 3, r.pivotY = 3;
    auto shadow = Factories::shadowFactory->getAs<Shadow>(r);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->group(), 3);
    EXPECT_EQ(shadow->picture()->pivotX(), 10) << "the basic picture keeps its own pivot";
    EXPECT_EQ(shadow->picture()->pivotY(), 5);
    struct Case {
        double set, stored, alpha, dx, dy;
    };
    // Up to the cap of 50, opacity is 0.3 - 0.005 * height and the offset is (-height / 2,
    // height). At 25 that gives 0.3 - 0.125 = 0.175 and (-12.5, 25). A height of 1000 is stored as
    // 50, while -10 is kept and makes the shadow darker, at 0.35.
    for (const Case& c : std::vector<Case>{{0, 0, 0.3, 0, 0},
                                           {25, 25, 0.175, -12.5, 25},
                                           {50, 50, 0.05, -25, 50},
                                           {1000, 50, 0.05, -25, 50},
                                           {-10, -10, 0.35, 5, -10}}) {
        shadow->setObjectDistFromGround(c.set);
        EXPECT_EQ(shadow->objectDistFromGround(), c.stored);
        EXPECT_NEAR(shadow->picture()->alpha(), std::min(c.alpha, 1.0), 1e-12);
        EXPECT_EQ(shadow->picture()->x(), c.dx);
        EXPECT_EQ(shadow->picture()->y(), c.dy);
    }
    shadow->setObjectRotationInYAxis(1);
    EXPECT_EQ(shadow->objectRotationInYAxis(), 0) << "ignored unless rotating";
    shadow->rotating = true;
    shadow->setObjectRotationInYAxis(1);
    EXPECT_EQ(shadow->picture()->rotation(), 1);
    shadow->kill();
    world.frame();
    // The shadow went back with height -10, rotation 1 and rotating set, so the zeros below come
    // from the reset at the draw.
    auto again = Factories::shadowFactory->getAs<Shadow>(r);
    EXPECT_EQ(again, shadow);
    EXPECT_FALSE(again->rotating);
    EXPECT_EQ(again->objectRotationInYAxis(), 0);
    EXPECT_EQ(again->objectDistFromGround(), 0);
}

}  // namespace
