/*
 * Drives the base screen class through a real runtime and engine: device events go in at the
 * runtime and come out as hook calls on the current screen, while engine updates move the tween
 * line and the clocks. Pressed keys and the letterbox bars outlast a single screen, so the tests
 * change screens or start a new session to see what is carried over. The last two groups need no
 * fixture: one checks how screenshot names are built, the other how slow motion and pause act on
 * game time.
 */
#include "game/App.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/device/DeviceEvent.hpp"
#include "engine/device/OverlayImage.hpp"
#include "engine/device/OverlayLayer.hpp"
#include "engine/device/Runtime.hpp"
#include "engine/display/SdlRenderer.hpp"
#include "engine/framework/Engine.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Platform.hpp"
#include "game/Session.hpp"
#include "game/StageSize.hpp"

namespace {

using eng::DeviceEvent;

// Writes each hook call as a word into a list owned by the test, so the order of calls can be
// compared. The list must outlive the screen, which keeps only a pointer to it.
struct Screen : game::App {
    std::vector<std::string>* calls;
    explicit Screen(std::vector<std::string>* c) : calls(c) {}
    void onBackKeyPressed() override { calls->push_back("back"); }
    void onSearchKeyPressed() override { calls->push_back("menu"); }
    void onDeactivateApp() override { calls->push_back("deactivate"); }
    void onActivateApp() override { calls->push_back("activate"); }
};

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override { startSession(); }
    void TearDown() override {
        // The screen is let go before the session it was made in; startSession() keeps the same
        // order.
        screen.reset();
        session.reset();
    }
    /// A fresh session (a new run) on the runtime and engine, with a new screen current.
    void startSession() {
        screen.reset();
        session.reset();
        game::Platform p;
        // The platform holds plain pointers to the runtime and engine, which are declared before
        // the session and so are destroyed after it.
        p.runtime = &runtime;
        p.engine = &engine;
        session = std::make_unique<game::Session>(p);
        // Links the two: an engine update passes its time on to the game clock, so tests only have
        // to call engine.update().
        engine.setAfterStepHook([](double dt) { game::CustomRenderer::instance().advanceTime(dt); });
        screen = std::make_shared<Screen>(&calls);
        engine.setState(screen);
    }
    void key(DeviceEvent::Type type, int code, bool repeat = false) { runtime.handle({type, code, repeat}); }

    eng::Runtime runtime;
    eng::Engine engine;
    std::vector<std::string> calls;
    std::unique_ptr<game::Session> session;
    std::shared_ptr<Screen> screen;
};

// Three key codes share the back action, but a press is remembered by code, so Escape still acts
// while Back is held. The repeat adds nothing, 'a' is marked without a call, and releasing Back
// lets it act again.
TEST_F(AppTest, KeysActOnceUntilReleasedAndEveryCodeIsMarked) {
    key(DeviceEvent::Type::KeyDown, DeviceEvent::kBack);
    key(DeviceEvent::Type::KeyDown, DeviceEvent::kBack, true);  // auto-repeat
    key(DeviceEvent::Type::KeyDown, DeviceEvent::kEscape);
    key(DeviceEvent::Type::KeyDown, DeviceEvent::kBackspace);
    key(DeviceEvent::Type::KeyDown, DeviceEvent::kMenu);
    key(DeviceEvent::Type::KeyDown, 'a');
    EXPECT_TRUE(game::App::isKeyPressed('a'));
    key(DeviceEvent::Type::KeyUp, DeviceEvent::kBack);
    key(DeviceEvent::Type::KeyDown, DeviceEvent::kBack);
    EXPECT_EQ(calls, (std::vector<std::string>{"back", "back", "back", "menu", "back"}));
}

TEST_F(AppTest, LifecycleEventsReachTheHooksAndStopAfterChangeState) {
    runtime.handle({DeviceEvent::Type::Deactivate});
    runtime.handle({DeviceEvent::Type::Activate});
    // Leaving the app runs the same hook as losing the foreground, hence the second "deactivate".
    runtime.handle({DeviceEvent::Type::Exiting});
    EXPECT_EQ(calls, (std::vector<std::string>{"deactivate", "activate", "deactivate"}));

    std::vector<std::string> nextCalls;
    auto next = std::make_shared<Screen>(&nextCalls);
    // Something has to be waiting on the clock, or its size of 0 after the change would say
    // nothing.
    game::CustomRenderer::instance().gameClock().delayedCall(10, [] {});
    screen->changeState(next);
    EXPECT_EQ(game::CustomRenderer::instance().gameClock().size(), 0u);  // purged at once
    key(DeviceEvent::Type::KeyDown, DeviceEvent::kBack);
    EXPECT_EQ(calls.size(), 3u);  // the old screen no longer listens
    EXPECT_EQ(nextCalls, std::vector<std::string>{"back"});
}

