/*
 * Checks the error report's window as drawn on a native overlay stage: where its parts lie, how
 * its buttons change while a report is sent, and which touches it keeps from the game. Each test
 * raises an error through the static ReportSystem, which opens the window in the view given to it
 * at set-up, then reads the view's nodes. Presses go through the stage's pointer routing, and a
 * recording poster keeps the posts and supplies the reply. The reply shows on the button only
 * after ReportSystem::update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/device/OverlayButton.hpp"
#include "engine/device/OverlayLayer.hpp"
#include "engine/device/OverlayRect.hpp"
#include "engine/device/OverlayStage.hpp"
#include "engine/device/OverlayText.hpp"
#include "engine/device/RecordingFormPoster.hpp"
#include "game/ReportSystem.hpp"
#include "game/ReportWindowOverlay.hpp"
#include "tests/support/TestSession.hpp"

namespace {

using eng::OverlayPhase;
using game::ReportSystem;
using game::ReportWindow;
using game::ReportWindowOverlay;

// The stage's size, from which the tests also work out the expected layout and text size.
constexpr int kW = 480;
constexpr int kH = 720;

// The report drawn on a device-sized native stage and pressed through the stage's pointer routing.
class ReportOverlayTest : public ::testing::Test {
  protected:
    // The view must exist before config hands it to the report system. Poster and host are set
    // before a test can press Send, so its post goes to the recorder.
    void SetUp() override {
        view = std::make_shared<ReportWindowOverlay>(stage);
        ReportSystem::config(25, view);
        poster = std::make_shared<eng::RecordingFormPoster>();
        ReportSystem::setPoster(poster);
        ReportSystem::setHost("https://makers.example");
    }

    // A click: press and release at the middle of a node.
    bool click(const eng::OverlayNode& node) {
        // Uses global coordinates because the stage takes its pointer positions in its own space,
        // while a button lies inside the panel.
        const double x = node.globalX() + node.width() / 2;
        const double y = node.globalY() + node.height() / 2;
        // The result tells whether the press was taken; the release at the same point completes
        // the click, and its own result is ignored.
        const bool took = stage.pointer(OverlayPhase::Began, x, y);
        stage.pointer(OverlayPhase::Ended, x, y);
        return took;
    }

    // Declared first, so destroyed last: members go in reverse order, and the session and the view
    // both need the stage.
    eng::OverlayStage stage{kW, kH};
    testsupport::TestSession session;  // ends before the stage its window lies on
    std::shared_ptr<ReportWindowOverlay> view;
    std::shared_ptr<eng::RecordingFormPoster> poster;
};

TEST_F(ReportOverlayTest, TheWindowLiesWhereTheLayoutSaysWithTheTextAndTheBorderedButtons) {
    ReportSystem::error("Assets loading problem", std::runtime_error("no file"));
    ASSERT_NE(view->panel(), nullptr);
    EXPECT_EQ(view->panel()->stage(), &stage);
    const auto l = ReportWindow::layout(kW, kH);

    const auto* bg = view->background();
    EXPECT_DOUBLE_EQ(bg->globalX(), l.window.x);
    EXPECT_DOUBLE_EQ(bg->globalY(), l.window.y);
    EXPECT_DOUBLE_EQ(bg->width(), l.window.w);
    EXPECT_EQ(bg->color(), 0x333333u);
    EXPECT_EQ(bg->borderColor(), 0xAA3333u);
    // The border is a third of the layout's margin, so it scales with the window.
    EXPECT_DOUBLE_EQ(bg->borderWidth(), l.margin / 3);

    const auto* text = view->textArea();
    EXPECT_EQ(text->text(), ReportSystem::currentWindow()->text());
    EXPECT_NE(text->text().find(" Error: Assets loading problem\n\n"), std::string::npos);
    EXPECT_EQ(text->text().find("no file"), std::string::npos) << "the window shows the step only";
    EXPECT_EQ(text->font(), "Verdana");
    // 0.025 of the stage's height: 18 for the 720 used here.
    EXPECT_DOUBLE_EQ(text->size(), 0.025 * kH);
    EXPECT_FALSE(text->bold());
    EXPECT_TRUE(text->wordWrap());
    EXPECT_FALSE(text->autoHeight());
    EXPECT_DOUBLE_EQ(text->globalX(), l.text.x);
    EXPECT_DOUBLE_EQ(text->width(), l.text.w);
    EXPECT_DOUBLE_EQ(text->height(), l.text.h);

    // Both buttons share one look, so a single loop checks them; the label in each message tells
    // which one failed.
    for (const auto& [button, rect, label] : {std::tuple{view->sendButton(), l.send, "Send"},
                                              std::tuple{view->closeButton(), l.close, "Close"}}) {
        EXPECT_DOUBLE_EQ(button->globalX(), rect.x) << label;
        EXPECT_DOUBLE_EQ(button->globalY(), rect.y) << label;
        EXPECT_DOUBLE_EQ(button->width(), rect.w) << label;
        EXPECT_DOUBLE_EQ(button->height(), rect.h) << label;
        EXPECT_EQ(button->label().text(), label);
        EXPECT_TRUE(button->label().bold());
        EXPECT_DOUBLE_EQ(button->label().size(), 0.4 * rect.h);
        EXPECT_EQ(button->colorOf(eng::OverlayButton::State::Normal), 0x444444u);
        EXPECT_EQ(button->colorOf(eng::OverlayButton::State::Over), 0xAAAAAAu);
        EXPECT_EQ(button->colorOf(eng::OverlayButton::State::Pressed), 0xFFFFFFu);
    }
    EXPECT_TRUE(view->sendButton()->triggersOnAnyEnd()) << "Send takes a touch that ends on it";
    EXPECT_FALSE(view->closeButton()->triggersOnAnyEnd());
}

TEST_F(ReportOverlayTest, SendThenCloseThroughThePointerAndAWindowAboveWhatCameBefore) {
    // A layer already on the stage: the window must land above it, and it is the one child left
    // once the window closes.
    auto bars = std::make_shared<eng::OverlayLayer>();
    stage.add(bars);
    ReportSystem::message("Input setup ok");
    ReportSystem::error("Database setup problem");
    EXPECT_EQ(stage.childAt(stage.numChildren() - 1).get(), view->panel());

    // The reply is set before the click, yet the button must read "Sending" until the update picks
    // it up.
    poster->setReply({true, 200, "1", {}});
    EXPECT_TRUE(click(*view->sendButton()));
    ASSERT_EQ(poster->posts().size(), 1u);
    EXPECT_EQ(view->sendButton()->label().text(), "Sending");
    EXPECT_DOUBLE_EQ(view->sendButton()->label().alpha(), 0.5);
    // Disabled while the post is under way, so a second press can't send the report twice.
    EXPECT_FALSE(view->sendButton()->enabled());

    ReportSystem::update();
    EXPECT_EQ(view->sendButton()->label().text(), "Sent");

    EXPECT_TRUE(click(*view->closeButton()));
    EXPECT_EQ(ReportSystem::currentWindow(), nullptr);
    EXPECT_EQ(view->panel(), nullptr);
    EXPECT_EQ(stage.numChildren(), 1u) << "the panel is off the stage";

    // A later error opens a fresh window; the run has sent its report, so Send only reads "Sending".
    ReportSystem::error("Screenshot problem");
    // The button is asked from the view again, since the earlier one went with the closed panel.
    ASSERT_NE(view->sendButton(), nullptr);
    EXPECT_EQ(view->sendButton()->label().text(), "Send");
    click(*view->sendButton());
    EXPECT_EQ(view->sendButton()->label().text(), "Sending");
    EXPECT_EQ(poster->posts().size(), 1u);
}

TEST_F(ReportOverlayTest, ThePanelTakesTouchesSoTheGameBelowNeverSeesThem) {
    ReportSystem::error("Database setup problem");
    // Five units inside the text area, away from both buttons: the panel itself has to take the
    // touch.
    EXPECT_TRUE(
        stage.pointer(OverlayPhase::Began, view->textArea()->globalX() + 5, view->textArea()->globalY() + 5));
    // Ends the first touch, so that the next press is judged by its own position.
    stage.pointer(OverlayPhase::Ended, 0, 0);
    EXPECT_FALSE(stage.pointer(OverlayPhase::Began, 1, 1)) << "outside the panel the game gets the touch";
}

}  // namespace
