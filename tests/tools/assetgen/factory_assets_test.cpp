// The factory door's placeholder clips: what the chapter's door timings count on.
#include <gtest/gtest.h>

#include "game/adornments/AdornFactoryDoor.hpp"
#include "tools/assetgen/Manifest.hpp"

namespace {

using assetgen::Manifest;

// The copter rooms make their door open, close it at once and open it again 1 s later: a closing clip of 1 s
// or less would let the player shut and shoot down the door before its copters come out.
TEST(FactoryAssets, TheDoorsClosingClipLastsMoreThanASecond) {
    const Manifest m = Manifest::load(FINGER_SOURCE_DIR "/tools/assetgen/manifest");
    const auto* closing = m.find("img_adorn_factory_door_closing");
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->kind, "clip");
    EXPECT_GT(closing->count() / game::AdornFactoryDoor::CLIP_FPS, 1.0) << closing->count() << " frames";
    EXPECT_GE(closing->num("minframes"), 13) << "the manifest keeps the rule";
}

}  // namespace
