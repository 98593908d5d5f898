/*
 * These tests check how the camera turns a target, a centre and a zoom into the world position of
 * the lens's top-left corner, and how it converts points between world and screen. Setters only
 * store their values; the position moves on an update or a snap, so the tests call one of these
 * before reading it. The visibility test works from that position with the unzoomed lens size.
 */
#include "engine/framework/Camera.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// A camera with the lens of a 160 x 240 stage.
eng::Camera lensCamera() {
    eng::Camera camera;
    camera.setLensSize(160, 240);
    return camera;
}

// The centre is a fraction of the lens, 0 for left or top and 0.5 for the middle. The expected
// values are the world position of the lens's top-left corner.
struct CameraCase {
    double targetX, targetY, centerX, centerY, zoom;
    double expectX, expectY;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CameraCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << "target (" << c.targetX << ", " << c.targetY << ") centre (" << c.centerX << ", " << c.centerY
        << ") zoom " << c.zoom;
}

class CameraPosition : public testing::TestWithParam<CameraCase> {};

TEST_P(CameraPosition, PutsTheTargetAtTheCentreOfTheLens) {
    const auto& c = GetParam();
    eng::Camera camera = lensCamera();
    camera.setTarget(std::make_shared<eng::Point>(eng::Point{c.targetX, c.targetY}));
    camera.setCenter(c.centerX, c.centerY);
    camera.setZoom(c.zoom);
    camera.update();
    // The position is target - centre * lens / zoom. For the zoomed case that is 80 - 0.5 * 160 /
    // 2 = 40 and 120 - 0.5 * 240 / 2 = 60.
    EXPECT_DOUBLE_EQ(camera.position().x, c.expectX);
    EXPECT_DOUBLE_EQ(camera.position().y, c.expectY);
    // Round trip through the screen, with the zoom.
    const auto s = camera.worldToScreen(c.targetX, c.targetY);
    EXPECT_DOUBLE_EQ(s.x, c.centerX * 160);
    EXPECT_DOUBLE_EQ(s.y, c.centerY * 240);
    const auto w = camera.screenToWorld(s.x, s.y);
    EXPECT_DOUBLE_EQ(w.x, c.targetX);
    EXPECT_DOUBLE_EQ(w.y, c.targetY);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraPosition,
                         testing::Values(CameraCase{80, 0, 0.5, 0, 1, 0, 0},        // the gameplay set-up
                                         CameraCase{80, -600, 0.5, 0, 1, 0, -600},  // scrolled up
                                         CameraCase{80, 120, 0.5, 0.5, 2, 40, 60},  // zoomed in on a point
                                         CameraCase{10, 20, 0, 0, 1, 10, 20}));

TEST(Camera, FollowsTheSharedTargetChangedInPlace) {
    eng::Camera camera = lensCamera();
    auto target = std::make_shared<eng::Point>(eng::Point{80, 0});
    camera.setTarget(target);
    camera.setCenter(0.5, 0);
    camera.update();
    // The camera shares this point, so writing to it is enough and no second setTarget is needed.
    target->y = -40;
    EXPECT_EQ(camera.position().y, 0);  // computed once per frame, not on read
    camera.update();
    EXPECT_EQ(camera.position().y, -40);
}

TEST(Camera, EasingCoversAFractionOfTheDistancePerFrame) {
    eng::Camera camera = lensCamera();
    auto target = std::make_shared<eng::Point>(eng::Point{80, 0});
    camera.setTarget(target);
    camera.setCenter(0.5, 0);
    // Puts the camera at (0, 0) at once, so the easing below starts from a known place.
    camera.snap();
    camera.setEasing(0.5, 1);
    target->x += 100;
    target->y = 100;
    // The goal is now x 180 - 80 = 100. Half the way gives 50, then half of the remaining 50 gives
    // 75. The y factor of 1 arrives in a single frame.
    camera.update();
    EXPECT_DOUBLE_EQ(camera.position().x, 50);
    EXPECT_DOUBLE_EQ(camera.position().y, 100);
    camera.update();
    EXPECT_DOUBLE_EQ(camera.position().x, 75);
}

TEST(Camera, ZoomIsIgnoredWhenNotAllowed) {
    eng::Camera camera = lensCamera();
    camera.setTarget(std::make_shared<eng::Point>(eng::Point{80, 120}));
    camera.setZoomAllowed(false);
    camera.setZoom(2);
    camera.update();
    EXPECT_EQ(camera.zoom(), 1);
    // At zoom 2 this would be 40, so the refused zoom must not reach the position either.
    EXPECT_DOUBLE_EQ(camera.position().x, 0);
}

TEST(Camera, IsInCameraIgnoresZoomAndCountsEdgesInside) {
    eng::Camera camera = lensCamera();
    camera.setTarget(std::make_shared<eng::Point>(eng::Point{80, -100}));
    camera.setCenter(0.5, 0);
    camera.update();  // view: x 0..160, y -100..140
    EXPECT_TRUE(camera.isInCamera(0, -100));
    EXPECT_TRUE(camera.isInCamera(160, 140));
    EXPECT_FALSE(camera.isInCamera(160.5, 0));
    // The margin of 10 widens the view to x -10..170 and y -110..150, and this point is exactly
    // its lower left corner.
    EXPECT_TRUE(camera.isInCamera(-10, 150, 10));
    EXPECT_FALSE(camera.isInCamera(-10.5, 0, 10));
    // Parallax 0 keeps the view at the origin.
    EXPECT_TRUE(camera.isInCamera(0, 240, 0, 1, 0));
    // With a y factor of 0 the view spans y 0..240 instead of -100..140, so a point visible above
    // is now outside.
    EXPECT_FALSE(camera.isInCamera(0, -100, 0, 1, 0));
    camera.setZoom(4);
    camera.setCenter(0, 0);
    camera.update();  // top-left at the target; the test still spans a full lens
    // The view starts at (80, -100), so a full lens ends at x 80 + 160 = 240. A view shrunk by the
    // zoom would end at 120.
    EXPECT_TRUE(camera.isInCamera(240, 140));
    EXPECT_FALSE(camera.isInCamera(241, 140));
}

}  // namespace
