#include <gtest/gtest.h>

#include "engine/display/TextField.hpp"
#include "tests/engine/display/Fixtures.hpp"

using namespace eng;
using HA = TextField::HAlign;
using VA = TextField::VAlign;

// The test font: glyphs 4 x 8 at 1 px down, advance 5, line height 10, native size 10.

TEST(TextFieldLayout, AlignmentInTheBox) {
    struct Case {
        HA h;
        VA v;
        Rect expected;  // "AB": 9 wide (5 + 4), 8 tall, 1 px below the line top
    };
    const Case cases[] = {
        {HA::Left, VA::Top, {0, 1, 9, 8}},       {HA::Center, VA::Center, {15.5, 16, 9, 8}},
        {HA::Right, VA::Bottom, {31, 31, 9, 8}}, {HA::Right, VA::Top, {31, 1, 9, 8}},
        {HA::Left, VA::Bottom, {0, 31, 9, 8}},
    };
    for (const Case& c : cases) {
        TextField tf(40, 40, "AB", testfx::makeFont());
        tf.setHAlign(c.h);
        tf.setVAlign(c.v);
        EXPECT_EQ(tf.textBounds(), c.expected) << static_cast<int>(c.h) << "/" << static_cast<int>(c.v);
    }
}

TEST(TextFieldLayout, SizeScalesFromTheNativeSize) {
    TextField tf(100, 100, "AB", testfx::makeFont(), 20);
    tf.setHAlign(HA::Left);
    tf.setVAlign(VA::Top);
    EXPECT_EQ(tf.textBounds(), (Rect{0, 2, 18, 16}));
}

TEST(TextFieldLayout, LineBreaksWrapKerningAndMissingGlyphs) {
    TextField tf(100, 100, "AB\nC", testfx::makeFont());
    tf.setHAlign(HA::Left);
    tf.setVAlign(VA::Top);
    EXPECT_EQ(tf.numLines(), 2u);
    EXPECT_EQ(tf.glyphs().back().rect, (Rect{0, 11, 4, 8}));

    // "AAA BBB" in a 20 px box: the second word moves to the next line, the space is dropped.
    tf.setBoxSize(20, 100);
    tf.setText("AAA BBB");
    ASSERT_EQ(tf.glyphs().size(), 6u);
    EXPECT_EQ(tf.numLines(), 2u);
    EXPECT_EQ(tf.glyphs()[3].rect, (Rect{0, 11, 4, 8}));

    // A word longer than the box breaks inside it.
    tf.setText("AAAAAA");
    EXPECT_EQ(tf.numLines(), 2u);
    EXPECT_EQ(tf.glyphs()[4].rect, (Rect{0, 11, 4, 8}));

    // Without wrapping the text runs beyond the box.
    tf.setWordWrap(false);
    EXPECT_EQ(tf.numLines(), 1u);
    EXPECT_DOUBLE_EQ(tf.textBounds().right(), 29);

    // Kerning pulls V towards A; '#' is not in the font and is skipped.
    tf.setText("AV#A");
    ASSERT_EQ(tf.glyphs().size(), 3u);
    EXPECT_DOUBLE_EQ(tf.glyphs()[1].rect.x, 4);
    EXPECT_DOUBLE_EQ(tf.glyphs()[2].rect.x, 9);
}

TEST(TextFieldLayout, AutoScaleShrinksToTheBoxAndNeverGrows) {
    // A score field: 10 px high at size 12 with a line height of 10 at size 10, so it always shrinks.
    TextField score(160, 10, "0123456", testfx::makeFont(), 12);
    score.setAutoScale(true);
    EXPECT_DOUBLE_EQ(score.effectiveSize(), 10);
    EXPECT_LE(score.textBounds().bottom(), 10.0);

    // Too wide for one line without wrapping: shrinks until the width fits.
    TextField wide(30, 30, "ABCDEFGHIJ", testfx::makeFont(), 10);  // 49 px at size 10
    wide.setWordWrap(false);
    wide.setAutoScale(true);
    EXPECT_LT(wide.effectiveSize(), 10);
    EXPECT_LE(wide.textBounds().width, 30.0);
    EXPECT_GE(wide.textBounds().x, 0.0);

    // Text that fits keeps its size.
    TextField small(100, 100, "AB", testfx::makeFont(), 10);
    small.setAutoScale(true);
    EXPECT_DOUBLE_EQ(small.effectiveSize(), 10);

    // Without autoScale an overflowing text keeps its size and goes beyond the box.
    TextField overflow(30, 5, "ABCDEFGHIJ", testfx::makeFont(), 10);
    overflow.setWordWrap(false);
    EXPECT_DOUBLE_EQ(overflow.effectiveSize(), 10);
    EXPECT_GT(overflow.textBounds().width, 30.0);
}

TEST(TextFieldLayout, CachedWhileTextAndFormatStay) {
    TextField tf(100, 20, "SCORE", testfx::makeFont());
    tf.glyphs();
    const std::size_t first = tf.layoutCount();
    for (int frame = 0; frame < 10; ++frame) {
        tf.setText("SCORE");
        tf.setSize(10);
        tf.setHAlign(tf.hAlign());
        tf.textBounds();
    }
    EXPECT_EQ(tf.layoutCount(), first);
    tf.setText("SCORE!");
    tf.textBounds();
    EXPECT_EQ(tf.layoutCount(), first + 1);
    tf.setVAlign(VA::Top);
    tf.textBounds();
    EXPECT_EQ(tf.layoutCount(), first + 2);
}
