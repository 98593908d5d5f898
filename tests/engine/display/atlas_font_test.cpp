/*
 * Checks how texture atlases and bitmap fonts are built from XML and how bad input is reported.
 * Parse tests hand XML strings straight to the constructors, so they need no files; load tests
 * write a PNG and its XML into a temporary folder and go through the static load functions.
 * Failure cases run inside errorOf, which turns a thrown error into its message so the test can
 * search it for the file name and, in the parse tests, a phrase naming the fault.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/display/BitmapFont.hpp"
#include "engine/display/Texture.hpp"
#include "engine/display/TextureAtlas.hpp"
#include "tests/engine/display/Fixtures.hpp"

using namespace eng;

namespace {

// The default 64 x 32 size is what the bounds cases below are measured against; changing it can
// turn an outside region into a valid one.
std::shared_ptr<Texture> image(int w = 64, int h = 32) {
    return Texture::fromBitmap(Bitmap(w, h, 0xFFFFFFFF));
}

// The image path is fixed, so a test that loads from disk has to save its picture as sheet.png.
std::string atlasXml(const std::string& subs) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TextureAtlas imagePath=\"sheet.png\">" + subs +
           "</TextureAtlas>";
}

// Catches only std::runtime_error and types derived from it. Another exception type passes through
// and fails the test.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(TextureAtlasParse, RegionsFramesAndPrefixOrder) {
    const std::string xml = atlasXml(
        "<SubTexture name=\"img_boss0001\" x=\"10\" y=\"0\" width=\"10\" height=\"8\"/>"
        "<SubTexture name=\"img_boss0000\" x=\"0\" y=\"0\" width=\"10\" height=\"8\" frameX=\"-2\" "
        "frameY=\"-3\" "
        "frameWidth=\"16\" frameHeight=\"12\"/>"
        "<SubTexture name=\"img_bossy\" x=\"20\" y=\"0\" width=\"4\" height=\"4\"/>"
        "<SubTexture name=\"img_bos\" x=\"24\" y=\"0\" width=\"4\" height=\"4\"/>"
        "<SubTexture name=\"img_turned\" x=\"30\" y=\"0\" width=\"6\" height=\"10\" rotated=\"true\"/>");
    const TextureAtlas atlas(image(), xml, "sheet.xml");
    EXPECT_EQ(atlas.size(), 5u);
    // Matches come back sorted by name, not in XML order: img_boss0001 is declared first yet comes
    // second. img_bossy counts because the match is a plain prefix, while img_bos is shorter than
    // the prefix and drops out.
    EXPECT_EQ(atlas.getNames("img_boss"),
              (std::vector<std::string>{"img_boss0000", "img_boss0001", "img_bossy"}));
    EXPECT_EQ(atlas.getTextures("img_boss").size(), 3u);
    EXPECT_EQ(atlas.getTextures("img_boss").front(), atlas.getTexture("img_boss0000"));
    EXPECT_TRUE(atlas.getNames("img_nothing").empty());
    // A single lookup needs the full name; a prefix shared by several regions still gives null.
    EXPECT_EQ(atlas.getTexture("img_bo"), nullptr);
    EXPECT_EQ(atlas.getNames("").size(), 5u);

    // A trimmed region keeps its untrimmed size and knows where its pixels sit.
    const auto trimmed = atlas.getTexture("img_boss0000");
    EXPECT_DOUBLE_EQ(trimmed->width(), 16);
    EXPECT_DOUBLE_EQ(trimmed->height(), 12);
    // The frame offsets are negated, so frameX -2 and frameY -3 put the stored 10 x 8 pixels at
    // (2, 3) inside the 16 x 12 frame.
    EXPECT_EQ(trimmed->trimRect(), (Rect{2, 3, 10, 8}));
    // A rotated region reads upright: as wide as it is stored tall.
    const auto turned = atlas.getTexture("img_turned");
    EXPECT_DOUBLE_EQ(turned->width(), 10);
    EXPECT_DOUBLE_EQ(turned->height(), 6);
}

TEST(TextureAtlasParse, ScaleTurnsPixelsIntoLogicalSize) {
    const auto sheet = Texture::fromBitmap(Bitmap(64, 32, 0xFFFFFFFF), 2);
    const TextureAtlas atlas(
        sheet, atlasXml("<SubTexture name=\"a\" x=\"8\" y=\"4\" width=\"20\" height=\"10\"/>"), "s.xml");
    EXPECT_DOUBLE_EQ(atlas.getTexture("a")->width(), 10);
    EXPECT_DOUBLE_EQ(atlas.getTexture("a")->height(), 5);
    // The source rectangle stays in sheet pixels; only the reported size is divided by the scale,
    // 20 x 10 becoming 10 x 5.
    EXPECT_EQ(atlas.getTexture("a")->sourceRect(), (Rect{8, 4, 20, 10}));
}

TEST(TextureAtlasParse, BadLayoutsNameTheFileAndTheFault) {
    struct Case {
        const char* what;
        std::string xml;
        const char* expected;
    };
    // In "outside", x 60 plus width 8 is 68, past the 64 px sheet. In "rotated outside", the
    // stored 4 x 40 passes the 32 px height, though 40 x 4 upright would fit, so bounds must be
    // checked on the stored size.
    const Case cases[] = {
        {"malformed", "<TextureAtlas imagePath=\"a.png\"><SubTexture name=\"a\"", "malformed XML"},
        {"wrong root", "<Atlas/>", "no <TextureAtlas>"},
        {"no name", atlasXml("<SubTexture x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>"), "'name'"},
        {"no width", atlasXml("<SubTexture name=\"a\" x=\"0\" y=\"0\" height=\"1\"/>"), "'width'"},
        {"bad number", atlasXml("<SubTexture name=\"a\" x=\"zero\" y=\"0\" width=\"1\" height=\"1\"/>"),
         "'x'"},
        {"half a frame",
         atlasXml("<SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" frameX=\"0\"/>"),
         "'frameY'"},
        {"outside", atlasXml("<SubTexture name=\"a\" x=\"60\" y=\"0\" width=\"8\" height=\"1\"/>"),
         "outside"},
        {"rotated outside",
         atlasXml("<SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"4\" height=\"40\" rotated=\"true\"/>"),
         "outside"},
        {"negative", atlasXml("<SubTexture name=\"a\" x=\"-1\" y=\"0\" width=\"1\" height=\"1\"/>"),
         "outside"},
    };
    for (const Case& c : cases) {
        const std::string msg = errorOf([&] { TextureAtlas(image(), c.xml, "sprites/1x/sheet.xml"); });
        EXPECT_NE(msg.find("sprites/1x/sheet.xml"), std::string::npos) << c.what << ": " << msg;
        EXPECT_NE(msg.find(c.expected), std::string::npos) << c.what << ": " << msg;
    }
}

TEST(TextureAtlasLoad, ReadsXmlAndImageFromAFolder) {
    testfx::TempDir dir;
    // Colours read as 0xRRGGBBAA: the sheet starts opaque red and its right half then turns green,
    // one half for each region.
    Bitmap px(8, 4, 0xFF0000FF);
    px.fill(4, 0, 4, 4, 0x00FF00FF);
    px.setPixel(0, 0, 0x12345600);  // a transparent texel with a colour
    px.savePng(dir.file("sheet.png"));
    // The temporary stream closes at the end of this statement, so the XML is fully written before
    // load reads it.
    std::ofstream(dir.file("sheet.xml")) << atlasXml(
        "<SubTexture name=\"red\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/>"
        "<SubTexture name=\"green\" x=\"4\" y=\"0\" width=\"4\" height=\"4\"/>");
    const auto atlas = TextureAtlas::load(dir.file("sheet.xml"));
    const Bitmap green = atlas->getTexture("green")->readPixels();
    ASSERT_EQ(green.width(), 4);
    // Coordinates count from the region's own corner: (1, 1) here is (5, 1) on the sheet.
    EXPECT_EQ(green.pixel(1, 1), 0x00FF00FFu);
    // Transparent texels lose their colour at load, so blend mode None shows black there.
    EXPECT_EQ(atlas->getTexture("red")->readPixels().pixel(0, 0), 0x00000000u);
    EXPECT_EQ(atlas->getTexture("red")->readPixels().pixel(1, 0), 0xFF0000FFu);

    const std::string msg = errorOf([&] { TextureAtlas::load(dir.file("missing.xml")); });
    EXPECT_NE(msg.find("missing.xml"), std::string::npos);
}

TEST(BitmapFontParse, MetricsGlyphsAndKerning) {
    const auto font = testfx::makeFont();
    EXPECT_EQ(font->face(), "Test");
    EXPECT_DOUBLE_EQ(font->size(), 10);
    EXPECT_DOUBLE_EQ(font->lineHeight(), 10);
    EXPECT_DOUBLE_EQ(font->baseline(), 8);
    const BitmapFont::Glyph* b = font->glyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->xAdvance, 5);
    EXPECT_DOUBLE_EQ(b->yOffset, 1);
    EXPECT_EQ(b->texture->sourceRect(), (Rect{4, 0, 4, 8}));
    EXPECT_EQ(font->glyph('#'), nullptr);
    // Kerning belongs to an ordered pair: A then V is tightened by 1, while the reverse has no
    // entry and gives 0.
    EXPECT_DOUBLE_EQ(font->kerning('A', 'V'), -1);
    EXPECT_DOUBLE_EQ(font->kerning('V', 'A'), 0);
}

TEST(BitmapFontParse, BadFontsNameTheFileAndTheFault) {
    const std::string good = testfx::fontXml();
    // Changes only the first occurrence in the good font. If the searched text is absent, replace
    // throws std::out_of_range, so a changed fixture fails loudly instead of testing an unbroken
    // font.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        const char* what;
        std::string xml;
        const char* expected;
    };
    const Case cases[] = {
        {"malformed", good.substr(0, good.size() / 2), "malformed XML"},
        {"no common", replaced("<common", "<uncommon"), "<common>"},
        {"no line height", replaced("lineHeight=\"10\"", ""), "'lineHeight'"},
        {"no advance", replaced("xadvance=\"5\"", ""), "'xadvance'"},
        {"unknown page", replaced("page=\"0\"", "page=\"3\""), "unknown page"},
        {"outside page", replaced("x=\"60\"", "x=\"62\""), "outside"},
        {"no pages", replaced("<page id=\"0\" file=\"test.png\"/>", ""), "no page"},
    };
    for (const Case& c : cases) {
        const std::string msg = errorOf([&] {
            // The page loader ignores the requested name and returns the fixture page, so the
            // faults come from the XML alone.
            BitmapFont(
                c.xml, [](const std::string&) { return testfx::fontPage(); }, "fonts/godBlackWhite.fnt");
        });
        EXPECT_NE(msg.find("fonts/godBlackWhite.fnt"), std::string::npos) << c.what << ": " << msg;
        EXPECT_NE(msg.find(c.expected), std::string::npos) << c.what << ": " << msg;
    }
}

TEST(BitmapFontLoad, ReadsPagesBesideTheFile) {
    testfx::TempDir dir;
    Bitmap(64, 32, 0xFFFFFFFF).savePng(dir.file("test.png"));
    std::ofstream(dir.file("test.fnt")) << testfx::fontXml();
    const auto font = BitmapFont::load(dir.file("test.fnt"), 2);
    EXPECT_DOUBLE_EQ(font->size(), 5);  // at scale 2 the metrics halve
    EXPECT_DOUBLE_EQ(font->glyph('A')->width, 2);
    // The font file stays in place, so loading gets as far as the page, and the error has to name
    // the picture rather than test.fnt.
    std::filesystem::remove(dir.file("test.png"));
    const std::string msg = errorOf([&] { BitmapFont::load(dir.file("test.fnt")); });
    EXPECT_NE(msg.find("test.png"), std::string::npos) << msg;
}
