#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/assets/AssetManager.hpp"
#include "engine/core/BlockRecycler.hpp"
#include "engine/core/RecyclingAllocator.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Texture.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

// A spawn's clip: made from its prefix (a name longer than a short string holds), stepped and dropped every
// frame. The clips of a prefix share one frame list, so once the first clips gave their memory back a frame
// allocates nothing; each clip still shows its own frames in order.
TEST(AssetAllocation, ClipsOfOnePrefixShareOneFrameListAndAllocateNothing) {
    constexpr std::string_view kPrefix = "img_robot_walk_cycle_";
    eng::AssetManager assets;
    const auto t1 = eng::Texture::solid(2, 2, 0x110000);
    const auto t2 = eng::Texture::solid(2, 2, 0x220000);
    const auto t3 = eng::Texture::solid(2, 2, 0x330000);
    assets.addTexture("img_robot_walk_cycle_03", t3);
    assets.addTexture("img_robot_walk_cycle_01", t1);
    assets.addTexture("img_robot_walk_cycle_02", t2);
    assets.addTexture("img_robot_walk", eng::Texture::solid(2, 2, 0x440000));  // shorter than the prefix

    int shownRight = 0;
    auto frame = [&](bool reversed) {
        auto clip = std::allocate_shared<eng::MovieClip>(eng::RecyclingAllocator<eng::MovieClip>{},
                                                         assets.frames(kPrefix, reversed), 16);
        const bool first = clip->texture() == (reversed ? t3 : t1);
        clip->advanceTime(1.0 / 16);
        if (first && clip->texture() == t2 && clip->numFrames() == 3) ++shownRight;
    };
    countOnceWarm([&](int n) { frame(n % 2 == 1); }, 4, 100);
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(shownRight, 104);
    EXPECT_EQ(assets.frames(kPrefix).get(), assets.frames(kPrefix).get());
    EXPECT_EQ(assets.frames("img_none_of_these")->size(), 0u);
}

// The shared list follows the textures: one added or replaced shows in the next clips, while a clip made
// before keeps the frames it was made with.
TEST(AssetAllocation, ASharedFrameListIsRemadeWhenTheTexturesChange) {
    eng::AssetManager assets;
    const auto t1 = eng::Texture::solid(2, 2, 0x110000);
    const auto t2 = eng::Texture::solid(2, 2, 0x220000);
    assets.addTexture("img_blink_01", t1);
    assets.addTexture("img_blink_02", t2);
    eng::MovieClip before(assets.frames("img_blink_"), 16);

    const auto t0 = eng::Texture::solid(2, 2, 0x000000);
    const auto t2b = eng::Texture::solid(2, 2, 0x2200FF);
    assets.addTexture("img_blink_00", t0);
    assets.addTexture("img_blink_02", t2b);
    const auto now = assets.frames("img_blink_");
    ASSERT_EQ(now->size(), 3u);
    EXPECT_EQ((*now)[0], t0);
    EXPECT_EQ((*now)[2], t2b);
    EXPECT_EQ(assets.frames("img_blink_", true)->front(), t2b);

    EXPECT_EQ(before.numFrames(), 2u);
    EXPECT_EQ(before.texture(), t1);
    before.advanceTime(1.0 / 16);
    EXPECT_EQ(before.texture(), t2);

    assets.clear();
    EXPECT_TRUE(assets.frames("img_blink_")->empty());
    EXPECT_TRUE(assets.frames("img_blink_", true)->empty());
}

}  // namespace
