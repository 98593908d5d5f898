/*
 * Presses, drags and releases on a real button go through a touch router, and the tests check the
 * trigger count, the skin shown and what still reaches the stage. The fixture puts one button on
 * the stage and counts its triggers; a touch the button does not stop shows up in the stage's log.
 * The later tests need no stage and check how label, skins and box follow the button's size.
 */
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

#include "engine/ui/Label.hpp"
#include "engine/ui/Scale9Image.hpp"
#include "tests/engine/ui/UiFixtures.hpp"

using namespace eng;
using uifx::quad;

namespace {

// A 55 x 17 button at (20, 100) with quad skins, on a stage that logs what reaches it.
class Buttons : public ::testing::Test, protected uifx::Touches {
  protected:
    // The skins start at 10 x 10, unlike the button, so a test can tell that they were resized to
    // it.
    std::shared_ptr<Quad> up = quad(0, 0, 10, 10, 0x0000FF);
    std::shared_ptr<Quad> down = quad(0, 0, 10, 10, 0x000080);
    std::shared_ptr<Quad> locked = quad(0, 0, 10, 10, 0x808080);
    std::shared_ptr<Button> button = std::make_shared<Button>(up, down, locked);
    int triggered = 0;

    Buttons() {
        button->setSize(55, 17);
        button->setPosition(20, 100);
        button->triggered().add([this] { ++triggered; });
        stage.addChild(button);
    }
};

}  // namespace

TEST_F(Buttons, TriggersOnAPressThenAReleaseOverIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>>
            moves;  // stage points between the press at (30, 108) and release
        double releaseX, releaseY;
        int want;
    };
    // The button covers x 20 to 75 and y 100 to 117. The far corner case at (74.5, 116.5) is just
    // inside, while y 117 is already outside, as the lower edge does not belong to the button.
    const Case cases[] = {
        {"release on it", {}, 30, 108, 1},
        {"release at the far corner", {{74, 116}}, 74.5, 116.5, 1},
        {"release outside", {{100, 108}}, 100, 108, 0},
        {"release just below", {}, 30, 117, 0},
        {"out and back in", {{5, 5}, {60, 110}}, 60, 110, 1},
    };
    for (const Case& c : cases) {
        // One button serves all the cases, so the count starts over; a press left hanging by one
        // case would show in the next.
        triggered = 0;
        began(30, 108);
        for (const auto& [x, y] : c.moves) moved(x, y);
        ended(c.releaseX, c.releaseY);
        EXPECT_EQ(triggered, c.want) << c.what;
        EXPECT_FALSE(button->isDown()) << c.what;
    }
    EXPECT_TRUE(atStage.empty());  // the button stopped every touch it took
}

TEST_F(Buttons, ShowsTheDownSkinWhilePressedOverIt) {
    EXPECT_EQ(button->currentSkin(), up.get());
    began(30, 108);
    EXPECT_EQ(button->currentSkin(), down.get());
    // Leaving the button brings back the up skin but does not drop the press: moving back in shows
    // the down skin again without a new began.
    moved(120, 108);
    EXPECT_EQ(button->currentSkin(), up.get());
    moved(30, 108);
    EXPECT_EQ(button->currentSkin(), down.get());
    ended(30, 108);
    EXPECT_EQ(button->currentSkin(), up.get());
    // Every skin takes the button's size.
    for (const auto& skin : {up, down, locked}) {
        EXPECT_DOUBLE_EQ(skin->width(), 55);
        EXPECT_DOUBLE_EQ(skin->height(), 17);
    }
}

TEST_F(Buttons, APressThatBeganElsewhereDoesNotTrigger) {
    began(5, 5);
    moved(30, 108);
    ended(30, 108);
    EXPECT_EQ(triggered, 0);
    // The began, the moved and the ended: the touch belongs to the stage from its start, even once
    // it is over the button.
    EXPECT_EQ(atStage.size(), 3u);
}

TEST_F(Buttons, DisabledShowsItsSkinAndTakesNoTouches) {
    button->setEnabled(false);
    EXPECT_EQ(button->currentSkin(), locked.get());
    tap(30, 108);
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(atStage.size(), 2u);  // passed through to the stage

    // Disabled while held: the release does nothing, even once enabled again.
    button->setEnabled(true);
    EXPECT_EQ(button->currentSkin(), up.get());
    began(30, 108);
    button->setEnabled(false);
    button->setEnabled(true);
    ended(30, 108);
    EXPECT_EQ(triggered, 0);
}

TEST_F(Buttons, HiddenButtonsTakeNoTouches) {
    button->setVisible(false);
    tap(30, 108);
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(atStage.size(), 2u);
}

