/*
 * Steps a camera director and the game clock together in fixed frames and checks where the shared
 * target point ends up. Moves and zooms run on the clock while scrolling comes from the director's
 * own update, so the tests mostly cover how one takes over from, cancels or outlasts the other.
 * The director and the camera hold the same point, which is why reading the target is enough to
 * see a move.
 */
#include "engine/framework/Camera.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/Clock.hpp"
#include "game/CameraDirector.hpp"
#include "game/CustomRenderer.hpp"
#include "tests/support/TestSession.hpp"

namespace {

using game::CameraDirector;
using game::CustomRenderer;

// 1/64 s has an exact binary form, so 64 steps add up to exactly one second and end positions can
// be compared without tolerance.
constexpr double kDt = 0.015625;

// The director on a fresh game clock: each step advances the clock, then runs the director, as a frame does.
class CameraDirectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera.setTarget(target);
        camera.setCenter(0.5, 0);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The director runs before the clock advances, so a move that finishes on this advance
            // leaves the velocity to act from the next step on.
            director.update(kDt);
            CustomRenderer::instance().advanceTime(kDt);
        }
    }
    // Members are built in order, so the session exists before the director and outlives it; the
    // target and the camera must likewise precede the director that receives them.
    testsupport::TestSession session;
    std::shared_ptr<eng::Point> target = std::make_shared<eng::Point>(eng::Point{80, 0});
    eng::Camera camera;
    CameraDirector director{target, camera};
};

TEST_F(CameraDirectorTest, AMoveRunsToItsEndBeforeTheVelocityActs) {
    director.tweenTo(80, -100, 2, "linear");
    director.changeVelocityY(-40, 0);
    step(128);  // 2 s: the move ends at the last clock advance
    EXPECT_EQ(target->y, -100);
    // One second at -40 per second takes the target from -100 to -140; any scrolling during the
    // move would have carried it further.
    step(64);
    EXPECT_DOUBLE_EQ(target->y, -140);
}

TEST_F(CameraDirectorTest, AVelocityRampSnapsOnceWithinOneOfItsTarget) {
    director.changeVelocityY(-30, 3);
    step(96);  // 1.5 s: half way
    EXPECT_NEAR(director.velocity.y, -15, 0.5);
    // The 3 s ramp is 192 steps. After 189 the velocity is still short of -30, and by the last it
    // must equal -30 exactly.
    step(93);
    EXPECT_GT(director.velocity.y, -30);
    step(3);
    EXPECT_EQ(director.velocity.y, -30);
    EXPECT_EQ(director.velocityTarget.y, -30);
}

TEST_F(CameraDirectorTest, StopHoldsTheScrollEvenThoughTheTargetVelocityStays) {
    director.changeVelocityY(-50);
    step(10);
    director.stop();
    EXPECT_EQ(director.velocity.y, 0);
    const double y = target->y;
    step(50);
    EXPECT_EQ(director.velocity.y, 0);
    EXPECT_EQ(target->y, y);
    EXPECT_EQ(director.velocityTarget.y, -50);
}

TEST_F(CameraDirectorTest, SettingXStopsTheMoveWhereItIs) {
    director.tweenTo(0, -200, 1, "linear");
    step(32);
    const double y = target->y;
    // Setting x cancels the whole move, so y also stays at its halfway point.
    director.setX(10);
    step(32);
    EXPECT_EQ(target->x, 10);
    EXPECT_EQ(target->y, y);
}

TEST_F(CameraDirectorTest, ZoomInStopsTheScrollAndZoomOutReturnsWithoutIt) {
    director.changeVelocityY(-20);
    step(32);
    const double y = target->y;
    director.zoomIn(40, 100, 3, 1, "linear");
    step(64);
    EXPECT_EQ(director.zoom(), 3);
    EXPECT_EQ(camera.center().x, 0.5);
    EXPECT_EQ(camera.center().y, 0.5);
    EXPECT_EQ(target->x, 40);
    EXPECT_EQ(target->y, 100);
    // Zooming out restores the position and centre held before the zoom, but not the velocity.
    director.zoomOut(0.5, "easeOut");
    step(32);
    EXPECT_EQ(director.zoom(), 1);
    EXPECT_EQ(camera.center().y, 0);
    EXPECT_EQ(target->x, 80);
    EXPECT_EQ(target->y, y);
    step(10);
    EXPECT_EQ(target->y, y);  // the scroll does not come back
}

TEST_F(CameraDirectorTest, MovesStandStillWhileTheGameClockIsPaused) {
    director.tweenTo(80, -100, 1, "linear");
    CustomRenderer::instance().setCustomPaused(true);
    // The director is still updated here; it is the stopped clock that holds the move, and the
    // paused second is not counted against its duration.
    step(64);
    EXPECT_EQ(target->y, 0);
    CustomRenderer::instance().setCustomPaused(false);
    step(64);
    EXPECT_EQ(target->y, -100);
}

}  // namespace
