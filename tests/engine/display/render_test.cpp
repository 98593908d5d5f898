/*
 * Exercises the SDL renderer, chiefly by building a small scene, drawing it and comparing the
 * pixels read back with values worked out by hand or by formula. A scene goes into a Stage, then
 * clear, drawStage and readPixels run in that order; the fixture's frame() bundles these three,
 * and tests that need another device size, an overlay or a capture spell the calls out. The
 * fixture's stage and renderer live for a whole test, so loops over cases empty the stage before
 * building the next scene. Its device is as large as the stage, which makes logical coordinates
 * equal to device pixels there. Other tests look at draw call counts, recovery after a lost
 * context, and the log lines written while a window picks its profile.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/SdlRenderer.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "engine/display/Texture.hpp"
#include "engine/ui/Scale9Image.hpp"
#include "tests/engine/display/Fixtures.hpp"

using namespace eng;

namespace {

// Channels are plain ints, so differences and tolerances can be computed without unsigned
// wrap-around. Alpha has no place here.
struct Rgb {
    int r, g, b;
};

// Bitmap pixels are packed as 0xRRGGBBAA, so red sits in the top byte and alpha in the lowest,
// which is dropped. For example 0x3366CCFF gives 51, 102, 204.
Rgb rgbAt(const Bitmap& px, int x, int y) {
    const std::uint32_t p = px.pixel(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}

// The channels are checked separately and without aborting, so one bad pixel reports every channel
// that is off and the test goes on to its other probes. A tolerance of 0 demands the exact value;
// blended colours get a few levels for rounding.
void expectNear(const Bitmap& px, int x, int y, Rgb want, int tolerance, const std::string& what) {
    const Rgb got = rgbAt(px, x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << what << " at " << x << "," << y;
}

// Colours here are 0xRRGGBB with no alpha byte, unlike the 0xRRGGBBAA pixels of a Bitmap. Mixing
// the two up shifts each channel by one place.
std::shared_ptr<Quad> quadAt(double x, double y, double w, double h, std::uint32_t rgb) {
    auto q = std::make_shared<Quad>(w, h, rgb);
    q->setPosition(x, y);
    return q;
}

// GoogleTest constructs a new fixture for each test, so no child, texture or blend state carries
// over from one test to the next.
class HeadlessTest : public ::testing::Test {
  protected:
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createHeadless({160, 240});
    Stage stage{{160, 240}};

    // The clear has to come first, or a frame would be drawn over the previous one and blended
    // pixels would build up from case to case. Nothing is presented, so a requested capture is not
    // served through here.
    Bitmap frame() {
        renderer->clear();
        renderer->drawStage(stage);
        return renderer->readPixels();
    }
};

}  // namespace

TEST(RendererLetterbox, CentredAtTheSmallerScale) {
    struct Case {
        int w, h;
        Rect view;
    };
    // The scale is the smaller of width / 160 and height / 240, and the space left over is halved.
    // For 1080 x 1920 that is min(6.75, 8) = 6.75, so the view is 1620 high and starts at (1920 -
    // 1620) / 2 = 150. The 1536 x 2048 case pins down that the view stays fractional and is not
    // rounded to whole pixels.
    const Case cases[] = {
        {160, 240, {0, 0, 160, 240}},   {320, 480, {0, 0, 320, 480}},
        {480, 720, {0, 0, 480, 720}},   {1080, 1920, {0, 150, 1080, 1620}},
        {800, 600, {200, 0, 400, 600}}, {400, 240, {120, 0, 160, 240}},
        {480, 800, {0, 40, 480, 720}},  {1536, 2048, {85.333333333333343, 0, 1365.3333333333333, 2048}},
    };
    auto renderer = SdlRenderer::createHeadless({160, 240});
    for (const Case& c : cases) {
        const Rect v = Renderer::letterbox(c.w, c.h, {160, 240});
        EXPECT_NEAR(v.x, c.view.x, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.view.y, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(v.width, c.view.width, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(v.height, c.view.height, 1e-9) << c.w << "x" << c.h;
        // The renderer follows the device size.
        renderer->resize(c.w, c.h);
        // An exact comparison, unlike the ones above: the renderer must hold the very rectangle
        // letterbox returns, with no rounding on the way.
        EXPECT_EQ(renderer->viewport(), v);
        EXPECT_DOUBLE_EQ(renderer->stageScale(), v.width / 160);
    }
}

TEST(RendererLetterbox, DrawsScaledAndCentredWithBlackBars) {
    auto renderer =
        SdlRenderer::createHeadless({160, 240}, 400, 480);  // scale 2, bars of 40 px at both sides
    Stage stage{{160, 240}};
    stage.addChild(quadAt(0, 0, 160, 240, 0x0000FF));
    // With scale 2 and a 40 px bar the left edge falls on 40 + 10.5 * 2 = 61 and the top on 40.
    // The quad is 10 device px wide and high, so its last column is 70 and its last row 49. The
    // probes below sit on both sides of these edges.
    stage.addChild(quadAt(10.5, 20, 5, 5, 0xFF0000));  // half a logical px survives as a whole device px
    renderer->clear();
    renderer->drawStage(stage);
    const Bitmap px = renderer->readPixels();
    expectNear(px, 20, 240, {0, 0, 0}, 0, "left bar");
    expectNear(px, 380, 240, {0, 0, 0}, 0, "right bar");
    expectNear(px, 41, 1, {0, 0, 255}, 0, "stage");
    expectNear(px, 359, 479, {0, 0, 255}, 0, "stage");
    expectNear(px, 40 + 21, 41, {255, 0, 0}, 0, "first px of the red quad");
    expectNear(px, 40 + 20, 41, {0, 0, 255}, 0, "just left of it");
    expectNear(px, 40 + 30, 49, {255, 0, 0}, 0, "last px of the red quad");
    expectNear(px, 40 + 31, 49, {0, 0, 255}, 0, "just right of it");
}

TEST_F(HeadlessTest, ScreenBlendMatchesTheFormula) {
    struct Case {
        std::uint32_t dst, src;
        double alpha;
    };
    // Grey on grey at full alpha: d = s = 128 / 255 = 0.502, so the result is 0.502 * 0.498 +
    // 0.502 = 0.752, or 192 of 255. The other cases cover partial alpha, a black background, where
    // the result is just the faded source, and a white one, which screening must leave white.
    const Case cases[] = {{0x808080, 0x808080, 1},
                          {0x204060, 0xC0A010, 1},
                          {0x204060, 0xC0A010, 0.5},
                          {0x000000, 0xFF8000, 0.75},
                          {0xFFFFFF, 0x336699, 0.3}};
    for (const Case& c : cases) {
        // The stage outlives the case, so the quads of the previous one must go before the new
        // background is added.
        stage.removeChildren();
        stage.addChild(quadAt(0, 0, 160, 240, c.dst));
        auto plain = quadAt(10, 10, 20, 20, c.src);
        plain->setAlpha(c.alpha);
        plain->setBlendMode(BlendMode::Screen);
        stage.addChild(plain);
        // The same through a texture of that colour.
        auto image = std::make_shared<Image>(Texture::solid(20, 20, c.src));
        image->setPosition(50, 10);
        image->setAlpha(c.alpha);
        image->setBlendMode(BlendMode::Screen);
        stage.addChild(image);
        // And tinted: the tint is part of the colour being screened.
        constexpr std::uint32_t tint = 0x80FF40;
        auto tinted = std::make_shared<Image>(Texture::solid(20, 20, c.src));
        tinted->setPosition(90, 10);
        tinted->setAlpha(c.alpha);
        tinted->setTint(tint);
        tinted->setBlendMode(BlendMode::Screen);
        stage.addChild(tinted);
        const Bitmap px = frame();
        // Computes the expected colour channel by channel, with k as the tint. Passing white makes
        // the tint factor 1, so the untinted quad and image share the formula with the tinted
        // image.
        auto screened = [&](std::uint32_t k) {
            const int shifts[3] = {16, 8, 0};
            Rgb want{};
            int* channel[3] = {&want.r, &want.g, &want.b};
            for (int i = 0; i < 3; ++i) {
                const double d = ((c.dst >> shifts[i]) & 0xFF) / 255.0;
                // Tint scales the source before alpha is applied. Both factors end up in the same
                // product, alpha * s, which both adds light and holds back the background.
                const double s = ((c.src >> shifts[i]) & 0xFF) / 255.0 * (((k >> shifts[i]) & 0xFF) / 255.0);
                *channel[i] = static_cast<int>(std::lround((d * (1 - c.alpha * s) + c.alpha * s) * 255));
            }
            return want;
        };
        // Three levels are allowed because tint, alpha and blend may each be rounded to 8 bits,
        // while the expected value is rounded once at the end.
        expectNear(px, 20, 20, screened(0xFFFFFF), 3, "screen quad");
        expectNear(px, 60, 20, screened(0xFFFFFF), 3, "screen image");
        expectNear(px, 100, 20, screened(tint), 3, "tinted screen image");
    }
}

// Multiply has to fade towards the background, not towards black: dst * (1 - a) + dst * src * a.
// The black shadow gives 200 * 0.5 + 0 = 100; without the first term it would give 0. The opaque
// grey gives 200 * 128 / 255, also about 100, so both routes to the same darkening are compared.
TEST_F(HeadlessTest, MultiplyAtHalfAlphaDarkensInsteadOfTurningBlack) {
    stage.addChild(quadAt(0, 0, 160, 240, 0xC8C8C8));
    auto shadow = quadAt(10, 10, 20, 20, 0x000000);
    shadow->setAlpha(0.5);
    shadow->setBlendMode(BlendMode::Multiply);
    stage.addChild(shadow);
    auto tinted = quadAt(40, 10, 20, 20, 0x808080);
    tinted->setBlendMode(BlendMode::Multiply);
    stage.addChild(tinted);
    const Bitmap px = frame();
    expectNear(px, 20, 20, {100, 100, 100}, 2, "half-alpha black shadow");
    expectNear(px, 50, 20, {100, 100, 100}, 2, "opaque grey multiply");
    expectNear(px, 5, 5, {200, 200, 200}, 0, "outside");
}

TEST_F(HeadlessTest, SmallSceneDrawsTheExpectedPixels) {
    stage.addChild(quadAt(0, 0, 160, 240, 0x202020));

    // An image of program-drawn pixels, mirrored: its left column shows the texture's right column.
    Bitmap px(4, 4, 0xFF0000FF);
    // The arguments are x, y, width, height and colour, so this paints the texture's last column
    // green.
    px.fill(3, 0, 1, 4, 0x00FF00FF);
    // The hidden colour is white on purpose: if alpha were ignored, the probe at (13, 11) would
    // read white in place of the background.
    px.setPixel(0, 0, 0xFFFFFF00);  // transparent
    auto tex = Texture::fromBitmap(px);
    auto mirrored = std::make_shared<Image>(tex);
    mirrored->setPosition(14, 10);
    // Sets both axes, so it has to precede setScaleX, or the mirroring would be overwritten.
    mirrored->setScale(2);
    // A negative scale extends the image to the left of its position. Texture column 3 lands on x
    // 6..8 and column 0 on x 12..14, next to the position itself.
    mirrored->setScaleX(-2);  // covers x 6..14
    stage.addChild(mirrored);

    // A clip set to its second frame.
    auto clip = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{
        Texture::solid(6, 6, 0x0000FF), Texture::solid(6, 6, 0xFFFF00)});
    clip->setPosition(30, 10);
    // Frames count from 0, so this picks the yellow one.
    clip->setCurrentFrame(1);
    stage.addChild(clip);

    // A tinted quad inside a half-transparent sprite, and an additive quad over it.
    auto group = std::make_shared<Sprite>();
    // The group's alpha carries over to the white quad inside, which has none of its own. Over the
    // 0x20 background its tinted colour becomes (255 + 32) / 2 = 144, (128 + 32) / 2 = 80 and (0 +
    // 32) / 2 = 16.
    group->setAlpha(0.5);
    auto white = quadAt(50, 10, 10, 10, 0xFFFFFF);
    white->setTint(0xFF8000);
    group->addChild(white);
    stage.addChild(group);
    auto glow = quadAt(55, 10, 10, 10, 0x004000);
    // Adding 64 to green turns 80 into 144 where the glow overlaps the tinted quad, and 32 into 96
    // where it lies on the background. Red and blue stay as they were, so the two probes also show
    // that the glow is drawn after the group.
    glow->setBlendMode(BlendMode::Add);
    stage.addChild(glow);

    // A rotated quad: 90 degrees clockwise about its top-left corner.
    auto turned = quadAt(100, 10, 10, 4, 0x00FFFF);
    // With y pointing down, a positive angle turns clockwise. The 10 x 4 quad swings to the left
    // of its corner and covers x 96..100, y 10..20, so (98, 15) is inside and (103, 12) no longer
    // is.
    turned->setRotation(std::numbers::pi / 2);
    stage.addChild(turned);

    // Text in red.
    auto text = std::make_shared<TextField>(40, 10, "AB", testfx::makeFont(), 10, 0xFF0000);
    text->setPosition(10, 100);
    // Left and top alignment tie the glyphs to the field's corner, which the fixed probe positions
    // below depend on.
    text->setHAlign(TextField::HAlign::Left);
    text->setVAlign(TextField::VAlign::Top);
    stage.addChild(text);

    const Bitmap out = frame();
    expectNear(out, 7, 12, {0, 255, 0}, 0, "mirrored image, right column of the texture");
    expectNear(out, 10, 12, {255, 0, 0}, 0, "mirrored image, middle");
    expectNear(out, 13, 16, {255, 0, 0}, 0, "mirrored image, left column below the transparent texel");
    expectNear(out, 13, 11, {32, 32, 32}, 0, "transparent texel shows the background");
    expectNear(out, 33, 13, {255, 255, 0}, 0, "clip frame 1");
    expectNear(out, 52, 15, {144, 80, 16}, 2, "tinted quad at half alpha");
    expectNear(out, 57, 15, {144, 144, 16}, 2, "additive over the tinted quad");
    expectNear(out, 62, 15, {32, 96, 32}, 2, "additive over the background");
    expectNear(out, 98, 15, {0, 255, 255}, 0, "rotated quad");
    expectNear(out, 103, 12, {32, 32, 32}, 0, "where it would be unrotated");
    expectNear(out, 12, 105, {255, 0, 0}, 0, "first glyph");
    expectNear(out, 14, 105, {32, 32, 32}, 0, "gap between glyphs");
    expectNear(out, 16, 105, {255, 0, 0}, 0, "second glyph");
    expectNear(out, 12, 100, {32, 32, 32}, 0, "above the glyphs");
}

TEST_F(HeadlessTest, TurnedAndOverhangingTexturesKeepTheirPixels) {
    // 16 x 4 texels, the last quarter green, turned a quarter clockwise: green ends at the bottom.
    Bitmap strip(16, 4, 0xFF0000FF);
    strip.fill(12, 0, 4, 4, 0x00FF00FF);
    auto turned = std::make_shared<Image>(Texture::fromBitmap(strip));
    turned->setPosition(20, 10);
    turned->setRotation(std::numbers::pi / 2);  // covers x 16..20, y 10..26
    stage.addChild(turned);
    // A one-texel colour stretched past the stage's edges is still drawn where it overlaps the stage.
    auto band = std::make_shared<Image>(Texture::solid(400, 10, 0x0000FF));
    // The band spans x -100..300, past both sides of the 160 px stage. Clipping must cut it down
    // without dropping it, so a pixel near each side is probed.
    band->setPosition(-100, 200);
    stage.addChild(band);
    // The same with a nested, non-uniformly scaled and rotated parent (a sheared quad).
    auto parent = std::make_shared<Sprite>();
    parent->setPosition(100, 100);
    // The parent's stretch is applied after the child's own turn, so the square becomes a sheared
    // diamond that no single rotation plus scale can describe. A renderer that only kept an angle
    // and two scales would miss the probes below.
    parent->setScaleX(3);
    auto child = quadAt(0, 0, 10, 10, 0xFFFFFF);
    child->setRotation(std::numbers::pi / 4);
    parent->addChild(child);
    stage.addChild(parent);
    const Bitmap out = frame();
    expectNear(out, 18, 12, {255, 0, 0}, 0, "turned, first texel");
    expectNear(out, 18, 24, {0, 255, 0}, 0, "turned, last texel");
    expectNear(out, 2, 205, {0, 0, 255}, 0, "overhanging band, left");
    expectNear(out, 157, 205, {0, 0, 255}, 0, "overhanging band, right");
    // The child's corner (10, 0) lands at x 100 + 3 * 7.07, y 100 + 7.07; (0, 10) at x 100 - 21.2, y 107.
    expectNear(out, 100, 108, {255, 255, 255}, 0, "sheared quad, centre line");
    // Traced back from the pixel centre: offset (15.5, 8.5), unstretched to (5.17, 8.5), unturned
    // by 45 degrees to about (9.7, 2.4), which is inside the 10 x 10 quad. The next probe goes to
    // about (3.5, -1.4), which is outside.
    expectNear(out, 115, 108, {255, 255, 255}, 0, "sheared quad, stretched right");
    expectNear(out, 110, 101, {0, 0, 0}, 0, "sheared quad, beside its top corner");
}

// A menu button's skin is an 8 x 8 region of an atlas cut at (5, 5, 1, 1): its centre and the strips beside
// it are 1-texel regions stretched across the button. Half off any edge of the screen, the part still on it
// shows the same pixels as the whole button does.
TEST(RendererClipping, SlicedButtonHalfOffEachEdgeKeepsItsPixels) {
    Bitmap page(24, 24, 0xFF00FFFF);  // the rest of the atlas, which must never show
    // Red encodes the column and green the row in steps of 25, so a pixel fetched from a wrong
    // texel differs from the right one. No texel is black, which lets the comparison below treat
    // black as outside the button.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            page.setPixel(8 + x, 8 + y,
                          (std::uint32_t(40 + 25 * x) << 24) | (std::uint32_t(40 + 25 * y) << 16) | 0x80FF);
    const auto skin = Texture::region(Texture::fromBitmap(page), {8, 8, 8, 8});
    struct Edge {
        const char* name;
        double x, y;  // the button's top-left; the whole one lies at (30, 100)
    };
    const Edge edges[] = {{"left", -50, 100}, {"right", 110, 100}, {"top", 30, -8}, {"bottom", 30, 231}};
    // At scale 3 the slices' edges and the cut no longer fall on single device pixels per logical
    // one, so both mappings are tried.
    for (const int scale : {1, 3}) {
        auto renderer = SdlRenderer::createHeadless({160, 240}, 160 * scale, 240 * scale);
        // Each call uses a stage of its own but the same renderer, so the pictures differ in
        // nothing but the button's position.
        auto draw = [&](double x, double y) {
            Stage stage{{160, 240}};
            auto button = std::make_shared<Scale9Image>(skin, Rect{5, 5, 1, 1});
            button->setSize(100, 17);
            button->setPosition(x, y);
            stage.addChild(button);
            renderer->clear();
            renderer->drawStage(stage);
            return renderer->readPixels();
        };
        const Bitmap whole = draw(30, 100);
        for (const Edge& e : edges) {
            const Bitmap cut = draw(e.x, e.y);
            // Offset from a pixel of the cut picture to the same spot of the button in the whole
            // picture. For the left edge at scale 1, dx = 30 + 50 = 80, so column 0 of the cut
            // picture is compared with column 80 of the whole one.
            const int dx = int(30 - e.x) * scale, dy = int(100 - e.y) * scale;
            int shown = 0, wrong = 0;
            for (int y = 0; y < cut.height(); ++y)
                for (int x = 0; x < cut.width(); ++x) {
                    const int wx = x + dx, wy = y + dy;
                    // Shifted positions may fall outside the reference picture, where there is
                    // nothing to compare with and reading would leave the bitmap.
                    if (wx < 0 || wy < 0 || wx >= whole.width() || wy >= whole.height()) continue;
                    if ((whole.pixel(wx, wy) >> 8) == 0) continue;  // outside the button
                    ++shown;
                    if (cut.pixel(x, y) != whole.pixel(wx, wy)) ++wrong;
                }
            // Guards against an empty comparison. At scale 1 the left and right cuts leave 50 x 17
            // = 850 px and the top and bottom ones 100 x 9 = 900, all well above the limit; the
            // count grows with the square of the scale.
            EXPECT_GT(shown, 100 * scale * scale) << e.name << " at scale " << scale;
            EXPECT_EQ(wrong, 0) << e.name << " at scale " << scale << ": pixels unlike the whole button";
        }
    }
}

TEST_F(HeadlessTest, BlendNoneShowsTransparentTexelsBlack) {
    stage.addChild(quadAt(0, 0, 160, 240, 0xFFFFFF));
    Bitmap px(2, 1, 0xFF0000FF);
    px.setPixel(0, 0, 0xFFFFFF00);  // white but fully transparent
    auto image = std::make_shared<Image>(Texture::fromBitmap(px));
    // Each texel becomes a 10 px square: the transparent one covers x 0..10, the opaque one x
    // 10..20. With a white background and white hidden colour, a black result rules out both
    // blending and copying the raw colour.
    image->setScale(10);
    image->setBlendMode(BlendMode::None);
    stage.addChild(image);
    const Bitmap out = frame();
    expectNear(out, 5, 5, {0, 0, 0}, 0, "transparent texel");
    expectNear(out, 15, 5, {255, 0, 0}, 0, "opaque texel");
}

TEST_F(HeadlessTest, ConsecutiveImagesOfOneTextureShareADrawCall) {
    auto tex = Texture::fromBitmap(Bitmap(8, 8, 0xFF00FFFF));
    auto atlasA = Texture::region(tex, {0, 0, 4, 4}), atlasB = Texture::region(tex, {4, 4, 4, 4});
    for (int i = 0; i < 50; ++i) {
        // Alternating regions would break the batch at every image if batches were kept per
        // region. One call for all 50 shows that they are keyed on the texture both regions are
        // cut from.
        auto im = std::make_shared<Image>(i % 2 ? atlasA : atlasB);
        im->setPosition(i, i);
        stage.addChild(im);
    }
    frame();
    EXPECT_EQ(renderer->drawCalls(), 1u);
    auto add = std::make_shared<Image>(atlasA);
    add->setBlendMode(BlendMode::Add);
    // A change of blend mode ends the batch, and the normal image after it cannot rejoin the first
    // one without changing the drawing order. That makes three batches: normal, add, normal.
    stage.addChild(add);
    stage.addChild(std::make_shared<Image>(atlasB));
    frame();
    // Had the counter kept the one call of the earlier frame, it would now be 4, so it counts a
    // single frame.
    EXPECT_EQ(renderer->drawCalls(), 3u);
}

// Images wholly outside the picture are not drawn at all (no batch of their own between two of another
// texture); one that pokes a pixel in still is.
TEST_F(HeadlessTest, ImagesOutsideThePictureCostNoDrawCall) {
    auto inside = Texture::fromBitmap(Bitmap(8, 8, 0xFF0000FF));
    auto outside = Texture::fromBitmap(Bitmap(8, 8, 0x00FF00FF));
    struct Place {
        double x, y;
        bool drawn;
    };
    // The images are 8 px wide and high. At x = -8 one ends exactly on the edge and shows nothing,
    // while at -7 its last column is on screen; likewise 160 is just past the right edge and 159
    // shows one column. The (159, 239) case leaves a single corner pixel.
    const Place places[] = {{-8, 50, false},     {160, 50, false}, {50, -8, false}, {50, 240, false},
                            {-200, -300, false}, {-7, 50, true},   {159, 239, true}};
    for (const Place& p : places) {
        stage.removeChildren();
        stage.addChild(std::make_shared<Image>(inside));
        auto far = std::make_shared<Image>(outside);
        far->setPosition(p.x, p.y);
        stage.addChild(far);
        auto last = std::make_shared<Image>(inside);
        last->setPosition(20, 0);
        stage.addChild(last);
        const Bitmap out = frame();
        // The two red images share a texture. If the green one between them is skipped they merge
        // into one call; if it is drawn it splits them, giving three.
        EXPECT_EQ(renderer->drawCalls(), p.drawn ? 3u : 1u) << p.x << ", " << p.y;
        if (p.drawn) {
            // Finds a pixel that is both in the image and on the screen by clamping the image's
            // last column: -7 + 7 = 0 stays, and 159 + 7 = 166 becomes 159.
            const int x = std::clamp(static_cast<int>(p.x) + 7, 0, 159),
                      y = std::clamp(static_cast<int>(p.y), 0, 239);
            expectNear(out, x, y, {0, 255, 0}, 0, "the pixel inside");
        }
    }
}

// A quad blended or added at an alpha that rounds to 0 changes no pixel: it costs no draw call either.
TEST_F(HeadlessTest, QuadsTooFaintToChangeAPixelCostNoDrawCall) {
    auto under = Texture::fromBitmap(Bitmap(8, 8, 0xFF0000FF));
    auto faint = Texture::fromBitmap(Bitmap(8, 8, 0x00FF00FF));
    struct Case {
        double alpha;
        BlendMode mode;
        bool drawn;
    };
    // Alphas just below and just above half of one 8-bit level: about 0.4997 and 0.5003 after
    // multiplying by 255, so one rounds to 0 and the other to 1. The last row fixes that Multiply
    // is not skipped at the lower alpha, unlike Normal and Add.
    const Case cases[] = {{0.5 / 255 - 1e-6, BlendMode::Normal, false},
                          {0.5 / 255 - 1e-6, BlendMode::Add, false},
                          {0.5 / 255 + 1e-6, BlendMode::Normal, true},
                          {0.5 / 255 + 1e-6, BlendMode::Add, true},
                          {0.5 / 255 - 1e-6, BlendMode::Multiply, true}};
    for (const Case& c : cases) {
        stage.removeChildren();
        stage.addChild(std::make_shared<Image>(under));
        auto image = std::make_shared<Image>(faint);
        image->setAlpha(c.alpha);
        image->setBlendMode(c.mode);
        stage.addChild(image);
        auto last = std::make_shared<Image>(under);
        last->setPosition(20, 0);
        stage.addChild(last);
        const Bitmap out = frame();
        // The same counting trick as with images off the screen: a skipped image lets its two
        // neighbours merge into one call.
        EXPECT_EQ(renderer->drawCalls(), c.drawn ? 3u : 1u) << c.alpha << " " << static_cast<int>(c.mode);
        if (!c.drawn) expectNear(out, 2, 2, {255, 0, 0}, 0, "under the faint quad");
    }
}

TEST_F(HeadlessTest, RedrawsAfterRecoveryAndFollowsPixelEdits) {
    auto tex = Texture::fromBitmap(Bitmap(4, 4, 0x0000FFFF));
    auto image = std::make_shared<Image>(tex);
    image->setScale(4);
    stage.addChild(image);
    expectNear(frame(), 8, 8, {0, 0, 255}, 0, "first upload");
    // The scene and its Texture object are left as they are, so the next frame has to rebuild
    // whatever the renderer held for them from the pixels the texture still keeps.
    renderer->recover();
    expectNear(frame(), 8, 8, {0, 0, 255}, 0, "after recovery");
    // Editing goes through the returned reference and no upload is asked for. The next frame must
    // notice the change by itself and not draw its older copy.
    tex->editPixels().fill(0, 0, 4, 4, 0xFFFF00FF);
    expectNear(frame(), 8, 8, {255, 255, 0}, 0, "after an edit");
}

TEST_F(HeadlessTest, OverlayDrawsInDevicePxWithClipping) {
    // The steps are written out because frame() would read the pixels back before the overlay is
    // drawn.
    renderer->clear();
    renderer->drawStage(stage);
    // Half of white over the black background is 127.5, hence 128 with a tolerance of 1.
    renderer->fillRect({10, 10, 20, 20}, 0xFFFFFF, 0.5);
    // The clip spans x 50..55 while the fill below spans x 40..80, so (45, 10) lies inside the
    // fill and stays black only because of the clip.
    renderer->setClip({50, 0, 5, 240});
    renderer->fillRect({40, 0, 40, 40}, 0x00FF00, 1);
    // The texture is drawn at x 100, outside the clip, and would not appear if the clip were still
    // set.
    renderer->clearClip();
    // The array is a temporary that dies at the end of this statement, so the pointer is valid
    // just for the duration of the call. Its bytes are in the order red, green, blue, alpha.
    auto tex = renderer->makeTexture(1, 1, std::array<std::uint8_t, 4>{255, 0, 0, 255}.data());
    renderer->drawTexture(*tex, {100, 100, 10, 10}, 1);
    const Bitmap px = renderer->readPixels();
    expectNear(px, 15, 15, {128, 128, 128}, 1, "half-alpha fill");
    expectNear(px, 52, 10, {0, 255, 0}, 0, "inside the clip");
    expectNear(px, 45, 10, {0, 0, 0}, 0, "outside the clip");
    expectNear(px, 105, 105, {255, 0, 0}, 0, "texture");
}

TEST_F(HeadlessTest, CaptureServesTheNextFrameAndSavesAPng) {
    stage.addChild(quadAt(20, 30, 10, 10, 0x3366CC));
    renderer->clear();
    renderer->drawStage(stage);
    renderer->present();
    EXPECT_FALSE(renderer->takeCapture().has_value());  // nothing asked

    // A request made before the frame is served by present, and takeCapture then hands the picture
    // over once. Both the stage and anything drawn on top of it before present end up in it.
    renderer->requestCapture();
    renderer->clear();
    renderer->drawStage(stage);
    renderer->fillRect({0, 0, 5, 5}, 0xFF0000, 1);  // the overlay is in the picture too
    renderer->present();
    std::optional<Bitmap> shot = renderer->takeCapture();
    // Stops the test here, since the lines below dereference the optional.
    ASSERT_TRUE(shot.has_value());
    EXPECT_FALSE(renderer->takeCapture().has_value());  // served once
    ASSERT_EQ(shot->width(), 160);
    ASSERT_EQ(shot->height(), 240);

    testfx::TempDir dir;
    shot->savePng(dir.file("shot.png"));
    // Reading the file back checks the picture through a full PNG round trip: the stage's quad,
    // the overlay and the opaque black background, with exact values and alpha.
    const Bitmap back = Bitmap::loadPng(dir.file("shot.png"));
    ASSERT_EQ(back.width(), 160);
    EXPECT_EQ(back.pixel(25, 35), 0x3366CCFFu);
    EXPECT_EQ(back.pixel(2, 2), 0xFF0000FFu);
    EXPECT_EQ(back.pixel(100, 100), 0x000000FFu);
    // A folder that does not exist is reported by an exception; saving does not fail silently.
    EXPECT_THROW(shot->savePng(dir.file("no/such/folder/shot.png")), std::runtime_error);
}

TEST(RendererWindow, FallsBackToSoftwareAndFollowsTheWindowSize) {
    // The dummy video driver has no accelerated renderer: the window build must still come up.
    std::unique_ptr<SdlRenderer> renderer;
    // A machine without usable video skips the test, since creating the window throws there. Other
    // exception types still fail it.
    try {
        renderer = SdlRenderer::createWindow("test", {160, 240}, 320, 480);
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no video here: " << e.what();
    }
    EXPECT_FALSE(renderer->headless());
    EXPECT_FALSE(renderer->rendererName().empty());
    // 320 x 480 has the stage's proportions, so the view fills the window at scale 2 with no bars.
    EXPECT_EQ(renderer->viewport(), (Rect{0, 0, 320, 480}));
    renderer->resize(800, 600);
    // The expected view is computed from the size the renderer reports, not from 800 x 600, so the
    // check holds even if the window ends up with another size.
    EXPECT_EQ(renderer->viewport(),
              Renderer::letterbox(renderer->deviceWidth(), renderer->deviceHeight(), {160, 240}));
    Stage stage{{160, 240}};
    stage.addChild(quadAt(0, 0, 10, 10, 0xFFFFFF));
    renderer->requestCapture();
    renderer->clear();
    renderer->drawStage(stage);
    renderer->present();
    const std::optional<Bitmap> shot = renderer->takeCapture();
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width(), renderer->deviceWidth());
}

TEST_F(HeadlessTest, LostContextEventsUploadTheTexturesAgain) {
    auto image = std::make_shared<Image>(Texture::fromBitmap(Bitmap(4, 4, 0x00FF00FF)));
    image->setScale(4);
    stage.addChild(image);
    // Draws once before the events, so the texture has already been uploaded when the reset
    // arrives.
    frame();
    for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SDL_Event e{};
        e.type = type;
        // True tells the caller that the event was the renderer's own. After it, the same scene
        // must come out right with no further call. The mouse event further down is declined with
        // false.
        EXPECT_TRUE(renderer->handleEvent(e));
        expectNear(frame(), 8, 8, {0, 255, 0}, 0, "after a reset");
    }
    SDL_Event other{};
    other.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(renderer->handleEvent(other));
}

TEST_F(HeadlessTest, TrimmedAndScaledRegionsDrawAtTheirFrame) {
    // A 2x sheet: an 8 x 8 px green block trimmed out of a 12 x 12 px frame (2 px margin left, 4 px top).
    Bitmap sheet(16, 16, 0x000000FF);
    sheet.fill(0, 0, 8, 8, 0x00FF00FF);
    auto base = Texture::fromBitmap(sheet, 2);
    // Region and frame are in logical units, half the sheet's pixels: 4 x 4 stands for the 8 x 8
    // px block. The frame's negative origin is the trimmed margin, 1 unit to the left and 2 above,
    // inside an untrimmed size of 6 x 6.
    auto trimmed = Texture::region(base, {0, 0, 4, 4}, Rect{-1, -2, 6, 6});
    auto image = std::make_shared<Image>(trimmed);
    EXPECT_DOUBLE_EQ(image->width(), 6);  // logical: untrimmed frame at scale 2
    // The position applies to the untrimmed frame. With the image scale of 2, the green pixels
    // start at 20 + 1 * 2 = 22 and 20 + 2 * 2 = 24 and are 4 * 2 = 8 px wide and high.
    image->setPosition(20, 20);
    image->setScale(2);  // frame covers 20..32; the pixels 22..30 x 24..32
    stage.addChild(image);
    const Bitmap out = frame();
    expectNear(out, 22, 24, {0, 255, 0}, 0, "first trimmed px");
    expectNear(out, 29, 31, {0, 255, 0}, 0, "last trimmed px");
    expectNear(out, 21, 24, {0, 0, 0}, 0, "left margin");
    expectNear(out, 22, 23, {0, 0, 0}, 0, "top margin");
    expectNear(out, 30, 28, {0, 0, 0}, 0, "right of the pixels");
}

TEST(RendererSnapping, QuadsThatTouchLeaveNoGapAtAFractionalScale) {
    auto renderer = SdlRenderer::createHeadless({160, 240}, 270, 405);  // scale 1.6875
    Stage stage{{160, 240}};
    // Neighbours share an edge in logical units, but its device position is fractional: the first
    // shared edge is 17.4 * 1.6875 = 29.36. Both quads must round it to the same column, 29, or a
    // black or partly covered column would show between them.
    for (int i = 0; i < 6; ++i) stage.addChild(quadAt(10.3 + 7.1 * i, 10.2, 7.1, 5.3, 0xFFFFFF));
    renderer->clear();
    renderer->drawStage(stage);
    const Bitmap px = renderer->readPixels();
    // Edges snap to floor(v + 0.5). The row starts at 10.3 * 1.6875 = 17.38, which gives 17, and
    // ends at 52.9 * 1.6875 = 89.27, which gives 89 as the first column past it, so the last white
    // column is 88.
    const int first = static_cast<int>(std::floor(10.3 * 1.6875 + 0.5));
    const int last = static_cast<int>(std::floor((10.3 + 7.1 * 6) * 1.6875 + 0.5)) - 1;
    for (int x = first; x <= last; ++x) expectNear(px, x, 20, {255, 255, 255}, 0, "row of touching quads");
    expectNear(px, first - 1, 20, {0, 0, 0}, 0, "left of the row");
    expectNear(px, last + 1, 20, {0, 0, 0}, 0, "right of the row");
}

namespace {

TEST(WindowRenderer, AutoProfileTestsTheListInOrderAndKeepsTheFirstThatWorks) {
    std::vector<std::string> lines;
    eng::log::setEcho(false);
    // The sink refers to the local vector, so it must be removed before the test returns. Each
    // line is copied into a string because the view it arrives in need not outlive the call.
    const int sink = eng::log::addSink([&](std::string_view l) { lines.emplace_back(l); });
    auto renderer = SdlRenderer::createWindow("profiles", {160, 240}, 160, 240);
    eng::log::removeSink(sink);
    eng::log::setEcho(true);

    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "Graphics profiles: accelerated, software; test delay 0 ms");
    EXPECT_EQ(lines.back(), "Graphics profile " + renderer->profile() + " is supported");
    const auto& list = SdlRenderer::profiles();
    const auto chosen = std::find(list.begin(), list.end(), renderer->profile());
    ASSERT_NE(chosen, list.end());
    // Every profile before the chosen one was tested and found wanting, in the list's order.
    ASSERT_EQ(lines.size(), std::size_t(chosen - list.begin()) + 2);
    // rfind with position 0 matches only at the start of the line, which makes it a prefix test
    // and leaves the rest of the line free to give a reason.
    for (auto it = list.begin(); it != chosen; ++it)
        EXPECT_EQ(lines[1 + (it - list.begin())].rfind("Graphics profile " + *it + " is not supported", 0),
                  0u);
}

TEST(WindowRenderer, AGivenProfileIsUsedWithoutTests) {
    std::vector<std::string> lines;
    const int sink = eng::log::addSink([&](std::string_view l) { lines.emplace_back(l); });
    auto renderer = SdlRenderer::createWindow("software", {160, 240}, 160, 240, false, "software");
    eng::log::removeSink(sink);
    EXPECT_EQ(renderer->profile(), "software");
    // Naming a profile skips the search, so not even its heading line is logged.
    EXPECT_TRUE(lines.empty());
}

}  // namespace

// Turned, mirrored, scaled and tinted images against the picture they stand for: a screen pixel whose centre
// lies well inside the image shows the texel under that centre (bar a few whose centre sits on a texel
// border), never one from further than beside it. A wrong turn, mirror or offset shows texels from elsewhere.
TEST_F(HeadlessTest, TurnedImagesShowTheTexelUnderEachPixel) {
    constexpr int kW = 8, kH = 6;
    Bitmap px(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px.setPixel(x, y,
                        static_cast<std::uint32_t>(40 + 25 * x) << 24 |
                            static_cast<std::uint32_t>(40 + 35 * y) << 16 | 0x80FFu);
    const auto texture = Texture::fromBitmap(px);
    struct Case {
        double degrees, scaleX, scaleY;
        std::uint32_t tint;
    };
    // Between them the cases cover angles in both directions, uneven scales, a mirror on either
    // axis and a tint. A slip in the order of turn and mirror shows up only when both are present.
    const Case cases[] = {{30, 4, 4, 0xFFFFFF},
                          {135, 5, 3, 0xFFFFFF},
                          {-70, -4, 4, 0xFFFFFF},
                          {200, 3, -5, 0xFFFFFF},
                          {12, 6, 6, 0x808080}};
    for (const Case& c : cases) {
        stage.removeChildren();
        auto image = std::make_shared<Image>(texture);
        // The pivot is in texels and marks the image's centre, so that centre lands on (80, 120)
        // and both turning and mirroring happen about it.
        image->setPivotX(kW / 2.0), image->setPivotY(kH / 2.0);
        image->setPosition(80, 120);
        image->setRotation(c.degrees * std::numbers::pi / 180);
        image->setScaleX(c.scaleX), image->setScaleY(c.scaleY);
        image->setTint(c.tint);
        stage.addChild(image);
        const Bitmap out = frame();
        // Whether a screen colour is the tinted texel (tx, ty). Neighbouring texels differ by 25
        // in red or 35 in green, and still by about 12 or 17 under the grey tint, so a tolerance
        // of 2 cannot confuse them. Clamping lets callers ask for neighbours beyond the border.
        auto shows = [&](Rgb got, int tx, int ty) {
            const std::uint32_t t = px.pixel(std::clamp(tx, 0, kW - 1), std::clamp(ty, 0, kH - 1));
            const int r = static_cast<int>((t >> 24) * (c.tint >> 16) / 255);
            const int g = static_cast<int>(((t >> 16) & 0xFF) * ((c.tint >> 8) & 0xFF) / 255);
            return std::abs(got.r - r) <= 2 && std::abs(got.g - g) <= 2;
        };
        const double a = c.degrees * std::numbers::pi / 180, cs = std::cos(a), sn = std::sin(a);
        // 1.5 screen pixels expressed in texels, using the smaller scale so that it is enough on
        // both axes: 0.375 at scale 4, 0.5 for the 5 x 3 case. It keeps the check away from the
        // outer edges.
        const double margin = 1.5 / std::min(std::fabs(c.scaleX), std::fabs(c.scaleY));
        int inside = 0, exact = 0, astray = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                // Back from the screen to texels: unturn, unscale, unpivot.
                const double dx = x + 0.5 - 80, dy = y + 0.5 - 120;
                // The steps are undone in reverse order of drawing. At 30 degrees and scale 4, an
                // offset of (15.5, 0.5) gives u = (0.866 * 15.5 + 0.5 * 0.5) / 4 + 4 = 7.42 and v
                // = (-0.5 * 15.5 + 0.866 * 0.5) / 4 + 3 = 1.17, which is texel (7, 1).
                const double u = (cs * dx + sn * dy) / c.scaleX + kW / 2.0;
                const double v = (-sn * dx + cs * dy) / c.scaleY + kH / 2.0;
                if (u < margin || v < margin || u > kW - margin || v > kH - margin) continue;
                ++inside;
                const Rgb got = rgbAt(out, x, y);
                // The margin keeps u and v positive, so the cast, which cuts towards zero, rounds
                // down as needed.
                const int tu = static_cast<int>(u), tv = static_cast<int>(v);
                if (shows(got, tu, tv)) {
                    ++exact;
                    continue;
                }
                // A centre close to a texel border may fall to either side by rounding. Such a
                // pixel is accepted if it shows one of the surrounding texels, and counts as
                // astray otherwise.
                bool beside = false;
                for (int ny = -1; ny <= 1; ++ny)
                    for (int nx = -1; nx <= 1; ++nx) beside = beside || shows(got, tu + nx, tv + ny);
                if (!beside) ++astray;
            }
        const std::string what = std::to_string(c.degrees) + " degrees, scale " + std::to_string(c.scaleX) +
                                 " x " + std::to_string(c.scaleY);
        // Makes sure that enough pixels were examined for the two counts below to mean something.
        ASSERT_GT(inside, 200) << what;
        EXPECT_EQ(astray, 0) << what;
        // The limit uses integer arithmetic: of 600 pixels inside, more than 570 must show the
        // exact texel. A picture shifted by about one texel would leave astray at 0 but fail here.
        EXPECT_GT(exact, inside * 95 / 100) << what << ": " << exact << " of " << inside;
    }
}

// The same texels alone and as a region of an atlas too large for whole tinted copies, amid texels that
// would show if a region were read from the wrong place.
std::vector<std::pair<std::string, std::shared_ptr<Texture>>> aloneAndInAnAtlas(const Bitmap& px) {
    // The filler is a colour that would stand out if a read strayed outside the region.
    Bitmap atlas(512, 160, 0xFF00FFFF);
    // The offset (300, 100) must match the region returned below, and the bitmap has to fit into
    // the 212 x 60 px that remain to the right and below it.
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x) atlas.setPixel(300 + x, 100 + y, px.pixel(x, y));
    return {{"alone", Texture::fromBitmap(px)},
            {"in an atlas",
             Texture::region(Texture::fromBitmap(atlas),
                             {300, 100, static_cast<double>(px.width()), static_cast<double>(px.height())})}};
}

// Upright images scaled up, down and mirrored, blended normally, faded, tinted and added: each pixel shows
// the texel SDL's nearest scaling picks (its 16.16 step, half a step in; a mirror flips the scaled picture)
// and its blend within 3 levels of the exact value.
TEST_F(HeadlessTest, UprightImagesShowSdlsTexelsBlendedNearTheExactValue) {
    constexpr int kW = 5, kH = 3;
    constexpr Rgb kBackground{32, 64, 96};
    Bitmap px(kW, kH);
    // Red tells the column and green the row. Column 2 is partly transparent, so texel alpha and
    // image alpha are tested in combination.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px.setPixel(x, y,
                        static_cast<std::uint32_t>(40 + 40 * x) << 24 |
                            static_cast<std::uint32_t>(60 + 60 * y) << 16 | 0x80u << 8 |
                            (x == 2 ? 160u : 255u));
    struct Case {
        int width, height;  // on screen, px
        bool mirrorX, mirrorY;
        BlendMode mode;
        double alpha;
        std::uint32_t tint;
    };
    // Sizes such as 7 x 5 or 11 x 4 from 5 x 3 texels give uneven steps, where a different
    // rounding rule would pick other texels. The 5 x 3 cases are unscaled and isolate tint, fading
    // and mirroring.
    const Case cases[] = {{7, 5, false, false, BlendMode::Normal, 1, 0xFFFFFF},
                          {12, 3, true, false, BlendMode::Normal, 1, 0xFFFFFF},
                          {3, 2, false, true, BlendMode::Normal, 0.5, 0xFFFFFF},
                          {5, 3, true, true, BlendMode::Normal, 1, 0x80C0FF},
                          {5, 3, false, false, BlendMode::Normal, 0.3, 0x40FF80},
                          {9, 7, true, false, BlendMode::Add, 0.7, 0xFF8040},
                          {5, 3, false, false, BlendMode::Add, 1, 0xFFFFFF},
                          {11, 4, false, false, BlendMode::Multiply, 0.6, 0}};
    constexpr int kLeft = 20, kTop = 30;
    for (const auto& [source, texture] : aloneAndInAnAtlas(px))
        for (const Case& c : cases) {
            stage.removeChildren();
            stage.addChild(
                quadAt(0, 0, 160, 240,
                       static_cast<std::uint32_t>(kBackground.r << 16 | kBackground.g << 8 | kBackground.b)));
            auto image = std::make_shared<Image>(texture);
            const double sx = static_cast<double>(c.width) / kW, sy = static_cast<double>(c.height) / kH;
            image->setScaleX(c.mirrorX ? -sx : sx), image->setScaleY(c.mirrorY ? -sy : sy);
            // A mirrored image extends to the left of or above its position, so the position moves
            // by the full size to keep the picture in the same rectangle in all cases.
            image->setPosition(kLeft + (c.mirrorX ? c.width : 0), kTop + (c.mirrorY ? c.height : 0));
            image->setBlendMode(c.mode);
            image->setAlpha(c.alpha);
            image->setTint(c.tint);
            stage.addChild(image);
            const Bitmap out = frame();
            // Index of the source texel for screen pixel i along one axis. For 7 px over 5 texels
            // the step is 327680 / 7 = 46811; pixel 3 gives (3 * 46811 + 23405) >> 16 = 2. A
            // mirrored pixel 0 is looked up as pixel 6, which gives texel 4.
            auto texel = [](int i, int screen, int texels, bool mirrored) {
                const int inc = (texels << 16) / screen;
                const int j = mirrored ? screen - 1 - i : i;
                return (j * inc + inc / 2) >> 16;
            };
            int wrong = 0;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const std::uint32_t t =
                        px.pixel(texel(x, c.width, kW, c.mirrorX), texel(y, c.height, kH, c.mirrorY));
                    // Texel alpha and image alpha multiply: in column 2 at alpha 0.5 the coverage
                    // is 160 / 255 * 0.5 = 0.31.
                    const double a = (t & 0xFF) / 255.0 * c.alpha;
                    const int channel[3] = {static_cast<int>(t >> 24), static_cast<int>((t >> 16) & 0xFF),
                                            static_cast<int>((t >> 8) & 0xFF)};
                    const int tint[3] = {static_cast<int>(c.tint >> 16),
                                         static_cast<int>((c.tint >> 8) & 0xFF),
                                         static_cast<int>(c.tint & 0xFF)};
                    const int bg[3] = {kBackground.r, kBackground.g, kBackground.b};
                    const Rgb got = rgbAt(out, kLeft + x, kTop + y);
                    const int shown[3] = {got.r, got.g, got.b};
                    for (int k = 0; k < 3; ++k) {
                        // The tint scales the colour and leaves the coverage alone. For red 40
                        // under tint 0x40 this is about 10; at alpha 0.3 over a background of 32
                        // the normal blend then expects 10 * 0.3 + 32 * 0.7 = 25.4.
                        const double src = channel[k] * tint[k] / 255.0;
                        double want = 0;
                        if (c.mode == BlendMode::Add)
                            want = std::min(255.0, src * a + bg[k]);
                        else if (c.mode == BlendMode::Multiply)
                            want = src * bg[k] / 255.0 * a + bg[k] * (1 - a);
                        else
                            want = src * a + bg[k] * (1 - a);
                        // Counts channels, not pixels, so one bad pixel can add up to 3.
                        if (std::fabs(shown[k] - want) > 3) ++wrong;
                    }
                }
            EXPECT_EQ(wrong, 0) << source << ", " << c.width << " x " << c.height
                                << (c.mirrorX ? " mirrored" : "") << (c.mirrorY ? " flipped" : "")
                                << ", alpha " << c.alpha;
            // Nothing beside the image.
            expectNear(out, kLeft - 1, kTop, kBackground, 0, "left of the image");
            expectNear(out, kLeft + c.width, kTop + c.height - 1, kBackground, 0, "right of the image");
            expectNear(out, kLeft, kTop + c.height, kBackground, 0, "below the image");
        }
}

// A black multiplied shadow, turned, darkens each pixel by the coverage of the texel under it: dst * (1 - a),
// as an upright one does, from an atlas too. A wrong turn or offset shows another column's coverage.
TEST_F(HeadlessTest, TurnedShadowsDarkenEachPixelByTheCoverageUnderIt) {
    constexpr int kW = 8, kH = 6;
    constexpr Rgb kBackground{200, 150, 100};
    constexpr double kAlpha = 0.6;
    Bitmap px(kW, kH);
    // Coverage rises from 60 in column 0 to 235 in column 7 and is the same in all rows, so the
    // darkness of a pixel identifies its column.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) px.setPixel(x, y, 0x40A0E000u | static_cast<std::uint32_t>(60 + 25 * x));
    for (const auto& [source, texture] : aloneAndInAnAtlas(px))
        for (const double degrees : {30.0, -115.0}) {
            stage.removeChildren();
            stage.addChild(
                quadAt(0, 0, 160, 240,
                       static_cast<std::uint32_t>(kBackground.r << 16 | kBackground.g << 8 | kBackground.b)));
            auto shadow = std::make_shared<Image>(texture);
            shadow->setPivotX(kW / 2.0), shadow->setPivotY(kH / 2.0);
            shadow->setPosition(80, 120);
            shadow->setRotation(degrees * std::numbers::pi / 180);
            shadow->setScale(5);
            // A zero tint blackens the texels, which leaves their coverage as the sole influence
            // on the picture.
            shadow->setTint(0);
            shadow->setAlpha(kAlpha);
            shadow->setBlendMode(BlendMode::Multiply);
            stage.addChild(shadow);
            const Bitmap out = frame();
            // Expected darkening for one column: in column 0, a = 60 / 255 * 0.6 = 0.14 and red
            // falls from 200 to about 172; in column 7, a = 0.55 and it falls to about 89.
            // Adjacent columns are some 12 levels of red apart, well beyond the tolerance of 3.
            auto shows = [&](Rgb got, int tx) {
                const double a = (60 + 25 * std::clamp(tx, 0, kW - 1)) / 255.0 * kAlpha;
                return std::fabs(got.r - kBackground.r * (1 - a)) <= 3 &&
                       std::fabs(got.b - kBackground.b * (1 - a)) <= 3;
            };
            const double a = degrees * std::numbers::pi / 180, cs = std::cos(a), sn = std::sin(a);
            int inside = 0, exact = 0, astray = 0;
            for (int y = 0; y < out.height(); ++y)
                for (int x = 0; x < out.width(); ++x) {
                    const double dx = x + 0.5 - 80, dy = y + 0.5 - 120;
                    const double u = (cs * dx + sn * dy) / 5 + kW / 2.0,
                                 v = (-sn * dx + cs * dy) / 5 + kH / 2.0;
                    const Rgb got = rgbAt(out, x, y);
                    // Half a texel is 2.5 screen pixels at scale 5. Beyond that distance the
                    // background has to be exactly intact; any change there counts as astray.
                    if (u < -0.5 || v < -0.5 || u > kW + 0.5 || v > kH + 0.5) {
                        if (got.r != kBackground.r || got.b != kBackground.b) ++astray;  // outside: untouched
                        continue;
                    }
                    // Pixels in the band around the outline may fall either way and are not
                    // judged.
                    if (u < 0.3 || v < 0.3 || u > kW - 0.3 || v > kH - 0.3) continue;
                    ++inside;
                    const int tu = static_cast<int>(u);
                    // Only the column matters, since rows do not differ in coverage. A
                    // neighbouring column is tolerated for centres on a texel border, but does not
                    // count as exact.
                    if (shows(got, tu))
                        ++exact;
                    else if (!shows(got, tu - 1) && !shows(got, tu + 1))
                        ++astray;
                }
            const std::string what = std::string(source) + ", " + std::to_string(degrees) + " degrees";
            ASSERT_GT(inside, 800) << what;
            EXPECT_EQ(astray, 0) << what;
            EXPECT_GT(exact, inside * 95 / 100) << what << ": " << exact << " of " << inside;
        }
}

// An atlas too large for tinted copies is drawn by SDL; one region copied in several ways in one frame
// (plain, scaled, faded, tinted) shows what each way shows alone, and every way follows an edit of the atlas.
TEST_F(HeadlessTest, OneAtlasCopiedInSeveralWaysShowsEachWayAsAloneAndFollowsEdits) {
    auto atlas = Texture::fromBitmap(Bitmap(512, 160, 0x2040C0FF));
    const auto cell = Texture::region(atlas, {8, 8, 6, 6});
    struct Way {
        double scale, alpha;
        std::uint32_t tint;
    };
    const Way ways[] = {{1, 1, 0xFFFFFF}, {1.5, 1, 0xFFFFFF}, {1, 0.5, 0xFFFFFF},
                        {1, 1, 0x0064FF}, {2, 0.4, 0x404040}, {1, 0.7, 0x80FF80}};
    // Draws one way by its index, or all of them when given a number past the last index. Each
    // image keeps its position either way, and the 20 px spacing exceeds the largest width of 12
    // px, so the images do not overlap and the pictures can be compared pixel by pixel.
    auto show = [&](std::size_t only) {
        stage.removeChildren();
        for (std::size_t i = 0; i < std::size(ways); ++i) {
            if (only < std::size(ways) && i != only) continue;
            auto image = std::make_shared<Image>(cell);
            image->setPosition(4 + 20 * static_cast<double>(i), 10);
            image->setScale(ways[i].scale);
            image->setAlpha(ways[i].alpha);
            image->setTint(ways[i].tint);
            stage.addChild(image);
        }
        return frame();
    };
    std::vector<std::uint32_t> before(std::size(ways));
    // The first pass fills any copies made for the separate ways; the second repeats everything
    // after the atlas has been repainted, when such copies would be out of date.
    for (int edit = 0; edit < 2; ++edit) {
        // The edit goes to the atlas, not to the region, so the region must pick it up through the
        // texture it shares.
        if (edit == 1) atlas->editPixels().fill(0, 0, 512, 160, 0xE0A020FF);
        const Bitmap together = show(std::size(ways));
        for (std::size_t i = 0; i < std::size(ways); ++i) {
            const Bitmap alone = show(i);
            // Two pixels in from the image's left edge, so the column lies inside even the
            // smallest image, which is 6 px wide.
            const int x = 4 + 20 * static_cast<int>(i) + 2;
            // Twelve rows cover the tallest image, scaled by 2. For the shorter ones the remaining
            // rows compare the background below them.
            for (int y = 10; y < 22; ++y)
                EXPECT_EQ(together.pixel(x, y), alone.pixel(x, y))
                    << "way " << i << " at " << x << "," << y << (edit ? " after the edit" : "");
            // The first pass records one pixel of each way and the second demands that it has
            // changed. Comparing together with alone is not enough, since both could show the same
            // outdated copy.
            if (edit == 0)
                before[i] = alone.pixel(x, 12);
            else
                EXPECT_NE(alone.pixel(x, 12), before[i]) << "way " << i << " shows the old pixels";
        }
    }
}