TEST_F(Buttons, ThePivotMovesTheTouchArea) {
    button->setPivotX(0.5);  // the link buttons' half pixel
    // The position now names the pivot, so the button covers x 19.5 to 74.5 and y 83 to 100. The
    // tap at y 90 falls inside and the one at y 101 below it.
    button->setPivotY(17);
    tap(20, 90);  // (20, 100) is now the bottom-left corner
    EXPECT_EQ(triggered, 1);
    tap(20, 101);
    EXPECT_EQ(triggered, 1);
}

TEST_F(Buttons, TheBeginVariantActsOnThePressAndStopsIt) {
    button->setTriggerOn(Button::TriggerOn::Began);
    EXPECT_TRUE(began(30, 108));
    EXPECT_EQ(triggered, 1);
    EXPECT_TRUE(atStage.empty());
    ended(30, 108);
    EXPECT_EQ(triggered, 1);
    // Only the began is stopped in this mode, so the release bubbles on to the stage.
    EXPECT_EQ(atStage, std::vector<TouchPhase>{TouchPhase::Ended});
}

TEST_F(Buttons, ATriggerThatRemovesTheButtonIsSafe) {
    // This drops the stage's reference and the fixture's own while the button is still handling
    // the release, so the dispatch must not depend on either of them.
    button->triggered().add([this] {
        button->removeFromParent();
        button.reset();
    });
    tap(30, 108);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(stage.numChildren(), 0u);
}

TEST(ButtonLabel, SizeTenByDefaultAndRelabelled) {
    TextFormat format;
    format.font = testfx::makeFont();
    auto b = std::make_shared<Button>(quad(0, 0, 55, 17));
    EXPECT_EQ(b->labelObject(), nullptr);  // no text yet
    b->setLabel("Play");
    EXPECT_EQ(b->labelObject(), nullptr);  // no font yet
    // A label object needs both a text and a font; the text set earlier is kept and appears once
    // the font arrives.
    b->setLabelFormat(format.withSize(Button::kLabelSize));
    ASSERT_NE(b->labelObject(), nullptr);
    TextField* field = b->labelObject()->textField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Play");
    EXPECT_DOUBLE_EQ(field->size(), 10);
    EXPECT_DOUBLE_EQ(field->boxWidth(), 55);
    EXPECT_DOUBLE_EQ(field->boxHeight(), 17);
    b->setLabel("Ruins");
    // The field is fetched again rather than reused, so the test does not rely on the old object
    // outliving a change of text.
    EXPECT_EQ(b->labelObject()->textField()->text(), "Ruins");
    b->setSize(100, 27);
    EXPECT_DOUBLE_EQ(b->labelObject()->textField()->boxWidth(), 100);
    // The label sits over the skin and never takes the touch from the button.
    EXPECT_EQ(b->getChildAt(b->numChildren() - 1).get(), b->labelObject());
    EXPECT_EQ(b->hitTest({50, 10}), b.get());
    b->setLabel("");
    EXPECT_EQ(b->labelObject(), nullptr);
}

TEST(ButtonLabel, TheDefaultLabelFormatIsSizeTen) {
    Button b(quad(0, 0, 10, 10));
    EXPECT_DOUBLE_EQ(b.labelFormat().size, 10);
    EXPECT_DOUBLE_EQ(b.boxWidth(), 10);  // the up skin's size until set
}

TEST(ButtonSkins, NineSliceSkinsTakeTheSize) {
    auto tex = Texture::fromBitmap(Bitmap(8, 8, 0xFFFFFFFF));
    // The one-pixel centre at (5, 5) leaves 5 px before it and 2 px after it in the 8 x 8 texture.
    auto skin = std::make_shared<Scale9Image>(tex, Rect{5, 5, 1, 1});
    Button b(skin);
    b.setSize(130, 8);
    EXPECT_DOUBLE_EQ(skin->drawWidth(), 130);
    EXPECT_DOUBLE_EQ(skin->drawHeight(), 8);
    // The size goes into the drawn size and not into the scale, which would stretch the corners
    // too.
    EXPECT_DOUBLE_EQ(skin->scaleX(), 1);
}

TEST(ButtonSize, IsItsBoxWhateverTheLabelCovers) {
    TextFormat format;
    format.font = testfx::makeFont();
    Button thumb(quad(0, 0, 1, 1));
    thumb.setSize(40, 21);
    thumb.setLabelFormat(format);
    thumb.setLabel("Music");
    thumb.setLabelOffset(1, 0);  // the music thumb's label
    thumb.setPosition(15, 50);
    // A label box as wide as the button, shifted by 1, would reach x 41 in the button's own space;
    // the bounds must still be 40 wide.
    EXPECT_EQ(thumb.bounds(), (Rect{15, 50, 40, 21}));
    EXPECT_DOUBLE_EQ(thumb.labelObject()->x(), 1);
}
