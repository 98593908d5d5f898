/*
 * Checks how the loading panel lays out its picture and reveals it as progress grows. Each test
 * adds a PreloaderScreen to an overlay stage of a given device size and reads the resulting places
 * in device pixels. The picture is drawn twice, as a faint shadow and as an opaque fill behind a
 * mask, and setPercentage() moves only that mask.
 */
#include <gtest/gtest.h>

#include "engine/device/OverlayImage.hpp"
#include "engine/device/OverlayMask.hpp"
#include "engine/device/OverlayStage.hpp"
#include "engine/display/Bitmap.hpp"
#include "game/menu/preload/PreloaderScreen.hpp"

namespace {

using game::PreloaderScreen;

struct MaskCase {
    double percentage;
    double top, height;  // of the mask, in device px
};

// A 50 x 100 picture on a 160 x 240 device: 96 x 192 at (32, 24).
class LoadingMask : public ::testing::TestWithParam<MaskCase> {};

// The mask keeps its lower edge at 24 + 192 = 216 and grows upwards: at 0.5 it is 192 / 2 = 96
// high, so its top is 216 - 96 = 120. At 0 it is empty.
TEST_P(LoadingMask, FillsFromTheBottomEdge) {
    eng::OverlayStage stage(160, 240);
    auto panel = std::make_shared<PreloaderScreen>(eng::Bitmap(50, 100, 0xFFFFFFFF));
    stage.add(panel);
    EXPECT_DOUBLE_EQ(panel->imageShadow().width(), 96);
    EXPECT_DOUBLE_EQ(panel->imageShadow().height(), 192);
    EXPECT_DOUBLE_EQ(panel->imageShadow().x(), 32);
    EXPECT_DOUBLE_EQ(panel->imageShadow().y(), 24);
    EXPECT_DOUBLE_EQ(panel->imageShadow().alpha(), 0.15);
    EXPECT_DOUBLE_EQ(panel->imageFill().alpha(), 1);
    panel->setPercentage(GetParam().percentage);
    const auto clip = panel->imageMask().clip();
    EXPECT_DOUBLE_EQ(clip.x, 32);
    EXPECT_DOUBLE_EQ(clip.width, 96);
    EXPECT_DOUBLE_EQ(clip.y, GetParam().top);
    EXPECT_DOUBLE_EQ(clip.height, GetParam().height);
    EXPECT_DOUBLE_EQ(clip.bottom(), 216);
}

INSTANTIATE_TEST_SUITE_P(Fractions, LoadingMask,
                         ::testing::Values(MaskCase{0, 216, 0}, MaskCase{0.5, 120, 96},
                                           MaskCase{1, 24, 192}));

// The height follows the picture's own proportions: 1080 * 0.6 = 648 is 16.2 times 40, so 20
// becomes 324. Centring gives (1920 - 324) / 2 = 798.
TEST(LoadingPanel, TakesSixtyPercentOfAnyDeviceWidth) {
    eng::OverlayStage stage(1080, 1920);
    auto panel = std::make_shared<PreloaderScreen>(eng::Bitmap(40, 20, 0xFFFFFFFF));
    stage.add(panel);
    EXPECT_DOUBLE_EQ(panel->imageShadow().width(), 648);
    EXPECT_DOUBLE_EQ(panel->imageShadow().height(), 324);
    EXPECT_DOUBLE_EQ(panel->imageShadow().x(), 216);
    EXPECT_DOUBLE_EQ(panel->imageShadow().y(), 798);
}

TEST(LoadingPanel, TheBuiltInPictureIsShownAtSixtyPercentOfTheHeadlessDevice) {
    eng::OverlayStage stage(160, 240);
    auto panel = std::make_shared<PreloaderScreen>();
    stage.add(panel);
    // Only widths are checked, since the height depends on the built-in picture.
    EXPECT_DOUBLE_EQ(panel->imageShadow().width(), 96);
    EXPECT_DOUBLE_EQ(panel->imageFill().width(), 96);
}

}  // namespace
