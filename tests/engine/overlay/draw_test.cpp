/*
 * Draws overlay trees on a headless device and checks single pixels of the picture read back. A
 * test builds nodes, adds them to the device's stage and calls frame(), which clears to black
 * first, so an unlit pixel means that nothing was drawn there. Node colours are written 0xRRGGBB,
 * while pixels read back as 0xRRGGBBAA. The fixture's tests run once per device size, so their
 * positions are either small constants that fit both sizes or fractions of W and H.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "OverlayFixtures.hpp"
#include "engine/anim/Clock.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/device/OverlayImage.hpp"
#include "engine/device/OverlayLayer.hpp"
#include "engine/device/OverlayMask.hpp"
#include "engine/device/OverlayRect.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"

using namespace eng;
using overlayfx::Device;
using overlayfx::DeviceSize;

namespace {

// Each test gets a new device and stage for its size, so nothing drawn by one test is left for the
// next.
class OverlayDraw : public ::testing::TestWithParam<DeviceSize> {
  protected:
    Device dev{GetParam().width, GetParam().height};
    int W = GetParam().width;
    int H = GetParam().height;
};

// A 4 x 2 picture: left half red, right half blue, the bottom row half transparent green.
Bitmap twoTone() {
    Bitmap px(4, 2, 0xFF0000FF);
    px.fill(2, 0, 2, 1, 0x0000FFFF);
    px.fill(0, 1, 4, 1, 0x00FF0080);
    return px;
}

}  // namespace

TEST_P(OverlayDraw, RectanglesLandOnDevicePixelsThroughNestedOffsets) {
    auto layer = std::make_shared<OverlayLayer>();
    layer->setPosition(5, 7);
    // On the 160 x 240 device this is 40 x 48, so the rectangle covers columns 15 to 54 and rows
    // 27 to 74. The checks below take its first and last pixel and the neighbours just outside.
    const int w = W / 4, h = H / 5;
    auto rect = std::make_shared<OverlayRect>(w, h, 0xFF0000);
    rect->setPosition(10, 20);
    layer->add(rect);
    dev.stage.add(layer);
    EXPECT_EQ(rect->globalX(), 15);
    EXPECT_EQ(rect->globalY(), 27);

    const Bitmap px = dev.frame();
    EXPECT_EQ(px.width(), W);
    EXPECT_EQ(px.pixel(15, 27), 0xFF0000FFu);
    EXPECT_EQ(px.pixel(15 + w - 1, 27 + h - 1), 0xFF0000FFu);
    EXPECT_EQ(overlayfx::rgbOf(px.pixel(14, 27)), 0u);
    EXPECT_EQ(overlayfx::rgbOf(px.pixel(15, 26)), 0u);
    EXPECT_EQ(overlayfx::rgbOf(px.pixel(15 + w, 27)), 0u);
    EXPECT_EQ(overlayfx::rgbOf(px.pixel(15, 27 + h)), 0u);
    // The exact count shows that the inside is filled without gaps and that nothing was drawn
    // elsewhere.
    EXPECT_EQ(overlayfx::litTotal(px), w * h);
}

TEST_P(OverlayDraw, BorderIsAStrokeCentredOnTheEdgeDrawnOnce) {
    auto rect = std::make_shared<OverlayRect>(40, 30, 0x333333);
    rect->setPosition(20, 20);
    // Four pixels centred on the left edge at 20 cover columns 18 to 21, and on the right edge at
    // 60 columns 58 to 61, so 17 and 62 stay black. Red 0xAA is 170 and gives 85 at half alpha; a
    // second draw on top would bring it to about 127.
    rect->setBorder(0xAA3333, 4);
    rect->setAlpha(0.5);
    dev.stage.add(rect);
    const Bitmap px = dev.frame();
    // Half the stroke outside, half inside; at half alpha, a doubled draw would show brighter.
    for (const auto& [x, y] : {std::pair{18, 30}, {21, 30}, {59, 30}, {61, 30}, {30, 18}, {30, 51}}) {
        EXPECT_NEAR(overlayfx::red(px.pixel(x, y)), 0xAA / 2, 2) << x << "," << y;
    }
    EXPECT_NEAR(overlayfx::red(px.pixel(40, 35)), 0x33 / 2, 2);
    EXPECT_EQ(overlayfx::rgbOf(px.pixel(17, 30)), 0u);
    EXPECT_EQ(overlayfx::rgbOf(px.pixel(62, 30)), 0u);
}

TEST_P(OverlayDraw, AlphaMultipliesDownTheTreeAndIsClamped) {
    auto layer = std::make_shared<OverlayLayer>();
    layer->setAlpha(0.5);
    // The 0.5 here belongs to the fill and is separate from the node's alpha, which is clamped
    // from 2 to 1. With the layer's 0.5 the result is 0.5 x 1 x 0.5 = 0.25, or about 64 of 255.
    auto rect = std::make_shared<OverlayRect>(10, 10, 0xFFFFFF, 0.5);
    rect->setAlpha(2);
    EXPECT_EQ(rect->alpha(), 1);
    layer->add(rect);
    dev.stage.add(layer);
    EXPECT_NEAR(overlayfx::red(dev.frame().pixel(5, 5)), 64, 2);

    // Clamped to 0 and not taken as a negative factor; the layer then hides its child as surely as
    // setVisible(false) does.
    layer->setAlpha(-1);
    EXPECT_EQ(layer->alpha(), 0);
    EXPECT_EQ(overlayfx::litTotal(dev.frame()), 0);
    layer->setAlpha(1);
    layer->setVisible(false);
    EXPECT_EQ(overlayfx::litTotal(dev.frame()), 0);
}

TEST_P(OverlayDraw, PngImageScaledToHeightKeepsItsProportions) {
    const auto bytes = overlayfx::pngBytes(twoTone());
    auto image = OverlayImage::fromPng(bytes.data(), bytes.size(), "img_test");
    EXPECT_EQ(image->naturalWidth(), 4);
    EXPECT_EQ(image->naturalHeight(), 2);
    const double h = H / 4.0;
    image->scaleToHeight(h);
    EXPECT_DOUBLE_EQ(image->width(), 2 * h);
    image->setPosition(3, 4);
    dev.stage.add(image);

    const Bitmap px = dev.frame();
    // One source pixel becomes a square of q device pixels. On the 160 x 240 device h is 60 and q
    // is 30: red covers columns 3 to 62, blue starts at 63, the lower row starts at 34 and the
    // image ends before column 123.
    const int q = static_cast<int>(h / 2);
    EXPECT_EQ(px.pixel(3, 4), 0xFF0000FFu);
    // The last red pixel before the blue is still pure red, so scaling must not smooth the edge
    // between source pixels.
    EXPECT_EQ(px.pixel(3 + 2 * q - 1, 4 + q - 1), 0xFF0000FFu);
    EXPECT_EQ(px.pixel(3 + 2 * q, 4), 0x0000FFFFu);
    // Straight alpha: the half-transparent row blends over black.
    EXPECT_NEAR(overlayfx::green(px.pixel(3, 4 + q)), 128, 2);
    EXPECT_EQ(overlayfx::rgbOf(px.pixel(static_cast<int>(3 + 4 * q), 4)), 0u);

    image->scaleToWidth(W / 2.0);
    EXPECT_DOUBLE_EQ(image->height(), W / 4.0);
}

TEST_P(OverlayDraw, ImageAlphaFollowsATweenOnAClock) {
    auto image = std::make_shared<OverlayImage>(Bitmap(2, 2, 0xFFFFFFFF));
    image->setSize(20, 20);
    image->setAlpha(0);
    dev.stage.add(image);
    Clock clock;
    // The setter and getter hold a raw pointer, so they do not own the image. It stays valid
    // because the test's shared pointer is declared before the clock and outlives it.
    clock.tween(image, 1.0)
        ->to([img = image.get()](double a) { img->setAlpha(a); },
             [img = image.get()] { return img->alpha(); }, 0.7);
    // Half of the one second from 0 to 0.7 gives 0.35.
    clock.advanceTime(0.5);
    EXPECT_NEAR(image->alpha(), 0.35, 1e-9);
    EXPECT_NEAR(overlayfx::red(dev.frame().pixel(10, 10)), 0.35 * 255, 2);
    // This goes half a second past the end of the tween; the value must stop at 0.7 and not run
    // on.
    clock.advanceTime(1);
    EXPECT_NEAR(overlayfx::red(dev.frame().pixel(10, 10)), 0.7 * 255, 2);
}

TEST(OverlayImage, BadPngBytesThrowWithTheName) {
    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    // Caught by hand because the message matters: it has to name the image that failed to load.
    try {
        OverlayImage::fromPng(junk, sizeof junk, "img_loading");
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("img_loading"), std::string::npos) << e.what();
    }
    EXPECT_THROW(OverlayImage::fromPng(nullptr, 0), std::runtime_error);
}

// The loading panel: a faint copy 60 % of the stage wide and a solid copy shown from the bottom by a mask.
TEST_P(OverlayDraw, MaskFillsAPanelFromTheBottom) {
    auto shadow = std::make_shared<OverlayImage>(Bitmap(3, 2, 0xFFFFFFFF));
    // On the 160 x 240 device the panel is 96 x 64 at (32, 88); the height follows from the 3 x 2
    // picture.
    shadow->scaleToWidth(W * 0.6);
    shadow->setPosition((W - shadow->width()) / 2, (H - shadow->height()) / 2);
    shadow->setAlpha(0.15);
    // Built from the first image's texture, so both copies show the same picture without a second
    // upload from a bitmap.
    auto fill = std::make_shared<OverlayImage>(shadow->texture());
    EXPECT_EQ(fill->naturalWidth(), 3);
    fill->setSize(shadow->width(), shadow->height());
    fill->setPosition(shadow->x(), shadow->y());
    auto mask = std::make_shared<OverlayMask>();
    mask->add(fill);
    auto panel = std::make_shared<OverlayLayer>();
    panel->add(shadow);
    panel->add(mask);
    dev.stage.add(panel);

    const int x0 = static_cast<int>(std::lround(shadow->x())),
              y0 = static_cast<int>(std::lround(shadow->y()));
    const int w = static_cast<int>(std::lround(shadow->width())),
              h = static_cast<int>(std::lround(shadow->height()));
    const int faint = static_cast<int>(std::lround(0.15 * 255));
    for (const double p : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(p);
        const double mh = p * shadow->height();
        // The clip keeps its bottom edge fixed and grows upwards. With p = 0.5 on the small device
        // mh is 32 and the clip runs from row 120 to 152. With p = 0 its height is zero, which
        // must hide the fill completely and not switch clipping off.
        mask->setClip({shadow->x(), shadow->y() + shadow->height() - mh, shadow->width(), mh});
        const Bitmap px = dev.frame();
        const int solidRows = static_cast<int>(std::lround(p * h));
        for (int y = y0; y < y0 + h; y += std::max(1, h / 16)) {
            const int expected = y >= y0 + h - solidRows ? 255 : faint;
            EXPECT_NEAR(overlayfx::red(px.pixel(x0 + w / 2, y)), expected, 2) << "row " << y - y0;
        }
        // The loop samples every h / 16 rows and can miss the last one: with 64 rows it stops at
        // row 60. The bottom row fills first and the top row last, so both are checked here.
        EXPECT_NEAR(overlayfx::red(px.pixel(x0 + w / 2, y0 + h - 1)), p > 0 ? 255 : faint, 2);
        EXPECT_NEAR(overlayfx::red(px.pixel(x0 + w / 2, y0)), p >= 1 ? 255 : faint, 2);
        EXPECT_EQ(overlayfx::rgbOf(px.pixel(x0 - 1, y0 + h / 2)), 0u);
        EXPECT_EQ(overlayfx::rgbOf(px.pixel(x0 + w / 2, y0 + h)), 0u);
    }
}

TEST_P(OverlayDraw, NestedMasksIntersectAndLaterSiblingsAreNotClipped) {
    auto outer = std::make_shared<OverlayMask>(Rect{0, 0, 20, 20});
    auto inner = std::make_shared<OverlayMask>(Rect{10, 10, 40, 40});
    inner->add(std::make_shared<OverlayRect>(60, 60, 0xFFFFFF));
    // The clips cover 0 to 20 and 10 to 50, so the white rectangle shows only from 10 to 20 in
    // both directions.
    outer->add(inner);
    // Drawn after the inner mask closed: only the outer clip applies.
    auto after = std::make_shared<OverlayRect>(60, 60, 0x00FF00, 0.5);
    outer->add(after);
    auto sibling = std::make_shared<OverlayRect>(10, 10, 0xFF0000);
    sibling->setPosition(40, 40);
    dev.stage.add(outer);
    // Lies wholly outside the outer clip, so it would vanish if that clip were still in force
    // after its mask was drawn.
    dev.stage.add(sibling);
    const Bitmap px = dev.frame();
    EXPECT_NEAR(overlayfx::red(px.pixel(15, 15)), 128, 2);  // white under the half green, inside both
    EXPECT_EQ(overlayfx::red(px.pixel(5, 5)), 0);           // the half green only
    EXPECT_NEAR(overlayfx::green(px.pixel(5, 5)), 128, 2);
    EXPECT_EQ(overlayfx::rgbOf(px.pixel(25, 25)), 0u);  // outside the outer clip
    EXPECT_EQ(px.pixel(45, 45), 0xFF0000FFu);           // the sibling is whole
    EXPECT_EQ(overlayfx::litIn(px, 40, 40, 10, 10), 100);
}

TEST_P(OverlayDraw, CaptureHoldsTheGamePictureWithTheOverlayOnTop) {
    Stage game{{160, 240}};
    auto quad = std::make_shared<Quad>(160, 240, 0x0000FF);
    game.addChild(quad);
    auto bar = std::make_shared<OverlayRect>(W, H / 10.0, 0xFFFF00);
    dev.stage.add(bar);

    SdlRenderer& r = *dev.renderer;
    // The order matters: the capture is asked for before drawing and taken after present(), and
    // the overlay is drawn after the game so that it lies on top.
    r.requestCapture();
    r.clear();
    r.drawStage(game);
    dev.stage.draw(r);
    r.present();
    const auto shot = r.takeCapture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), W);
    ASSERT_EQ(shot->height(), H);
    EXPECT_EQ(shot->pixel(W / 2, 0), 0xFFFF00FFu);
    // The game is 2:3 and the larger device is not, so the test asks for the viewport instead of
    // assuming that the game fills the device. Its centre is well below the bar, which takes only
    // the top tenth.
    const Rect view = r.viewport();
    EXPECT_EQ(
        shot->pixel(static_cast<int>(view.x + view.width / 2), static_cast<int>(view.y + view.height / 2)),
        0x0000FFFFu);
}

// One device has the game's own size, the other is larger and of another shape. The size becomes
// part of the test name, so a failure tells which device it was on.
INSTANTIATE_TEST_SUITE_P(Devices, OverlayDraw, ::testing::Values(DeviceSize{160, 240}, DeviceSize{480, 800}),
                         [](const auto& info) { return overlayfx::sizeName(info.param); });
