/*
 * Feeds presses, moves and releases to an overlay stage and checks who gets them. pointer()
 * returns true when the overlay took the event and false when it is left to the game. The press
 * decides where a whole gesture goes, while a move without a press is judged by what lies under
 * it. Beside that result the tests watch the button's state and how often its triggered signal
 * fired. The last two tests draw the button and check pixels instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "OverlayFixtures.hpp"
#include "engine/device/OverlayButton.hpp"
#include "engine/device/OverlayLayer.hpp"
#include "engine/device/OverlayMask.hpp"
#include "engine/device/OverlayRect.hpp"
#include "engine/device/OverlayStage.hpp"
#include "engine/device/OverlayText.hpp"

using namespace eng;
using Phase = OverlayPhase;
using State = OverlayButton::State;

namespace {

// A stage with a blocking window (a panel holding a button) and a bar that lets the pointer through.
struct Scene {
    // The tests keep pointers to the nodes as well as the tree, so they can change a node after it
    // has been added.
    OverlayStage stage{200, 300};
    std::shared_ptr<OverlayLayer> window = std::make_shared<OverlayLayer>();
    std::shared_ptr<OverlayRect> panel = std::make_shared<OverlayRect>(100, 100, 0x333333);
    std::shared_ptr<OverlayButton> button = std::make_shared<OverlayButton>(40, 20, "Send");
    std::shared_ptr<OverlayRect> bar = std::make_shared<OverlayRect>(200, 20, 0x333333);
    int triggered = 0;

    Scene() {
        auto bars = std::make_shared<OverlayLayer>();
        bars->add(bar);  // (0, 0) to (200, 20)
        stage.add(bars);
        window->setPosition(50, 100);  // (50, 100) to (150, 200)
        window->add(panel);
        button->setPosition(10, 70);  // (60, 170) to (100, 190)
        window->add(button);
        stage.add(window);
        // The handler holds this, so a Scene has to stay where it was built: a copy's button would
        // still count in the original.
        button->triggered.add([this] { ++triggered; });
    }
};

}  // namespace

TEST(OverlayPointer, RoutingTellsWhatTheOverlayTook) {
    struct Case {
        const char* what;
        bool blockWindow;
        double x, y;
        bool taken;
    };
    const Case cases[] = {
        {"on the button", false, 70, 175, true},
        {"on the panel, not blocking", false, 70, 120, false},
        {"on the panel, blocking", true, 70, 120, true},
        {"on the bar, which lets through", true, 10, 10, false},
        {"on nothing", true, 180, 250, false},
        {"right of the button's box", false, 100, 175, false},
    };
    // A new scene for each case, so no press or count carries over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.window->setBlocking(c.blockWindow);
        EXPECT_EQ(s.stage.pointer(Phase::Began, c.x, c.y), c.taken);
        EXPECT_EQ(s.stage.pointer(Phase::Ended, c.x, c.y), c.taken);
        // Only the first case fires. On the blocking panel the press is taken too, but by the
        // window and not by the button. The button's box runs from 60 up to but not including 100,
        // so x = 100 is already outside.
        EXPECT_EQ(s.triggered, c.taken && !c.blockWindow ? 1 : 0);
    }
}

TEST(OverlayPointer, HiddenOrMaskedNodesDoNotTakeThePointer) {
    Scene s;
    s.window->setBlocking(true);
    // Being hidden outweighs blocking: the window would otherwise take this point, and the button
    // in it would fire.
    s.window->setVisible(false);
    EXPECT_FALSE(s.stage.pointer(Phase::Began, 70, 175));
    EXPECT_FALSE(s.stage.pointer(Phase::Ended, 70, 175));
    EXPECT_EQ(s.triggered, 0);

    OverlayStage stage(100, 100);
    auto mask = std::make_shared<OverlayMask>(Rect{0, 0, 50, 50});
    auto blocker = std::make_shared<OverlayRect>(100, 100, 0);
    blocker->setBlocking(true);
    mask->add(blocker);
    stage.add(mask);
    EXPECT_TRUE(stage.pointer(Phase::Moved, 25, 25));
    // The blocker covers this point, but the mask's clip ends at 50, so what is not shown is not
    // hit either.
    EXPECT_FALSE(stage.pointer(Phase::Moved, 75, 75));
}

TEST(OverlayPointer, AGestureStaysWhereItsPressWent) {
    Scene s;
    // Began in the game: its moves and end over the button still belong to the game.
    EXPECT_FALSE(s.stage.pointer(Phase::Began, 10, 250));
    EXPECT_FALSE(s.stage.pointer(Phase::Moved, 70, 175));
    EXPECT_FALSE(s.stage.pointer(Phase::Ended, 70, 175));
    EXPECT_EQ(s.triggered, 0);
    // Began on the button: the overlay keeps it as it leaves.
    EXPECT_TRUE(s.stage.pointer(Phase::Began, 70, 175));
    EXPECT_TRUE(s.stage.pointer(Phase::Moved, 10, 250));
    EXPECT_TRUE(s.stage.pointer(Phase::Ended, 10, 250));
    // The release ends the gesture even away from the button. If it were still held, the last move
    // below would be taken as well.
    EXPECT_FALSE(s.stage.pressing());
    EXPECT_EQ(s.triggered, 0);
    // A hover is taken only over the overlay.
    EXPECT_TRUE(s.stage.pointer(Phase::Moved, 70, 175));
    EXPECT_FALSE(s.stage.pointer(Phase::Moved, 10, 250));
}

TEST(OverlayPointer, ButtonStatesFollowThePointer) {
    Scene s;
    OverlayButton& b = *s.button;
    EXPECT_EQ(b.state(), State::Normal);
    s.stage.pointer(Phase::Moved, 70, 175);
    EXPECT_EQ(b.state(), State::Over);
    s.stage.pointer(Phase::Began, 70, 175);
    EXPECT_EQ(b.state(), State::Pressed);
    // The press is still held, but outside the box the button looks normal to show that a release
    // here would do nothing.
    s.stage.pointer(Phase::Moved, 120, 120);
    EXPECT_EQ(b.state(), State::Normal);
    // The last pixel inside the box. Coming back shows the button pressed again without a new
    // press.
    s.stage.pointer(Phase::Moved, 99, 189);
    EXPECT_EQ(b.state(), State::Pressed);
    EXPECT_EQ(s.triggered, 0);
    s.stage.pointer(Phase::Ended, 99, 189);
    EXPECT_EQ(s.triggered, 1);
    // The pointer is still on the button after the release, so it goes to Over and not to Normal.
    EXPECT_EQ(b.state(), State::Over);
    s.stage.pointer(Phase::Moved, 0, 299);
    EXPECT_EQ(b.state(), State::Normal);
}

TEST(OverlayPointer, WhichEndsTrigger) {
    struct Case {
        const char* what;
        bool anyEnd;
        bool beganOn;
        bool endedOn;
        int triggers;
    };
    const Case cases[] = {
        {"click", false, true, true, 1},
        {"pressed, released off", false, true, false, 0},
        {"pressed off, released on", false, false, true, 0},
        {"touch end on, began off", true, false, true, 1},
        {"touch end off", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.button->setTriggersOnAnyEnd(c.anyEnd);
        // (70, 175) is on the button and (120, 120) on the panel, which does not block here, so a
        // press there goes to the game. With triggers on any end such a gesture still fires if it
        // ends on the button. Where it began no longer counts, but the end must be on the button
        // in both modes.
        s.stage.pointer(Phase::Began, c.beganOn ? 70 : 120, c.beganOn ? 175 : 120);
        s.stage.pointer(Phase::Ended, c.endedOn ? 70 : 120, c.endedOn ? 175 : 120);
        EXPECT_EQ(s.triggered, c.triggers);
    }
}

TEST(OverlayPointer, DisabledButtonIgnoresThePointer) {
    Scene s;
    s.stage.pointer(Phase::Moved, 70, 175);
    // The button is in Over at this point and has to drop back at once, without waiting for
    // another pointer event.
    s.button->setEnabled(false);
    EXPECT_EQ(s.button->state(), State::Normal);
    // A disabled button takes nothing itself, so the press falls through to the game.
    EXPECT_FALSE(s.stage.pointer(Phase::Began, 70, 175));
    EXPECT_FALSE(s.stage.pointer(Phase::Ended, 70, 175));
    EXPECT_EQ(s.triggered, 0);
    // Inside a blocking window it still shields the game.
    s.window->setBlocking(true);
    EXPECT_TRUE(s.stage.pointer(Phase::Began, 70, 175));
    EXPECT_TRUE(s.stage.pointer(Phase::Ended, 70, 175));
    EXPECT_EQ(s.triggered, 0);
}

TEST(OverlayPointer, AHandlerMayCloseTheWindowOfItsButton) {
    Scene s;
    auto close = std::make_shared<OverlayButton>(40, 20, "Close");
    close->setPosition(50, 70);  // (100, 170) to (140, 190)
    s.window->add(close);
    // Weak, so that the test can see the window go without keeping it alive.
    std::weak_ptr<OverlayLayer> gone = s.window;
    close->triggered.add([&] {
        s.window->removeFromParent();
        s.window.reset();
        s.button.reset();
    });
    s.stage.pointer(Phase::Began, 120, 175);
    // Now only the tree holds the button, and its own handler takes that tree apart. The stage
    // must therefore keep the button alive until the handler has returned.
    close.reset();
    EXPECT_TRUE(s.stage.pointer(Phase::Ended, 120, 175));
    EXPECT_TRUE(gone.expired());
    // Only the layer with the bar is left, so the next press at the same point meets nothing.
    EXPECT_EQ(s.stage.numChildren(), 1u);
    EXPECT_FALSE(s.stage.pointer(Phase::Began, 120, 175));
}

TEST(OverlayPointer, ButtonDrawsTheFillOfItsState) {
    overlayfx::Device dev(200, 300);
    auto button = std::make_shared<OverlayButton>(40, 20);
    button->setPosition(60, 170);
    // The colours are for the normal, hovered and pressed state, in that order. The button has no
    // label, so its centre pixel shows the plain fill.
    button->setColors(0x440000, 0x00AA00, 0x0000FF);
    button->setBorder(0xAA3333, 2);
    dev.stage.add(button);
    EXPECT_EQ(dev.frame().pixel(80, 180), 0x440000FFu);
    dev.stage.pointer(Phase::Moved, 80, 180);
    EXPECT_EQ(dev.frame().pixel(80, 180), 0x00AA00FFu);
    dev.stage.pointer(Phase::Began, 80, 180);
    const Bitmap px = dev.frame();
    EXPECT_EQ(px.pixel(80, 180), 0x0000FFFFu);
    // The two-pixel border is centred on the edge at 60 and covers columns 59 and 60, so this
    // pixel keeps the border colour in the pressed state too.
    EXPECT_EQ(px.pixel(60, 180), 0xAA3333FFu);
}

TEST(OverlayPointer, ButtonLabelIsCentredInTheBox) {
    overlayfx::Device dev(400, 600);
    auto button = std::make_shared<OverlayButton>(200, 60, "Close");
    button->setPosition(100, 100);
    // Black fills in all three states leave the label as the only thing that lights pixels.
    button->setColors(0, 0, 0);
    dev.stage.add(button);
    EXPECT_EQ(button->label().size(), 24);
    const Bitmap px = dev.frame();
    const int total = overlayfx::litTotal(px);
    // Without this a label that drew nothing would pass: all the counts below would be 0 and
    // agree.
    ASSERT_GT(total, 50);
    EXPECT_EQ(overlayfx::litIn(px, 100, 100, 200, 60), total);
    // About as much ink left and right of the centre, and above and below it.
    const int left = overlayfx::litIn(px, 100, 100, 100, 60), top = overlayfx::litIn(px, 100, 100, 200, 30);
    // Letters do not split evenly, so the halves may differ from the exact middle by a fifth of
    // the ink across and a quarter down.
    EXPECT_NEAR(left, total / 2, total / 5);
    EXPECT_NEAR(top, total / 2, total / 4);
}
