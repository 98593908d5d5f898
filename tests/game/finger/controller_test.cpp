/*
 * Plays scripted touches through the router and checks what the input actions and the controller
 * make of them: taps, holds, and an avatar that enters, follows and leaves. TouchRun carries each
 * event along the same path. It is dispatched between two frames, becomes an action at the start
 * of the next one and reaches the avatar when the controller updates last. The touch object behind
 * this is static and outlives a controller, so every run clears it before and after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/display/Stage.hpp"
#include "engine/framework/Engine.hpp"
#include "engine/ui/TouchRouter.hpp"
#include "game/Finger.hpp"
#include "game/StageSize.hpp"
#include "game/input/ExtendedScreenTouch.hpp"
#include "game/input/PlayerController.hpp"
#include "game/weapons/TapBlue.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using game::ExtendedScreenTouch;
using testsupport::TestWorld;

/// The gameplay frame as the state runs it: actions become visible, objects move, then the controller.
struct TouchRun {
    static constexpr double DT = TestWorld::DT;

    eng::Engine engine;
    std::shared_ptr<eng::Stage> stage =
        std::make_shared<eng::Stage>(eng::Size{game::StageSize::WIDTH, game::StageSize::HEIGHT});
    eng::TouchRouter router{*stage};
    TestWorld world;
    // Declared ahead of the finger, whose initialiser uses it. The finger gets no hold weapon, so
    // the charges of this one show whether a tap fired.
    std::shared_ptr<game::TapBlue> tapWeapon = std::make_shared<game::TapBlue>();
    std::shared_ptr<game::Finger> finger = world.makeFinger(3, nullptr, tapWeapon);
    std::unique_ptr<game::PlayerController> controller;
    int frame = 0;
    int entries = 0;
    int touchInits = 0, touchFinishes = 0, taps = 0;
    std::vector<int> activeFrames;

    TouchRun() {
        // Clears what an earlier test may have left in the static pointer, so the controller made
        // next starts with a touch object for this stage.
        ExtendedScreenTouch::mainInputTouch().reset();
        controller = std::make_unique<game::PlayerController>(engine, router, *stage, finger);
        world.signals.fingerEnterScreenSignal.add([this] { ++entries; });
    }
    ~TouchRun() {
        // The controller goes first, while the router and stage it was given still exist. The
        // static touch object has the stage as its target and must not outlast it.
        controller.reset();
        ExtendedScreenTouch::mainInputTouch().reset();
    }

    void step() {
        // Actions are visible only after this call, so both the counting below and the
        // controller's update have to follow it.
        engine.input().beginFrame();
        auto& in = engine.input();
        touchInits += in.isTriggered(ExtendedScreenTouch::initTouchAction);
        touchFinishes += in.isTriggered(ExtendedScreenTouch::finishTouchAction);
        taps += in.isTriggered(ExtendedScreenTouch::tapAction);
        world.frame(DT);
        controller->update(DT);
        ++frame;
        if (finger->isActive()) activeFrames.push_back(frame);
    }
    /// Runs frames until the gap in which an event at time t is applied (after frame floor(t / dt)).
    void until(double t) {
        while (frame < static_cast<int>(std::floor(t / DT))) step();
    }
    void touch(eng::TouchPhase phase, double t, double x, double y) {
        until(t);
        // Touch times are whole milliseconds, as the host hands them over.
        router.dispatch(phase, {x, y}, std::round(t * 1000) / 1000);
    }
};

TEST(TouchInput, TapsAndHoldsFromScriptedTouches) {
    struct Case {
        const char* what;
        double down, up;
        bool tap;
        bool entered;
    };
    // The limit lies at 0.175 s between down and up and is exclusive: 0.174 s still taps, 0.175 s
    // does not. In the last row down and up fall into the same gap, so the touch is over before
    // the avatar could enter.
    const std::vector<Case> cases = {
        {"tap", 0.5, 0.6, true, true},
        {"hold", 0.5, 1.2, false, true},
        {"0.174 s is a tap", 0.5, 0.674, true, true},
        {"exactly 0.175 s is not", 0.5, 0.675, false, true},
        {"0.176 s is not", 0.5, 0.676, false, true},
        {"begins and ends in one frame", 0.5, 0.51, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TouchRun run;
        run.touch(eng::TouchPhase::Began, c.down, 80, 120);
        // The pointer moves by 10 px each way, which does not keep a short touch from being a tap.
        run.touch(eng::TouchPhase::Moved, (c.down + c.up) / 2, 90, 110);
        run.touch(eng::TouchPhase::Ended, c.up, 90, 110);
        // Runs about six more frames, so that the end of the touch has been turned into actions
        // before they are counted.
        run.until(c.up + 0.1);
        EXPECT_EQ(run.touchInits, 1);
        EXPECT_EQ(run.touchFinishes, 1);
        EXPECT_EQ(run.taps, c.tap ? 1 : 0);
        EXPECT_EQ(run.entries, c.entered ? 1 : 0);
        EXPECT_FALSE(run.finger->isActive()) << "lifting takes the avatar out";
        // A tap fires only with the permission of an entry: the one-frame touch had none.
        EXPECT_EQ(run.tapWeapon->level(), c.tap && c.entered ? 2 : 3);
    }
}

TEST(TouchInput, TheAvatarEntersAtTheTouchPointAndFollowsIt) {
    TouchRun run;
    run.touch(eng::TouchPhase::Began, 0.5, 80, 120);
    run.step();
    ASSERT_TRUE(run.finger->isActive());
    EXPECT_EQ(run.finger->x(), 80);
    EXPECT_EQ(run.finger->y(), 120);
    EXPECT_TRUE(run.finger->trailInUse()->playing());
    run.touch(eng::TouchPhase::Moved, 0.6, 100, 90);
    run.step();
    EXPECT_EQ(run.finger->x(), 100);
    EXPECT_EQ(run.finger->y(), 90);
    EXPECT_EQ(run.entries, 1) << "entering happens once per touch";
    run.touch(eng::TouchPhase::Ended, 0.8, 100, 90);
    run.step();
    EXPECT_FALSE(run.finger->isActive());
    // The position follows the pointer out of the world too.
    run.touch(eng::TouchPhase::Hover, 1.0, 10, 20);
    run.step();
    EXPECT_EQ(run.finger->x(), 10);
}

TEST(TouchInput, AThrownOutAvatarStaysOutUntilANewTouch) {
    TouchRun run;
    run.touch(eng::TouchPhase::Began, 0.5, 80, 120);
    run.step();
    run.finger->hit(1, 0);
    ASSERT_FALSE(run.finger->isActive());
    // The touch is still down and moving, and neither that nor the frames up to 1.0 s bring the
    // avatar back.
    run.touch(eng::TouchPhase::Moved, 0.7, 82, 120);
    run.until(1.0);
    EXPECT_FALSE(run.finger->isActive());
    run.touch(eng::TouchPhase::Ended, 1.0, 82, 120);
    run.touch(eng::TouchPhase::Began, 1.2, 82, 120);
    run.step();
    EXPECT_TRUE(run.finger->isActive());
}

TEST(TouchInput, ADroppedControllerNoLongerReceivesPositions) {
    TouchRun run;
    run.controller.reset();
    // Dispatched directly and not through touch(), which would run frames up to the given time and
    // call update on the controller that was just dropped.
    run.router.dispatch(eng::TouchPhase::Moved, {33, 44}, 0.1);
    EXPECT_EQ(run.finger->screenPos.x, 0);
    // The touch object stays when its controller goes and still points at the stage, which is why
    // the run's destructor clears it.
    ASSERT_NE(ExtendedScreenTouch::mainInputTouch(), nullptr);
    EXPECT_EQ(ExtendedScreenTouch::mainInputTouch()->touchTarget(), run.stage.get());
}

}  // namespace