// The pressed mark belongs to no single screen. Escape is released while nobody listens, so it
// still counts as held and the next press is swallowed; the release after that clears it and the
// third press acts.
TEST_F(AppTest, KeyUpLostBetweenScreensMakesTheNextPressBeIgnored) {
    key(DeviceEvent::Type::KeyDown, DeviceEvent::kEscape);
    engine.setState(std::make_shared<eng::State>());  // no screen listens now
    key(DeviceEvent::Type::KeyUp, DeviceEvent::kEscape);
    std::vector<std::string> nextCalls;
    engine.setState(std::make_shared<Screen>(&nextCalls));
    key(DeviceEvent::Type::KeyDown, DeviceEvent::kEscape);
    key(DeviceEvent::Type::KeyUp, DeviceEvent::kEscape);
    key(DeviceEvent::Type::KeyDown, DeviceEvent::kEscape);
    EXPECT_EQ(calls, std::vector<std::string>{"back"});
    EXPECT_EQ(nextCalls, std::vector<std::string>{"back"});
}

TEST_F(AppTest, TweenLineStartsOnePerFrameInTheOrderAdded) {
    std::vector<int> started;
    // The second entry has the earliest time but was added after one of 0.09, so it has to wait
    // its turn. An entry starts when its time has passed and those before it have started.
    const double starts[] = {0.09, 0.06, 0.09, 0.12};
    for (int i = 0; i < 4; ++i)
        screen->addTweenToLine(starts[i], &starts[i], 0.5,
                               [&started, i](eng::Tween&) { started.push_back(i); });
    std::vector<int> frameOfStart(4, -1);
    for (int frame = 1; frame <= 12; ++frame) {
        const auto before = started.size();
        engine.update(1.0 / 60);
        // At most one entry starts in a frame, so the last one in the list is the one that belongs
        // to this frame.
        if (started.size() > before) frameOfStart[started.back()] = frame;
    }
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2, 3}));
    // The first update adds no time; the count first exceeds 0.09 after 6 more frames.
    EXPECT_EQ(frameOfStart, (std::vector<int>{7, 8, 9, 10}));
}

// The count must exceed the start time, not just reach it. The first update leaves it at 0, and 0
// is not above 0.
TEST_F(AppTest, EntryAtTimeZeroStartsOnTheSecondUpdate) {
    int started = 0;
    screen->addTweenToLine(0, this, 0.1, [&](eng::Tween&) { ++started; });
    engine.update(0.01);
    EXPECT_EQ(started, 0);
    engine.update(0.01);
    EXPECT_EQ(started, 1);
}

