/*
 * Checks the left and right columns of foreground props that pass in front of the world. Each test
 * starts a game with a theme, moves the camera, runs frames and reads the prop list, the cursors
 * marking how far each column has been filled, and the prop pool's counters. Props live in a space
 * that scrolls at 1.2 times the camera, so a position on screen is the prop's y minus 1.2 times
 * the camera's y. Killed props reach the pool when a later frame runs, which is why some checks
 * run a frame first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.hpp"
#include "game/background/ForegroundProp.hpp"
#include "game/background/ThemeBeach.hpp"
#include "game/background/ThemeFactory.hpp"
#include "game/background/ThemeForest.hpp"
#include "tests/game/scenery/SceneryFixture.hpp"

namespace {

using game::ForegroundProp;

class ForegroundTest : public scenerytest::SceneryFixture {
  protected:
    // The game must be started first, since the theme is handed to the state that the start
    // creates.
    void startWith(std::shared_ptr<game::Theme> theme) {
        start();
        state->changeThemeFlash(std::move(theme), 0xFFFFFF);
    }
    const game::Foreground& fg() const { return *state->fg(); }
    // The props of one side in list order. Killed ones are skipped because they can stay in the
    // list until a frame clears them.
    std::vector<std::shared_ptr<ForegroundProp>> column(bool right) const {
        std::vector<std::shared_ptr<ForegroundProp>> out;
        for (const auto& p : fg().props())
            if (p->right() == right && !p->killed()) out.push_back(p);
        return out;
    }
    std::size_t free() const { return game::Factories::foregroundFactory->numFree(); }
    std::size_t made() const { return game::Factories::foregroundFactory->numCreated(); }
};

TEST_F(ForegroundTest, AFreshColumnFillsDownFromZeroFlushWithItsEdgeAndNothingAbove) {
    startWith(std::make_shared<game::ThemeForest>());
    run(1);
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        const auto props = column(right);
        ASSERT_GE(props.size(), 2u);
        EXPECT_EQ(props.front()->y(), 0);
        for (std::size_t i = 0; i < props.size(); ++i) {
            const auto image = props[i]->image();
            ASSERT_TRUE(image);
            // Drawn for the right edge; the left column is its mirror image, both flush with their edge.
            EXPECT_EQ(image->scaleX(), right ? 1 : -1);
            // A mirrored picture extends left from its x. One 40 wide stands at x 40 on the left
            // and covers 0 to 40; on the right it stands at 120 and covers 120 to 160.
            EXPECT_EQ(props[i]->x(), right ? 160 - image->width() : image->width());
            EXPECT_EQ(props[i]->group(), ForegroundProp::GROUP);
            EXPECT_EQ(props[i]->parallaxY(), 1.2);
            if (i > 0) {
                // Measured from the bottom of the prop above: with one 50 high at 0, the next must
                // start between 110 and 140.
                const double gap = props[i]->y() - (props[i - 1]->y() + props[i - 1]->image()->height());
                EXPECT_GE(gap, 60);
                EXPECT_LE(gap, 90);
            }
        }
        // The lower cursor has to reach the view's bottom, while the upper one stays at 0 because
        // nothing was placed above.
        EXPECT_GE(right ? fg().rightForegroundLastPositionBottom() : fg().leftForegroundLastPositionBottom(),
                  240);
        EXPECT_EQ(right ? fg().rightForegroundLastPositionTop() : fg().leftForegroundLastPositionTop(), 0);
    }
}

TEST_F(ForegroundTest, PropsScrollAtTheirParallaxAndGoBackToTheirPoolsOnceSeenAndGone) {
    startWith(std::make_shared<game::ThemeForest>());
    run(1);
    for (int f = 1; f <= 600; ++f) {
        // Climbs 1200 in all, which moves the props by 1440, six view heights, so many of them
        // enter and leave.
        cameraTo(-2.0 * f);
        run(1);
        ASSERT_LE(fg().props().size(), 14u) << "the list keeps only props near the view";
    }
    // Drawn at the position minus the camera times 1.2: it passes faster than the world.
    const auto& p = *fg().props().back();
    EXPECT_DOUBLE_EQ(p.view()->y() - cameraY(), p.y() - 1.2 * cameraY());
    // More draws than props created is possible only if some props were handed out again.
    const auto draws = game::Factories::foregroundFactory->numDraws();
    EXPECT_GT(draws, made()) << "props come back from their pools";
    EXPECT_GT(free(), 0u);
}

TEST_F(ForegroundTest, FlushesFarFromTheStartPlaceNoPropOutOfViewSoTheCityStaysBounded) {
    startWith(std::make_shared<game::ThemeForest>());
    for (int change = 1; change <= 8; ++change) {
        cameraTo(-2000.0 * change);
        run(1);
        state->fg()->flush();
        // After the first jump the camera is at -2000, so the cursor must restart at -2400. From
        // 0, the column would have to be filled across all that distance before reaching the view.
        EXPECT_DOUBLE_EQ(fg().leftForegroundLastPositionTop(), 1.2 * cameraY())
            << "restarted at the view's top";
        run(2);
        for (const auto& p : fg().props()) {
            // Converted to screen space, where a prop touches the view while its y lies between
            // minus its height and 240. The bounds leave one pixel of slack.
            const double screenY = p->y() - 1.2 * cameraY();
            EXPECT_GT(screenY, -p->image()->height() - 1) << "flush " << change;
            EXPECT_LT(screenY, 240 + p->image()->height() + 1) << "flush " << change;
            EXPECT_TRUE(p->shown() && !p->killed());
        }
        ASSERT_LE(fg().props().size(), 14u) << "flush " << change;
    }
}

TEST_F(ForegroundTest, AHitJittersTheShownPropsForASecondWithAtLeastTheFloor) {
    startWith(std::make_shared<game::ThemeForest>());
    run(2);
    std::vector<std::shared_ptr<ForegroundProp>> shown;
    for (const auto& p : fg().props())
        if (p->shown()) shown.push_back(p);
    ASSERT_FALSE(shown.empty());
    state->hitForeground(1);  // 1 / 100: below the floor of 0.03
    for (const auto& p : shown) {
        EXPECT_EQ(p->distortionForce(), 0.03);
        EXPECT_EQ(p->distortionDuration(), 1);
    }
    const auto& prop = *shown.front();
    // Measured before a frame applies the jitter, so these are the sizes and place the prop must
    // return to.
    const double restW = prop.image()->width(), restH = prop.image()->height();
    const double restX = prop.image()->x();
    bool grew = false;
    for (int f = 0; f < 16; ++f) {
        run(1);
        const auto& image = *prop.image();
        EXPECT_GE(image.width(), restW - 1e-9);
        EXPECT_LE(image.width(), restW * 1.03 + 1e-9);
        EXPECT_LE(image.height(), restH * 1.03 + 1e-9);
        // It grows about its centre: a mirrored picture reaches left of its x by as much as it grows.
        const double growth = image.width() - restW;
        // Growing by 2 moves x by 1, to the left for a right prop and to the right for a mirrored
        // one, which keeps the centre still.
        EXPECT_NEAR(image.x(), restX + (prop.right() ? -growth / 2 : growth / 2), 1e-9);
        if (growth > 0) grew = true;
    }
    EXPECT_TRUE(grew);
    state->hitForeground(10);
    EXPECT_EQ(prop.distortionForce(), 0.1);
    run(8);
    state->hitForeground(4);  // weaker than what is left: the stronger force stays, the second starts again
    // Eight of the 64 frames in a second have worn 0.1 down to 0.0875. The new hit is worth only
    // 0.04, so the force stays and just the duration goes back to 1.
    EXPECT_NEAR(prop.distortionForce(), 0.1 - 0.1 * 8 / 64.0, 1e-12);
    EXPECT_EQ(prop.distortionDuration(), 1);
    // Longer than the restarted second, so the jitter is over and the exact resting values must be
    // back.
    runFor(1.1);
    EXPECT_DOUBLE_EQ(prop.image()->width(), restW);
    EXPECT_DOUBLE_EQ(prop.image()->height(), restH);
    EXPECT_DOUBLE_EQ(prop.image()->x(), restX);
}

TEST_F(ForegroundTest, BeachPropsStandLeftOnlyAndLockedFactoryColumnsAdvanceByGaps) {
    startWith(std::make_shared<game::ThemeBeach>());
    for (int f = 1; f <= 200; ++f) {
        cameraTo(-3.0 * f);
        run(1);
        ASSERT_TRUE(column(true).empty());
    }
    EXPECT_FALSE(column(false).empty());

    auto factory = std::make_shared<game::ThemeFactory>();
    // Locked before the theme is handed over, so that the change itself can't place a prop.
    factory->foregroundGenerationLocked = true;
    state->changeThemeFlash(factory, 0xFFFFFF);
    for (int f = 1; f <= 100; ++f) {
        cameraTo(-600 - 3.0 * f);
        run(1);
        ASSERT_TRUE(fg().props().empty());
    }
    const double top = fg().leftForegroundLastPositionTop();
    // The climb began at camera -600, which is -720 in prop space. A cursor above that shows the
    // column moved on although it stayed empty.
    EXPECT_LT(top, -600 * 1.2) << "the cursors still advance";
    factory->foregroundGenerationLocked = false;
    // Raises the view's top from -1080 to -1200 in prop space, opening room above for props now
    // that the lock is off.
    cameraTo(-1000);
    run(1);
    ASSERT_FALSE(fg().props().empty());
    for (const auto& p : fg().props()) EXPECT_LT(p->y(), top) << "new props only beyond the cursors";
}

TEST_F(ForegroundTest, FlushKillsEveryPropAndRestartsBothColumnsAtZero) {
    startWith(std::make_shared<game::ThemeForest>());
    run(2);
    // A copy that keeps hold of the props, so their killed state can be read after the flush.
    const auto before = fg().props();
    ASSERT_FALSE(before.empty());
    state->fg()->flush();
    for (const auto& p : before) EXPECT_TRUE(p->killed());
    EXPECT_EQ(fg().leftForegroundLastPositionTop(), 0);
    EXPECT_GE(fg().leftForegroundLastPositionBottom(), 240) << "filled below at once";
    run(1);
    EXPECT_GT(free(), 0u) << "the flushed props went back";
}

}  // namespace
