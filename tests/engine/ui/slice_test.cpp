/*
 * Pins down how a small skin is cut into cells and stretched, first as numbers and then as pixels.
 * The skin gives each of its nine cells a colour of its own, so a source position or a drawn
 * colour is enough to tell which cell landed where. The geometry tests read the slices straight
 * from the image. The drawing tests put an image on a stage, clear a headless renderer, draw and
 * read the pixels back, in that order. The remaining tests check which grids and texture regions
 * the constructor refuses.
 */
#include <gtest/gtest.h>

#include "engine/display/SdlRenderer.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Texture.hpp"
#include "engine/ui/Scale3Image.hpp"
#include "engine/ui/Scale9Image.hpp"

using namespace eng;

namespace {

// An 8 x 8 skin cut by (5, 5, 1, 1): columns 0-4, 5 and 6-7 and rows likewise; every cell its own colour.
constexpr std::uint32_t kCell[3][3] = {
    {0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFF00, 0xFF00FF, 0x00FFFF}, {0x800000, 0x008000, 0x000080}};

// Turns a pixel coordinate of the skin into a cell index, for columns and rows alike. The origins
// of the three source bands, 0, 5 and 6, give 0, 1 and 2.
int band(int v) {
    return v < 5 ? 0 : v < 6 ? 1 : 2;
}

std::shared_ptr<Texture> skin() {
    Bitmap px(8, 8);
    // Pixels are RGBA with alpha in the low byte: the red 0xFF0000 becomes 0xFF0000FF, fully
    // opaque.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) px.setPixel(x, y, (kCell[band(y)][band(x)] << 8) | 0xFF);
    return Texture::fromBitmap(std::move(px));
}

// Drops the alpha byte so the result compares directly with kCell.
std::uint32_t rgbAt(const Bitmap& px, int x, int y) {
    return px.pixel(x, y) >> 8;
}

struct Spans {
    double c[3], r[3];  // drawn column widths and row heights
};

}  // namespace

TEST(Scale9, GeometryAtSeveralSizes) {
    struct Case {
        double w, h;
        Spans want;
    };
    // The middle takes what the fixed 5 and 2 leave: 130 gives 130 - 7 = 123. At 3.5 the fixed
    // edges need 7, so both are halved to 2.5 and 1 and the middle is 0.
    const Case cases[] = {
        {8, 8, {{5, 1, 2}, {5, 1, 2}}},
        {17, 17, {{5, 10, 2}, {5, 10, 2}}},
        {130, 8, {{5, 123, 2}, {5, 1, 2}}},
        {55, 17, {{5, 48, 2}, {5, 10, 2}}},
        {7, 7, {{5, 0, 2}, {5, 0, 2}}},
        {3.5, 14, {{2.5, 0, 1}, {5, 7, 2}}},  // narrower than the fixed edges: they shrink in proportion
    };
    Scale9Image img(skin(), {5, 5, 1, 1});
    for (const Case& c : cases) {
        img.setSize(c.w, c.h);
        const auto slices = img.slices();
        double x = 0, y = 0, covered = 0;
        // The loop below checks just the slices that are present, so the area total is what
        // notices a missing cell.
        for (const auto& s : slices) covered += s.dest.width * s.dest.height;
        EXPECT_DOUBLE_EQ(covered, c.w * c.h) << c.w << "x" << c.h;  // no gap, no overlap
        for (const auto& s : slices) {
            // The cell is told from where the slice is cut, not from its place in the list, so the
            // order of the slices is free.
            const int col = band(static_cast<int>(s.source.x)), row = band(static_cast<int>(s.source.y));
            x = 0, y = 0;
            // A cell starts where the ones before it end: at width 130 the right column starts at
            // 5 + 123 = 128.
            for (int i = 0; i < col; ++i) x += c.want.c[i];
            for (int i = 0; i < row; ++i) y += c.want.r[i];
            EXPECT_DOUBLE_EQ(s.dest.x, x) << c.w << "x" << c.h << " cell " << row << col;
            EXPECT_DOUBLE_EQ(s.dest.y, y) << c.w << "x" << c.h << " cell " << row << col;
            EXPECT_DOUBLE_EQ(s.dest.width, c.want.c[col]) << c.w << "x" << c.h << " cell " << row << col;
            EXPECT_DOUBLE_EQ(s.dest.height, c.want.r[row]) << c.w << "x" << c.h << " cell " << row << col;
        }
        EXPECT_DOUBLE_EQ(img.width(), c.w);
        EXPECT_DOUBLE_EQ(img.height(), c.h);
    }
}

