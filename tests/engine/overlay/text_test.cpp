/*
 * Lays out and draws overlay text headlessly, then judges the result by the lit pixels of the
 * returned frame. The font tests call SystemFont directly for file names, measured widths and
 * wrapping. The drawing tests put an OverlayText on a Device's stage, take a frame and compare
 * where it is lit with the geometry the text reports. They run once per device size, and nearly
 * all their expected values scale from that size. The font directory is shared by the whole
 * process, so the test that changes it has to set it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "OverlayFixtures.hpp"
#include "engine/device/OverlayText.hpp"
#include "engine/device/SystemFont.hpp"

using namespace eng;
using overlayfx::Device;
using overlayfx::DeviceSize;

namespace {

// Words are parted by single spaces only, so joining wrapped lines with one space can give back
// this exact string.
const std::string kLong = "Oh no, we are sorry! The game found an error and we would like to know about it.";

// Each test gets its own Device, so nothing added to one stage shows up in another test's frame.
class OverlayTextDraw : public ::testing::TestWithParam<DeviceSize> {
  protected:
    Device dev{GetParam().width, GetParam().height};
    int W = GetParam().width;
    int H = GetParam().height;
};

// The leftmost and rightmost lit columns of an image, or -1.
std::pair<int, int> litColumns(const Bitmap& px) {
    // Both ends stay -1 when no column is lit; callers check for that before trusting the
    // positions.
    int lo = -1, hi = -1;
    // Each probe is one pixel wide and as high as the image, so a single lit pixel is enough to
    // count its column.
    for (int x = 0; x < px.width(); ++x)
        if (overlayfx::litIn(px, x, 0, 1, px.height()) > 0) {
            if (lo < 0) lo = x;
            hi = x;
        }
    return {lo, hi};
}

}  // namespace

TEST(SystemFont, NamesStandForTheDejaVuFiles) {
    EXPECT_EQ(SystemFont::fileFor("Verdana", false), "DejaVuSans.ttf");
    EXPECT_EQ(SystemFont::fileFor("Verdana", true), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(SystemFont::fileFor("Courier New", false), "DejaVuSansMono.ttf");
    EXPECT_EQ(SystemFont::fileFor("Courier New", true), "DejaVuSansMono-Bold.ttf");
    // An unknown family falls back to the proportional sans face rather than failing.
    EXPECT_EQ(SystemFont::fileFor("Comic", false), "DejaVuSans.ttf");

    const auto mono = SystemFont::get("Courier New", 12);
    const auto sans = SystemFont::get("Verdana", 12);
    ASSERT_TRUE(mono && sans);
    // Equal widths for the narrowest and widest letters show a fixed pitch; the sans face must
    // tell them apart.
    EXPECT_EQ(mono->measure("iiii"), mono->measure("MMMM"));
    EXPECT_LT(sans->measure("iiii"), sans->measure("MMMM"));
    EXPECT_EQ(SystemFont::get("Verdana", 12.2), sans);  // sizes round to whole px and share the font
}

TEST(SystemFont, WrapFitsEveryLineAndKeepsLineFeeds) {
    const auto font = SystemFont::get("Verdana", 10);
    ASSERT_TRUE(font);
    for (const double width : {40.0, 80.0, 150.0}) {
        SCOPED_TRACE(width);
        const auto lines = font->wrap(kLong, width);
        EXPECT_GT(lines.size(), 1u);
        std::string joined;
        for (const auto& l : lines) {
            EXPECT_LE(font->measure(l), width) << l;
            // The space at a break belongs to neither line, so it is put back here. The comparison
            // after the loop then fails if wrapping loses, repeats or reorders a word.
            joined += (joined.empty() ? "" : " ") + l;
        }
        EXPECT_EQ(joined, kLong);
    }
    // Width 0 turns wrapping off: only line feeds split, and the blank line between two of them
    // survives as an empty string.
    EXPECT_EQ(font->wrap("a\n\nb", 0), (std::vector<std::string>{"a", "", "b"}));
    // A leading space is text, not a break to be trimmed.
    EXPECT_EQ(font->wrap(" Error: x", 0), (std::vector<std::string>{" Error: x"}));
    // A word wider than the line is cut between characters.
    const auto cut = font->wrap("WWWWWWWWWWWWWWWW", 30);
    EXPECT_GT(cut.size(), 1u);
    for (const auto& l : cut) EXPECT_LE(font->measure(l), 30);
}

TEST_P(OverlayTextDraw, TextIsDrawnInsideItsBoxOnly) {
    // The size comes to 0.05 of the height: 12 px on the 240 px device and 40 px on the 800 px
    // one.
    auto text = std::make_shared<OverlayText>("Hello overlay", "Verdana", 0.025 * H * 2);
    text->setPosition(W * 0.1, H * 0.3);
    text->setWidth(W * 0.8);
    text->setAlign(OverlayText::Align::Center);
    dev.stage.add(text);
    const Bitmap px = dev.frame();
    // The position is rounded down and the size up, so partly covered pixels at the right and
    // bottom edges still count as inside.
    const int inside = overlayfx::litIn(px, static_cast<int>(text->x()), static_cast<int>(text->y()),
                                        static_cast<int>(std::ceil(text->width())),
                                        static_cast<int>(std::ceil(text->height())));
    EXPECT_GT(inside, 20);
    // If the whole frame has no more lit pixels than the box, nothing was drawn outside it.
    EXPECT_EQ(overlayfx::litTotal(px), inside);
    // White text: the strongest pixels are white.
    bool white = false;
    // Both loops stop at the first white pixel; without the check on white, the next pixel would
    // overwrite the result.
    for (int y = 0; y < px.height() && !white; ++y)
        for (int x = 0; x < px.width() && !white; ++x) white = px.pixel(x, y) == 0xFFFFFFFFu;
    EXPECT_TRUE(white);
}

TEST_P(OverlayTextDraw, WrapMakesTheAutoHeightGrow) {
    auto text = std::make_shared<OverlayText>(kLong, "Courier New", 0.03 * H);
    text->setWidth(W);
    // A tenth of the width on each side leaves 0.8 W for the text, 128 of 160 px, and that is what
    // makes the long line wrap.
    text->setMargins(0.1 * W, 0.1 * W);
    text->setAutoHeight(true);
    // With auto height on, this value does not show in height(), but it is remembered and comes
    // back when auto height is switched off below.
    text->setHeight(5);
    // Taken before word wrap is on, so it is the height of exactly one line and the unit for the
    // check on the wrapped height.
    const double oneLine = text->height();
    EXPECT_EQ(text->lines().size(), 1u);
    text->setWordWrap(true);
    const double wrapped = text->height();
    EXPECT_GT(text->lines().size(), 1u);
    // Height is a plain multiple of the line height: three lines are three times as high, with no
    // extra gap or padding.
    EXPECT_DOUBLE_EQ(wrapped, oneLine * static_cast<double>(text->lines().size()));
    EXPECT_EQ(text->width(), W);

    text->setBackground(true, 0x333333);
    dev.stage.add(text);
    const Bitmap px = dev.frame();
    const int rows = static_cast<int>(std::lround(wrapped));
    // Column 0 lies in the left margin, where no glyph can cover the background. Row rows - 1 is
    // the last one filled and row rows the first one below the box.
    EXPECT_EQ(overlayfx::rgbOf(px.pixel(0, rows - 1)), 0x333333u);
    EXPECT_EQ(overlayfx::rgbOf(px.pixel(0, rows)), 0u);
    // The glyphs stay between the margins.
    Bitmap glyphs = px;
    // Background pixels are turned opaque black so that litColumns sees only glyphs. Blended glyph
    // edges have other colours and stay lit.
    for (int y = 0; y < glyphs.height(); ++y)
        for (int x = 0; x < glyphs.width(); ++x)
            if (overlayfx::rgbOf(glyphs.pixel(x, y)) == 0x333333u) glyphs.setPixel(x, y, 0x000000FF);
    const auto [lo, hi] = litColumns(glyphs);
    // On the 160 px device the glyphs must lie in columns 16 to 143.
    EXPECT_GE(lo, static_cast<int>(0.1 * W));
    EXPECT_LT(hi, static_cast<int>(std::ceil(0.9 * W)));

    // Without auto height the set height stands and cuts the lines below it.
    text->setAutoHeight(false);
    EXPECT_EQ(text->height(), 5);
    // The region starts right under the 5 px box, so neither glyphs nor background may reach it.
    EXPECT_EQ(overlayfx::litIn(dev.frame(), 0, 5, W, H - 5), 0);
}

TEST_P(OverlayTextDraw, AlignmentPlacesTheLine) {
    auto text = std::make_shared<OverlayText>("Close", "Verdana", 14);
    text->setWidth(W);
    dev.stage.add(text);
    // The measured width is the upper bound for the lit span, whatever the alignment.
    const int lineWidth = SystemFont::get("Verdana", 14)->measure("Close");
    for (const auto a : {OverlayText::Align::Left, OverlayText::Align::Center, OverlayText::Align::Right}) {
        text->setAlign(a);
        const auto [lo, hi] = litColumns(dev.frame());
        // A blank frame gives -1, which would pass the left-aligned check below, so the test stops
        // here instead.
        ASSERT_GE(lo, 0);
        const double mid = (lo + hi) / 2.0;
        if (a == OverlayText::Align::Left) {
            EXPECT_LT(lo, 3);
        } else if (a == OverlayText::Align::Center) {
            EXPECT_NEAR(mid, W / 2.0, 3);
        } else {
            // At W = 160 the last lit column must be 157 or later; the slack leaves room for the
            // blank edge of the glyph.
            EXPECT_GT(hi, W - 4);
        }
        EXPECT_LE(hi - lo, lineWidth);
    }
}

TEST_P(OverlayTextDraw, PixelsAreDrawnOncePerChange) {
    auto text = std::make_shared<OverlayText>("Sending", "Verdana", 12);
    text->setAlpha(0.5);
    dev.stage.add(text);
    // Two frames without a change between them must share one rasterization.
    dev.frame();
    dev.frame();
    EXPECT_EQ(text->rasterizations(), 1u);
    // Setting the same string again is no change, and moving the text only places the finished
    // pixels elsewhere.
    text->setText("Sending");
    text->setPosition(10, 10);
    dev.frame();
    EXPECT_EQ(text->rasterizations(), 1u);
    text->setText("Sent");
    const Bitmap px = dev.frame();
    EXPECT_EQ(text->rasterizations(), 2u);
    // At half opacity no pixel is brighter than half white.
    int brightest = 0;
    // The text is white, so the red channel alone gives the brightness.
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x) brightest = std::max(brightest, overlayfx::red(px.pixel(x, y)));
    // Half of 255 is 127.5 over a black stage; the tolerance covers rounding in the blend.
    EXPECT_NEAR(brightest, 128, 3);
}

TEST(OverlayTextFont, AMissingFontDrawsNothing) {
    SystemFont::setDirectory("/nonexistent-fonts");
    // No other test here asks for 17 px, so a font already loaded and shared at another size
    // cannot be used in its place.
    auto text = std::make_shared<OverlayText>("lost", "Verdana", 17);
    Device dev(160, 240);
    dev.stage.add(text);
    EXPECT_EQ(overlayfx::litTotal(dev.frame()), 0);
    EXPECT_EQ(text->height(), 0);
    // Later tests in the same process need the real fonts again. The checks above are EXPECTs,
    // which do not return early, so a failing one still reaches this line.
    SystemFont::setDirectory(SystemFont::kDefaultDirectory);
}

INSTANTIATE_TEST_SUITE_P(Devices, OverlayTextDraw,
                         ::testing::Values(DeviceSize{160, 240}, DeviceSize{480, 800}),
                         [](const auto& info) { return overlayfx::sizeName(info.param); });
