// The whale: it waits until soaked, swims in with three shrinking hops, and releases up to ten sniffers
// each time the water leaves it stranded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/enemies/minions/RobotoSniffer.hpp"
#include "game/enemies/minions/RobotoWhale.hpp"
#include "tests/game/setpieces/SetPieceWorld.hpp"

namespace {

using game::RobotoWhale;
using game::Thing;
using setpiecetest::SetPieceWorld;

// To the right of the screen; a swim of 160 px from here ends at 48.
constexpr double START_X = 208;

// Counts names in the record of everything added, so sniffers that have since died still count.
// The living ones come from live().
long sniffersMade(const SetPieceWorld& world) {
    return std::count(world.added.begin(), world.added.end(), std::string("RobotoSniffer"));
}

/// The largest drawn scale over the next n frames.
double peakScale(SetPieceWorld& world, const RobotoWhale& whale, int n) {
    // Each call goes on from where the last one stopped, so calls in a row look at successive
    // stretches of time. The scale is read after a tick, which means the first value is already
    // one frame into the stretch.
    double peak = 0;
    for (int i = 0; i < n; ++i) {
        world.tick();
        peak = std::max(peak, whale.userScaleX());
    }
    return peak;
}

TEST(RobotoWhale, AWhaleNoWaterReachesNeverMovesHopsOrReleases) {
    SetPieceWorld world;
    auto whale = Thing::create<RobotoWhale>();
    whale->setPosition(START_X, 120);
    world.tickFor(64 * 5);
    EXPECT_DOUBLE_EQ(whale->x(), START_X);
    EXPECT_DOUBLE_EQ(whale->userScaleX(), 1);
    EXPECT_EQ(sniffersMade(world), 0);
    EXPECT_FALSE(whale->killed()) << "waiting beside the screen, 10 px out";
}

TEST(RobotoWhale, SoakedItCallsSwims160PxIn1SecondAndHopsTo1point2Then1point1Then1point05) {
    SetPieceWorld world;
    auto whale = Thing::create<RobotoWhale>();
    whale->setPosition(START_X, 120);
    world.tick();
    whale->onWet();
    EXPECT_TRUE(whale->idle());
    ASSERT_EQ(world.volumesOf("sfx_whale").size(), 1u);
    EXPECT_DOUBLE_EQ(world.volumesOf("sfx_whale")[0], 0.5);
    EXPECT_DOUBLE_EQ(world.pansOf("sfx_whale")[0], 0.75);

    // The stretches of 16, 16 and 8 frames are 0.25, 0.25 and 0.125 s and hold one hop each; every
    // hop rises half as far above 1 as the one before.
    EXPECT_NEAR(peakScale(world, *whale, 16), 1.2, 0.01) << "the first hop starts at its top";
    EXPECT_NEAR(peakScale(world, *whale, 16), 1.1, 0.01);
    EXPECT_NEAR(peakScale(world, *whale, 8), 1.05, 0.01);
    EXPECT_DOUBLE_EQ(peakScale(world, *whale, 64), 1) << "then it rests at its own size";
    // 104 frames have passed by now, more than the 64 the swim takes, so this is its resting
    // place.
    EXPECT_NEAR(whale->x(), START_X - 160, 1e-6);

    // Soaking it again while it is already wet must start neither a second swim nor a second call.
    whale->onWet();
    world.tickFor(64);
    EXPECT_NEAR(whale->x(), START_X - 160, 1e-6) << "only one swim";
    EXPECT_EQ(world.volumesOf("sfx_whale").size(), 1u);
}

TEST(RobotoWhale, StrandedItReleasesASnifferEveryHalfSecondAtMostTenPerStranding) {
    SetPieceWorld world;
    auto whale = Thing::create<RobotoWhale>();
    whale->setPosition(START_X, 120);
    whale->onWet();
    world.tickFor(64 * 2);
    EXPECT_EQ(sniffersMade(world), 0) << "none while soaked";
    whale->onDry();
    // 32 frames are exactly 0.5 s, which isn't enough; the 33rd frame goes past it.
    world.tickFor(33);
    EXPECT_EQ(sniffersMade(world), 1) << "the first after more than 0.5 s";
    // At 33 frames each, ten need 330 frames. These 512 would allow about six more, so it is the
    // limit that stops them.
    world.tickFor(64 * 8);
    EXPECT_EQ(sniffersMade(world), 10);
    const auto sniffers = world.live<game::RobotoSniffer>();
    ASSERT_FALSE(sniffers.empty());

    // Getting wet is what sets the count back to 0; without it the next stranding would find its
    // ten used up.
    whale->onWet();
    world.tick();
    EXPECT_EQ(whale->numberOfGeneratedSniffers(), 0) << "the count is per stranding";
    whale->onDry();
    world.tickFor(64 * 2);
    // 128 frames hold three waits of 33 frames, hence 10 + 3.
    EXPECT_EQ(sniffersMade(world), 13);
    // Running out of life takes effect in the next frame, where it dies and pays its points.
    whale->setLife(0);
    world.tick();
    EXPECT_TRUE(whale->killed());
    world.tickFor(64 * 2);
    EXPECT_EQ(sniffersMade(world), 13) << "a dead whale releases no more";
    ASSERT_EQ(world.scores.size(), 1u);
    EXPECT_EQ(std::get<0>(world.scores[0]), 1000);
}

TEST(RobotoWhale, AHitIsAMildFlashAndSquashThatCostsItsValue) {
    SetPieceWorld world;
    auto whale = Thing::create<RobotoWhale>();
    whale->setPosition(80, 120);
    world.tick();
    // hit() tells whether the blow was the last. 19.5 leaves 0.5, so life starts at 20, and the
    // further 0.5 finishes it.
    EXPECT_FALSE(whale->hit(19.5));
    EXPECT_DOUBLE_EQ(whale->life(), 0.5);
    EXPECT_EQ(whale->colorNow(), 0xFF7079u);
    EXPECT_TRUE(whale->hit(0.5));
}

}  // namespace
