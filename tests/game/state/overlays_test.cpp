/*
 * Checks the two covers drawn over the whole screen: the fade, which moves steadily between clear
 * (alpha 0) and opaque (alpha 1), and the light, which flashes and eases out. FingerState's static
 * calls start them, run advances them, and the two accessors read alpha and colour from the
 * current state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Quad.hpp"
#include "game/CameraDirector.hpp"
#include "game/CustomRenderer.hpp"
#include "game/ScreenFade.hpp"
#include "game/ScreenLight.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace {

using game::FingerState;

class OverlaysTest : public statetest::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        start();
    }
    game::ScreenFade& fade() { return *state->screenFade(); }
    game::ScreenLight& light() { return *state->screenLight(); }
};

TEST_F(OverlaysTest, FadeOutFromBlackClearsOverItsDuration) {
    FingerState::screenFadeOut(2, 0x000000);
    EXPECT_EQ(fade().alpha(), 1);
    EXPECT_EQ(fade().color(), 0x000000u);
    run(64);
    EXPECT_DOUBLE_EQ(fade().alpha(), 0.5);
    run(64);
    EXPECT_EQ(fade().alpha(), 0);
    run(10);
    EXPECT_EQ(fade().alpha(), 0);
}

// A fade-in without a colour goes on from the present cover at the rate of a full fade: 0.5 + 1 s
// / 2 s = 1, so half the duration is enough.
TEST_F(OverlaysTest, FadeInFromHalfReachesOpaqueInHalfTheDuration) {
    FingerState::screenColor(0x123456, 0.5);
    FingerState::screenFadeIn(2);
    run(64);
    EXPECT_EQ(fade().alpha(), 1);
    EXPECT_EQ(fade().color(), 0x123456u);
    // With a colour the fade-in starts clear.
    FingerState::screenFadeIn(1, 0xFF0000);
    EXPECT_EQ(fade().alpha(), 0);
}

// Without a colour the fade-out starts from the alpha already there, here 0, whereas one with a
// colour first makes the cover opaque.
TEST_F(OverlaysTest, FadeOutOnAClearCoverChangesNothing) {
    FingerState::screenFadeOut(1);
    run(10);
    EXPECT_EQ(fade().alpha(), 0);
}

// 64 frames at half speed are 0.5 s of the 1 s fade.
TEST_F(OverlaysTest, TheFadeSlowsWithTheGame) {
    FingerState::screenFadeOut(1, 0);
    state->setSlowDown(0.5);
    run(64);
    EXPECT_DOUBLE_EQ(fade().alpha(), 0.5);
}

TEST_F(OverlaysTest, FlashStartsNearlyOpaqueAndEasesOutOnTheGameClock) {
    FingerState::screenFlash();
    EXPECT_EQ(light().alpha(), game::ScreenLight::FLASH_ALPHA);
    EXPECT_EQ(light().color(), 0xFFFFFFu);
    run(10);  // easeIn (cubic): slow at first
    const double t = 10 * DT / 0.3334;
    // With t about 0.469 the cube is about 0.103, so alpha has fallen only to about 0.897 with
    // nearly half the time gone.
    EXPECT_NEAR(light().alpha(), 0.9999 * (1 - t * t * t), 1e-9);
    run(12);  // 22 frames = 0.34375 s > 0.3334 s
    EXPECT_EQ(light().alpha(), 0);
    ASSERT_EQ(shown.flashes.size(), 1u);
    EXPECT_EQ(shown.flashes[0].color, 0xFFFFFFu);
    EXPECT_EQ(shown.flashes[0].seconds, 0.3334);
}

// The second flash takes over from the first, which still had 0.75 s to run. The 64 frames outlast
// both, so nothing of either may remain.
TEST_F(OverlaysTest, ALaterFlashStartsInItsColourAndTheScreenEndsClear) {
    FingerState::screenFlash(0xFFFFFF, 1);
    run(16);
    FingerState::screenFlash(0xB75052);
    EXPECT_EQ(light().alpha(), game::ScreenLight::FLASH_ALPHA);
    EXPECT_EQ(light().color(), 0xB75052u);
    run(64);
    EXPECT_EQ(light().alpha(), 0);
}

// The covers' quads are placed in world coordinates and have to move with the camera; left at 0
// they would lie 500 px off the view.
TEST_F(OverlaysTest, OverlaysStayOnScreenWhereverTheCameraIs) {
    state->cameraDirector().setY(-500);
    run(1);
    const auto& cam = FingerState::getCameraPosition();
    EXPECT_EQ(cam.y, -500);
    EXPECT_EQ(fade().quad().x(), cam.x);
    EXPECT_EQ(fade().quad().y(), cam.y);
    EXPECT_EQ(light().quad().y(), cam.y);
}

}  // namespace
