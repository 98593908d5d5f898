/*
 * Checks that a `FingerTextField` passes its options on to the engine text field it wraps, and
 * that its tween blends one colour into another. The fixture loads the real fonts first, since the
 * wrapped field exists only when the game font does. The last test leaves the fonts out and shows
 * that text and colour are still kept.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/display/TextField.hpp"
#include "game/FingerAssets.hpp"
#include "game/utils/ColorOperations.hpp"
#include "game/utils/FingerTextField.hpp"
#include "tests/support/TestSession.hpp"

namespace {

using game::FingerAssets;
using game::FingerTextField;

class FingerTextFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& assets = FingerAssets::instance().manager();
        assets.setRootFolder(FINGER_BUILD_DIR);
        assets.enqueue("assets/fonts");
        assets.loadAll();
    }

    // As a member it is built before `SetUp` runs, so the fonts are loaded into this session and
    // stay until the test body is done.
    testsupport::TestSession session;
};

TEST_F(FingerTextFieldTest, CentredInTheGameFontAndPivotedAtTheMiddle) {
    FingerTextField text({.text = "HOLD", .width = 40, .height = 20, .fontSize = 12, .color = 0xFFFF12});
    ASSERT_NE(text.field(), nullptr);
    EXPECT_EQ(text.field()->font(), FingerAssets::getFont(std::string(FingerAssets::FONT)));
    EXPECT_EQ(text.field()->hAlign(), eng::TextField::HAlign::Center);
    EXPECT_EQ(text.field()->vAlign(), eng::TextField::VAlign::Center);
    EXPECT_EQ(text.field()->boxWidth(), 40);
    EXPECT_EQ(text.field()->boxHeight(), 20);
    // The pivot is half the box: 40 / 2 = 20 across and 20 / 2 = 10 down.
    EXPECT_EQ(text.pivotX(), 20);
    EXPECT_EQ(text.pivotY(), 10);
    EXPECT_EQ(text.field()->color(), 0xFFFF12u);

    text.setText("GO");
    text.setFontSize(24);
    EXPECT_EQ(text.field()->text(), "GO");
    EXPECT_EQ(text.field()->size(), 24);

    FingerTextField plain;
    EXPECT_EQ(plain.boxWidth(), 160);
    EXPECT_EQ(plain.boxHeight(), 240);
    EXPECT_EQ(plain.fontSize(), 12);
    EXPECT_EQ(plain.color(), 0xFFFFFFu);
}

TEST_F(FingerTextFieldTest, TweenColorsBlendsBeginIntoEnd) {
    FingerTextField text({.text = "3", .width = 20, .height = 20, .fontSize = 12, .color = 0xFF4477});
    // The begin colour is taken from the constructor's colour, while the end colour starts as
    // white until it is set.
    EXPECT_EQ(text.tweenColorBegin, 0xFF4477u);
    EXPECT_EQ(text.tweenColorEnd, 0xFFFFFFu);
    text.tweenColorEnd = 0xFFEEFF;
    for (const double t : {0.0, 0.25, 1.0}) {
        text.setTweenColors(t);
        EXPECT_EQ(text.tweenColors(), t);
        // The end colour comes first because `compose` gives its first colour the weight t: 0
        // yields the begin colour and 1 the end colour.
        EXPECT_EQ(text.color(), game::ColorOperations::compose(0xFFEEFF, 0xFF4477, t)) << t;
        EXPECT_EQ(text.field()->color(), text.color());
    }
    text.setTweenColors(0);
    EXPECT_EQ(text.color(), 0xFF4477u);
    text.setTweenColors(1);
    EXPECT_EQ(text.color(), 0xFFEEFFu);
}

TEST(FingerTextFieldNoFont, WithoutTheFontNothingIsDrawnButTheTextIsKept) {
    // A fresh session with no font folder loaded, hence the null field below.
    testsupport::TestSession session;
    FingerTextField text({.text = "x", .width = 10, .height = 10});
    EXPECT_EQ(text.field(), nullptr);
    text.setText("y");
    text.setColor(0x123456);
    EXPECT_EQ(text.text(), "y");
    EXPECT_EQ(text.color(), 0x123456u);
}

}  // namespace