TEST(Scale9, DrawsEveryCellWhereItBelongs) {
    auto renderer = SdlRenderer::createHeadless({160, 240});
    struct Size {
        int w, h;
    };
    // Whole sizes keep the cell edges on pixel borders, so no pixel mixes two cells.
    for (const Size sz : {Size{8, 8}, Size{17, 17}, Size{130, 8}, Size{55, 17}, Size{100, 27}}) {
        Stage stage{{160, 240}};
        auto img = std::make_shared<Scale9Image>(skin(), Rect{5, 5, 1, 1});
        img->setSize(sz.w, sz.h);
        // Off the corner, so there is background to the left of the image to look at.
        img->setPosition(3, 4);
        stage.addChild(img);
        renderer->clear();
        renderer->drawStage(stage);
        const Bitmap px = renderer->readPixels();
        // Every drawn pixel shows the cell it lies in: left and top edges 5 px, right and bottom 2 px.
        for (int y = 0; y < sz.h; ++y) {
            for (int x = 0; x < sz.w; ++x) {
                // At width 17 the columns are 0-4, 5-14 and 15-16.
                const int col = x < 5 ? 0 : x < sz.w - 2 ? 1 : 2, row = y < 5 ? 0 : y < sz.h - 2 ? 1 : 2;
                ASSERT_EQ(rgbAt(px, 3 + x, 4 + y), kCell[row][col])
                    << sz.w << "x" << sz.h << " at " << x << "," << y;
            }
        }
        // One pixel outside on the left, right and bottom is still background. No cell is black,
        // so a spill would show.
        EXPECT_EQ(rgbAt(px, 2, 4), 0u);
        EXPECT_EQ(rgbAt(px, 3 + sz.w, 4), 0u);
        EXPECT_EQ(rgbAt(px, 3, 4 + sz.h), 0u);
    }
}

TEST(Scale9, RejectsAGridOutsideItsTexture) {
    // Columns 5 to 8 would need a width of 9, one more than the skin has.
    EXPECT_THROW(Scale9Image(skin(), {5, 5, 4, 1}), std::invalid_argument);
    EXPECT_THROW(Scale9Image(skin(), {-1, 0, 1, 1}), std::invalid_argument);
    EXPECT_THROW(Scale9Image(nullptr, {0, 0, 1, 1}), std::invalid_argument);
}

TEST(Scale3, StretchesTheMiddleColumnAndEveryRow) {
    Scale3Image img(skin(), 5, 1);
    img.setSize(40, 20);
    const auto slices = img.slices();
    ASSERT_EQ(slices.size(), 3u);
    // The middle is 40 - 5 - 2 = 33 wide, so the right part starts at 38.
    const double x[3] = {0, 5, 38}, w[3] = {5, 33, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(slices[i].dest.x, x[i]);
        EXPECT_DOUBLE_EQ(slices[i].dest.width, w[i]);
        EXPECT_DOUBLE_EQ(slices[i].dest.y, 0);
        EXPECT_DOUBLE_EQ(slices[i].dest.height, 20);
        EXPECT_DOUBLE_EQ(slices[i].source.height, 8);
    }

    auto renderer = SdlRenderer::createHeadless({160, 240});
    Stage stage{{160, 240}};
    auto shown = std::make_shared<Scale3Image>(skin(), 5, 1);
    shown->setSize(40, 20);
    stage.addChild(shown);
    renderer->clear();
    renderer->drawStage(stage);
    const Bitmap px = renderer->readPixels();
    // Rows scale 8 -> 20: source row 0 fills y 0..2, row 5 (the middle band) fills y 12..14.
    EXPECT_EQ(rgbAt(px, 1, 0), kCell[0][0]);
    EXPECT_EQ(rgbAt(px, 20, 1), kCell[0][1]);
    // One source row covers 20 / 8 = 2.5 px, so y 13 falls in source row 5 and y 19 in row 7, the
    // bottom band.
    EXPECT_EQ(rgbAt(px, 39, 13), kCell[1][2]);
    EXPECT_EQ(rgbAt(px, 20, 19), kCell[2][1]);
}

TEST(Scale9, RejectsTurnedAndTrimmedRegions) {
    auto atlas = Texture::fromBitmap(Bitmap(16, 16, 0xFFFFFFFF));
    // The frame of 10 x 10 around 8 x 8 pixels is what makes this region a trimmed one.
    EXPECT_THROW(Scale9Image(Texture::region(atlas, {0, 0, 8, 8}, Rect{-1, -1, 10, 10}), {5, 5, 1, 1}),
                 std::invalid_argument);
    EXPECT_THROW(Scale9Image(Texture::region(atlas, {0, 0, 8, 8}, std::nullopt, true), {5, 5, 1, 1}),
                 std::invalid_argument);
    // An untrimmed atlas region is fine, and cut within its own pixels.
    Scale9Image ok(Texture::region(atlas, {8, 8, 8, 8}), {5, 5, 1, 1});
    EXPECT_EQ(ok.slices().size(), 9u);
}
