/*
 * Steps the static notification bar through time by hand and checks its text, layout, lifetime and
 * parent layer. The fixture hands a stage to the platform and listens to posted notices; each test
 * then posts a text, advances the clock with seconds() and reads the visible text through shown().
 * No real time passes, so expiry moments can be tested to the exact step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/OverlayLayer.hpp"
#include "engine/device/OverlayStage.hpp"
#include "engine/device/OverlayText.hpp"
#include "game/NotificationSystem.hpp"
#include "game/Platform.hpp"
#include "tests/game/database/GameTestSupport.hpp"
#include "tests/support/TestSession.hpp"

namespace {

using game::NotificationSystem;
using Notice = NotificationSystem::Notice;

// Expected sizes derive from these two: side margins of 0.1 * 480 = 48 and a font size of 0.03 *
// 720 = 21.6.
constexpr int kW = 480;
constexpr int kH = 720;

// The bar on a device-sized native stage, its timer driven in steps of a quarter second.
class NotificationTest : public ::testing::Test {
  protected:
    // The stage must be known before a test posts its first notice; with a null stage no window
    // exists at all, as the first test shows.
    void SetUp() override {
        game::Platform::get().nativeStage = &stage;
        NotificationSystem::posted().add([this](const Notice& n) { notices.push_back(n); });
    }

    // Adding 0.5 before the cast rounds to the nearest whole number of steps, so 0.5 s gives 2
    // updates and 5.75 s gives 23. A quarter is exact in binary, so the steps add up without drift
    // and expiry falls on the expected one.
    static void seconds(double s) {
        for (int i = 0; i < int(s / 0.25 + 0.5); ++i) NotificationSystem::update(0.25);
    }
    // Asks showing() first, because window() is null before a bar exists. The marker text keeps a
    // hidden bar distinct from one with an empty text.
    static std::string shown() {
        return NotificationSystem::showing() ? NotificationSystem::window()->text() : std::string("<hidden>");
    }

    // Members are destroyed in reverse order, so the stage has to stay declared above the session.
    eng::OverlayStage stage{kW, kH};
    testsupport::TestSession session;  // ends before the stage its bar lies on
    gametest::LogCapture log;
    /// The notices the bar was asked to show.
    std::vector<Notice> notices;
};

TEST_F(NotificationTest, BeforeTheStageOnlyTheLineIsWrittenAndTheLoadingTextKept) {
    game::Platform::get().nativeStage = nullptr;
    NotificationSystem::notify("Hello");
    NotificationSystem::notifyLoading("Connecting to Play Games");
    EXPECT_EQ(NotificationSystem::window(), nullptr);
    EXPECT_EQ(NotificationSystem::loadingMsg(), "Connecting to Play Games");
    // The round parentheses select the count-and-value constructor: two copies of one line, one
    // for each call above.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>(
                  2, "[NotificationSystem], there is no native stage for the notifications window")));
    // Updates without a window must be harmless too.
    seconds(10);
    EXPECT_FALSE(NotificationSystem::showing());
}

TEST_F(NotificationTest, TheBarIsATopFieldInDevicePixels) {
    NotificationSystem::notify("Welcome Tester");
    auto* window = NotificationSystem::window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->stage(), &stage);
    const auto& field = window->field();
    EXPECT_EQ(field.font(), "Courier New");
    EXPECT_DOUBLE_EQ(field.size(), 0.03 * kH);
    EXPECT_EQ(field.color(), 0xFFFFFFu);
    EXPECT_FALSE(field.bold());
    EXPECT_EQ(field.align(), eng::OverlayText::Align::Center);
    EXPECT_DOUBLE_EQ(field.leftMargin(), 0.1 * kW);
    EXPECT_DOUBLE_EQ(field.rightMargin(), 0.1 * kW);
    EXPECT_TRUE(field.background());
    EXPECT_EQ(field.backgroundColor(), 0x333333u);
    EXPECT_TRUE(field.wordWrap());
    EXPECT_DOUBLE_EQ(field.width(), kW);
    EXPECT_EQ(field.x(), 0);
    EXPECT_EQ(field.y(), 0);
    // Kept as a baseline, since only the growth in height is checked and no exact value.
    const double oneLine = field.height();
    EXPECT_GT(oneLine, 0);

    // Long texts wrap inside the margins and make the bar taller; the width stays.
    NotificationSystem::notify(std::string(200, 'x').replace(10, 1, " ").replace(60, 1, " "));
    // The two blanks split the 200 characters into words of 10, 49 and 139. The same field
    // reference is read again, so the bar is expected to be reused, not rebuilt.
    EXPECT_GT(field.lines().size(), 1u);
    EXPECT_GT(field.height(), oneLine);
    EXPECT_DOUBLE_EQ(field.width(), kW);
}

TEST_F(NotificationTest, NoticesHideAfterTheirOwnTimeAndReplaceEachOtherAtOnce) {
    struct Step {
        double at;  // seconds since the start
        std::string expected;
    };
    NotificationSystem::notify("first");  // 3 s
    EXPECT_EQ(shown(), "first");
    seconds(2);
    NotificationSystem::notify("second", 6);
    // The second notice starts at 2 s and lasts 6 s, so it must end at 8 s. At 5.5 s the first
    // one's end (3 s) is long past, and 7.75 s is the last step before hiding.
    const std::vector<Step> steps = {
        {2.0, "second"}, {5.5, "second"}, {7.75, "second"}, {8.0, "<hidden>"}, {20, "<hidden>"}};
    double now = 2;
    for (const auto& step : steps) {
        // Takes the difference to the previous check, here 0, 3.5, 2.25, 0.25 and 12 seconds.
        seconds(step.at - now);
        now = step.at;
        EXPECT_EQ(shown(), step.expected) << "at " << step.at << " s";
    }
    EXPECT_EQ(notices, (std::vector<Notice>{{"first", 3, false}, {"second", 6, false}}));
}

TEST_F(NotificationTest, TheLoadingSignCyclesEveryHalfSecondAndNeverEndsByItself) {
    NotificationSystem::notifyLoading("Connecting to Game Center");
    EXPECT_EQ(shown(), "Connecting to Game Center");
    // Six different frames and then the first again, which proves the wrap-around. The text stands
    // alone until the first half second is over.
    const std::vector<std::string> frames = {"|-  |", "|-- |", "|---|", "| --|", "|  -|", "|   |", "|-  |"};
    for (const auto& frame : frames) {
        seconds(0.5);
        EXPECT_EQ(shown(), "Connecting to Game Center\n" + frame);
        EXPECT_EQ(NotificationSystem::loadingAnimationText(), frame);
    }
    seconds(60);
    EXPECT_TRUE(NotificationSystem::showing());

    // A notice stops the animation and ends with its own time; a new loading notice starts the sign over.
    NotificationSystem::notify("Welcome Tester");
    seconds(2.5);
    EXPECT_EQ(shown(), "Welcome Tester");
    seconds(0.5);
    EXPECT_EQ(shown(), "<hidden>");
    NotificationSystem::notifyLoading("Again");
    seconds(0.5);
    EXPECT_EQ(shown(), "Again\n|-  |");
    EXPECT_EQ(notices.back(), (Notice{"Again", 0, true}));
}

TEST_F(NotificationTest, ALoadingNoticeReplacesAShortOneAndIsNotHiddenByItsOldTime) {
    // Its time would run out at 1 s. The loading notice arrives at 0.5 s and must still be there
    // at 5.5 s.
    NotificationSystem::notify("short", 1);
    seconds(0.5);
    NotificationSystem::notifyLoading("wait");
    seconds(5);
    EXPECT_TRUE(NotificationSystem::showing());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the current frame open.
    EXPECT_EQ(NotificationSystem::window()->text().rfind("wait\n", 0), 0u);
}

TEST_F(NotificationTest, TheBarJoinsTheFrontLayerAboveWhatLiesBelowIt) {
    auto bars = std::make_shared<eng::OverlayLayer>();
    auto front = std::make_shared<eng::OverlayLayer>();
    stage.add(bars);
    stage.add(front);
    game::Platform::get().frontLayer = front.get();
    NotificationSystem::notify("hi");
    ASSERT_NE(NotificationSystem::window(), nullptr);
    // The parent is the layer, yet the width below still comes from the stage.
    EXPECT_EQ(NotificationSystem::window()->parent(), front.get());
    EXPECT_DOUBLE_EQ(NotificationSystem::window()->field().width(), kW) << "laid out on the stage";
}

}  // namespace
