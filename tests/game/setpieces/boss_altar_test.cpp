// The boss altar and its red button: the villain's steps and rejoicing while it charges, the end of every
// wish altar with it, and an altar nobody presses.
#include <gtest/gtest.h>

#include "game/adornments/people/ObservingDude.hpp"
#include "game/adornments/people/bossIntro/WalkingBoss.hpp"
#include "game/items/BossAltar.hpp"
#include "game/items/BossButton.hpp"
#include "game/items/WishAltarBase.hpp"
#include "tests/game/townsfolk/TownWorld.hpp"

namespace {

using game::AltarBase;
using game::BossAltar;
using game::Thing;
using game::WalkingBoss;
using towntest::TownWorld;

/// The finger rides on the base for n frames.
void ride(TownWorld& world, const Thing& base, int frames) {
    // The finger is placed anew before each tick because the base may be moving. Subtracting the
    // camera turns the base's world position into the screen position the avatar expects.
    for (int i = 0; i < frames; ++i) {
        world.avatar->screenPos = {base.x() - world.camera.x, base.y() - world.camera.y};
        world.tick();
    }
}

TEST(BossAltar, HeldOneAndAHalfSecondsEveryWishAltarDiesAsItBlowsUp) {
    TownWorld world;
    auto villain = Thing::create<WalkingBoss>();
    auto altar = Thing::create<BossAltar>(villain, game::AltarBase::Settings{.x = 80, .y = 160});
    auto wishes = {Thing::create<game::WishAltarBase>(game::AltarBase::Settings{.x = 30, .y = 60}),
                   Thing::create<game::WishAltarBase>(game::AltarBase::Settings{.x = 130, .y = 60})};
    world.tick();
    ASSERT_NE(altar->button(), nullptr);
    EXPECT_EQ(altar->button()->userColor(), game::BossButton::TINT);
    EXPECT_DOUBLE_EQ(altar->button()->chargeDuration, 1.5);
    world.makeFinger();
    world.placeFinger(80, 160).enterScreen();
    double deepest = 0;
    int frames = 0;
    // The cap of 200 frames turns an altar that never blows up into a failed assertion below
    // instead of an endless loop.
    while (!altar->dead() && frames < 200) {
        ride(world, *altar, 1);
        ++frames;
        // The maximum is kept while riding, because the offset is back at 0 one tick after the
        // explosion and could not be read then.
        deepest = std::max(deepest, villain->positionYExtra);
        if (!altar->dead()) {
            for (const auto& wish : wishes) EXPECT_FALSE(wish->dead()) << frames;
        }
    }
    ASSERT_TRUE(altar->dead());
    // A tick is 1/64 s (the next test covers 30 px in 64 frames at 30 px/s), so 1.5 s is 96 frames
    // and the tolerance allows about 3 either way.
    EXPECT_NEAR(frames * TownWorld::DT, 1.5, 0.05);
    // Checked before another tick runs, so a wish altar that died one frame late would fail.
    for (const auto& wish : wishes) EXPECT_TRUE(wish->dead()) << "in the same frame";
    EXPECT_TRUE(villain->yessed());
    EXPECT_GT(deepest, 19) << "he stepped up to 20 px towards it";
    EXPECT_EQ(altar->button(), nullptr);
    world.tick();
    EXPECT_DOUBLE_EQ(villain->positionYExtra, 0);
    EXPECT_EQ(world.state.all<game::Dude>().size(), 4u) << "the wish altars' carriers; none of its own";
}

TEST(BossAltar, LiftedBeforeTheChargeTheVillainWalksBackAndANeverPressedAltarLeavesUnexploded) {
    TownWorld world;
    auto villain = Thing::create<WalkingBoss>();
    auto altar = Thing::create<BossAltar>(
        villain, game::AltarBase::Settings{.x = 200, .y = 160, .toX = -1000, .toY = 160});
    world.makeFinger();
    // From x 200 to below 80 is 120 px, about 4 s or 256 ticks at 30 px/s, well within the limit
    // of 400.
    world.tickUntil([&] { return altar->x() < 80; }, 400);
    world.placeFinger(altar->x(), altar->y()).enterScreen();
    ride(world, *altar, 20);
    EXPECT_GT(villain->positionYExtra, 3);
    // 20 frames are 0.31 s, about 21% of the 1.5 s charge.
    EXPECT_FALSE(villain->yessed()) << "not past a quarter yet";
    const double x0 = altar->x();
    // Brings the hold to 84 frames, 1.31 s or 87.5% of the charge: past the quarter at which he
    // rejoices, yet short of the explosion.
    ride(world, *altar, 64);
    EXPECT_NEAR(x0 - altar->x(), 30, 1e-6) << "30 px/s, touched or not";
    EXPECT_TRUE(villain->yessed());
    world.avatar->leaveScreen();
    world.tickFor(2);
    EXPECT_DOUBLE_EQ(villain->positionYExtra, 0);
    EXPECT_DOUBLE_EQ(altar->button()->chargedRatio(), 0) << "the charge is lost";

    // Counted just before the wait, so that only explosions drawn while the altar leaves would
    // change the number.
    const auto explosions = game::Factories::vfxExplosionFactory->objectPool()->numDraws();
    world.tickUntil([&] { return altar->killed(); }, 2000);
    // The wait can also end at its limit, so the removal is checked again. Killed without dead is
    // how an altar that left differs from one that blew up.
    EXPECT_TRUE(altar->killed());
    EXPECT_FALSE(altar->dead());
    EXPECT_EQ(game::Factories::vfxExplosionFactory->objectPool()->numDraws(), explosions);
}

}  // namespace