TEST_F(AppTest, LetterboxBarsAreBuiltOnceOnTheFreeSidesAndFadeInOnce) {
    struct Case {
        int w, h;
        double bar0x, bar0y, bar0w, bar0h, bar1x, bar1y;
    };
    // 320 x 400: the picture is 266.67 x 400 with borders left and right. 320 x 600: 320 x 480 with borders
    // above and below.
    const double vw = 400.0 * 160 / 240, vx = (320 - vw) / 2;
    const Case cases[] = {{320, 400, vx - 400.0 / 6, 0, 400.0 / 6, 400, vx + vw, 0},
                          {320, 600, 0, 60 - 80, 320, 80, 0, 540}};
    for (const Case& c : cases) {
        startSession();  // the bars are built once a run
        // The renderer and the layer live for one pass of the loop, and the platform only points
        // to them, so both pointers are cleared at the end of the pass.
        auto renderer =
            eng::SdlRenderer::createHeadless({game::StageSize::WIDTH, game::StageSize::HEIGHT}, c.w, c.h);
        eng::OverlayLayer layer;
        auto& p = game::Platform::get();
        p.renderer = renderer.get();
        p.middleLayer = &layer;
        screen->formBlackBordersOverrider();
        const auto first = game::App::blackBar(0);
        ASSERT_TRUE(first && game::App::blackBar(1)) << c.w << "x" << c.h;
        EXPECT_NEAR(first->x(), c.bar0x, 1e-9);
        EXPECT_NEAR(first->y(), c.bar0y, 1e-9);
        EXPECT_NEAR(first->width(), c.bar0w, 1e-9);
        EXPECT_NEAR(first->height(), c.bar0h, 1e-9);
        EXPECT_NEAR(game::App::blackBar(1)->x(), c.bar1x, 1e-9);
        EXPECT_NEAR(game::App::blackBar(1)->y(), c.bar1y, 1e-9);
        screen->formBlackBordersOverrider();
        EXPECT_EQ(game::App::blackBar(0), first) << "built once a run";

        screen->overrideBlackBorders(0.6);
        EXPECT_EQ(layer.numChildren(), 2u);
        EXPECT_EQ(first->alpha(), 0);
        // 0.3 s of a 0.6 s fade is half of it, and half of the final 0.7 is 0.35.
        for (int i = 0; i < 30; ++i) engine.update(0.01);
        EXPECT_NEAR(first->alpha(), 0.35, 1e-6);
        screen->overrideBlackBorders(0.6);  // already shown: no second fade, no second copy
        // The first fade has now had 0.7 s and is complete. One begun again from 0 would have
        // reached only about 0.47 in these 0.4 s.
        for (int i = 0; i < 40; ++i) engine.update(0.01);
        EXPECT_NEAR(first->alpha(), 0.7, 1e-9);
        EXPECT_EQ(layer.numChildren(), 2u);
        p.renderer = nullptr;
        p.middleLayer = nullptr;
    }
}

// 320 x 480 is exactly twice the stage, so no side is free. Finding no room must not count as
// having built the bars, or the wider window would stay without them.
TEST_F(AppTest, NoBarsWhileThePictureFillsTheDevice) {
    auto renderer =
        eng::SdlRenderer::createHeadless({game::StageSize::WIDTH, game::StageSize::HEIGHT}, 320, 480);
    game::Platform::get().renderer = renderer.get();
    screen->formBlackBordersOverrider();
    EXPECT_FALSE(game::App::blackBar(0));
    renderer->resize(400, 480);
    screen->formBlackBordersOverrider();  // a later call tries again
    EXPECT_TRUE(game::App::blackBar(0));
    game::Platform::get().renderer = nullptr;
}

TEST(AppScreenshotName, DecimalWithoutLeadingZerosAndMonthFromZero) {
    struct Case {
        eng::LocalTime t;
        const char* name;
    } cases[] = {
        {{2027, 0, 5, 9, 7, 3}, "screens/5-0-2027_9.7.3.png"},
        {{2026, 11, 31, 23, 59, 59}, "screens/31-11-2026_23.59.59.png"},
        {{2000, 1, 29, 0, 0, 0}, "screens/29-1-2000_0.0.0.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::App::screenshotName(c.t), c.name);
}

// Runs the same tween of 0.5 s on both clocks, so any difference between the two values comes from
// the slow-down or the pause.
TEST(Clocks, SlowDownStretchesGameTimeAndPauseStopsItButNotTheHudClock) {
    game::Session session;
    auto& r = game::CustomRenderer::instance();
    auto hud = std::make_shared<eng::Clock>();
    game::CustomRenderer::setHudClock(hud);
    double game = 0, hudValue = 0;
    r.gameClock().tween(&game, 0.5)->fromTo([&](double v) { game = v; }, 0, 1);
    hud->tween(&hudValue, 0.5)->fromTo([&](double v) { hudValue = v; }, 0, 1);
    r.setSlowDown(0.1);
    for (int i = 0; i < 32; ++i) r.advanceTime(1.0 / 64);  // 0.5 s of real time
    EXPECT_DOUBLE_EQ(hudValue, 1);
    // 0.5 s of real time at a tenth of the speed is 0.05 s of game time, a tenth of the tween.
    EXPECT_NEAR(game, 0.1, 1e-12);
    r.setCustomPaused(true);
    for (int i = 0; i < 64; ++i) r.advanceTime(1.0 / 64);
    EXPECT_NEAR(game, 0.1, 1e-12);
    r.setCustomPaused(false);
    // 288 steps are 4.5 s, or 0.45 s of game time. With the 0.05 s from before the pause that
    // completes the tween, so the paused second added nothing.
    for (int i = 0; i < 288; ++i) r.advanceTime(1.0 / 64);  // the other 4.5 s
    EXPECT_DOUBLE_EQ(game, 1);
}

}  // namespace
