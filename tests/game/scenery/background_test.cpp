/*
 * Checks how the background's column of strips follows the camera. The tests swap themes through
 * the game state, move the camera, run frames, and then compare three views of the same column:
 * the strip list, the container's children and the tallies kept by a counting theme. The list must
 * run from top to bottom without gaps, the container must hold the same strips, and the strips
 * made less those returned must equal the strips shown. Filling happens when a theme is flashed in
 * or the background is reset, while later growth happens frame by frame, so the order of theme
 * change, flush and run matters in each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Texture.hpp"
#include "game/background/ForegroundProp.hpp"
#include "game/background/ThemeForest.hpp"
#include "game/background/ThemeVolcano.hpp"
#include "tests/game/scenery/SceneryFixture.hpp"

namespace {

using scenerytest::CountingTheme;

// Gives the tests read access to the background and two checks that can be repeated after every
// frame.
class BackgroundTest : public scenerytest::SceneryFixture {
  protected:
    const game::Background& bg() const { return *state->bg(); }
    /// Whether the strips lie one below the other and together cover the view.
    ::testing::AssertionResult coversTheView() const {
        // Walks the list once for gaps between neighbours, then compares its two ends with the
        // view. The walk relies on the list being ordered from top to bottom.
        const auto& strips = bg().images();
        const double top = cameraY(), bottom = top + 240;
        if (strips.empty()) return ::testing::AssertionFailure() << "no strip";
        for (std::size_t i = 1; i < strips.size(); ++i) {
            // Only a positive gap fails. Strips 240 high at 0 and 239 give 239 - 240 = -1, an
            // overlap, which is allowed.
            const double gap = strips[i]->y() - (strips[i - 1]->y() + strips[i - 1]->height());
            if (gap > 0) return ::testing::AssertionFailure() << "a gap of " << gap << " above strip " << i;
        }
        if (strips.front()->y() > top || strips.back()->y() + strips.back()->height() < bottom)
            return ::testing::AssertionFailure()
                   << "strips from " << strips.front()->y() << " to "
                   << strips.back()->y() + strips.back()->height() << ", view from " << top;
        return ::testing::AssertionSuccess();
    }
    /// Every strip is shown exactly once, in list order, by the container.
    bool containerMatchesList() const {
        const auto& strips = bg().images();
        // A strip listed twice would shrink this set below the list's size. The child count then
        // catches children of the container that the list doesn't know.
        std::set<const eng::Image*> distinct;
        for (const auto& s : strips) {
            if (s->parent() != bg().container().get()) return false;
            distinct.insert(s.get());
        }
        return distinct.size() == strips.size() && bg().container()->numChildren() == strips.size();
    }
};

TEST_F(BackgroundTest, TheFirstFillMakesTwoStripsAndWritesItsLines) {
    auto theme = std::make_shared<CountingTheme>();
    start();
    // The counting theme must be in place before the reset, since the reset fills from the current
    // theme. The log is cleared after the flush so that it holds the reset's own lines only.
    state->changeTheme(theme);
    state->bg()->flush();
    log.lines.clear();
    state->bg()->reset();
    ASSERT_EQ(bg().images().size(), 2u);
    EXPECT_EQ(bg().images()[0]->y(), 0);
    EXPECT_EQ(bg().images()[1]->y(), 239) << "the second overlaps the first by a pixel";
    EXPECT_EQ(log.lines, (std::vector<std::string>{"MAKING BACKGROUND 0 0", "MAKING BACKGROUND 0 239"}));
    EXPECT_EQ(bg().images()[0]->blendMode(), eng::BlendMode::None) << "strips hide what lies beneath";
    EXPECT_EQ(bg().view()->parent(), &state->layer(0));
}

/// A camera path and what the background must keep to along it.
struct CameraCase {
    std::string name;
    // A function and not a theme, because the cases outlive a single test and each run needs a
    // theme with no strips handed out yet.
    std::function<std::shared_ptr<game::Theme>()> theme;
    // The camera's absolute position at a frame, counted from 1, not a step from the frame before.
    std::function<double(int frame)> cameraY;
    int frames;
    /// Frames in which the view may show uncovered parts (a jump).
    int uncoveredAllowed;
};

class BackgroundCamera : public BackgroundTest, public ::testing::WithParamInterface<CameraCase> {};

// Along every path: at most one strip added per end and one dropped per frame, no strip shown twice, no more
// strips than cover the view plus one beyond each edge (plus one for a frame), every dropped strip handed
// back, and the view covered except while a jump is caught up.
TEST_P(BackgroundCamera, KeepsTheViewCoveredWithFewStrips) {
    const auto& c = GetParam();
    start();
    auto theme = c.theme();
    state->changeThemeFlash(theme, 0xFFFFFF);
    // Null for the forest and volcano themes, which keep no tallies; their paths check only the
    // list, the container and the cover.
    auto* counting = dynamic_cast<CountingTheme*>(theme.get());
    int uncovered = 0;
    std::size_t before = bg().images().size();
    for (int f = 1; f <= c.frames; ++f) {
        cameraTo(c.cameraY(f));
        // Taken before the frame runs, so that the differences below count what this one frame
        // made and returned.
        const int made = counting ? counting->bottoms + counting->tops : 0;
        const int returned = counting ? counting->returns : 0;
        run(1);
        SCOPED_TRACE("frame " + std::to_string(f) + " camera " + std::to_string(cameraY()));
        const auto n = bg().images().size();
        ASSERT_TRUE(containerMatchesList());
        ASSERT_LE(n, 5u);
        ASSERT_LE(n, before + 2) << "one strip per end per frame";
        if (counting) {
            ASSERT_LE(counting->bottoms + counting->tops - made, 2);
            ASSERT_LE(counting->returns - returned, 1) << "one drop per frame";
            // A balance over the whole path and not just this frame: two bottoms and one top with
            // no returns must leave three strips shown. A strip dropped without being handed back
            // breaks it.
            ASSERT_EQ(counting->bottoms + counting->tops - counting->returns, static_cast<int>(n))
                << "every strip not shown was handed back";
        }
        // Counted instead of asserted, because a jump may leave the view uncovered for a few
        // frames.
        if (!coversTheView()) ++uncovered;
        before = n;
    }
    EXPECT_LE(uncovered, c.uncoveredAllowed);
    if (c.uncoveredAllowed == 0) {
        // The count above already demands full cover here; asking again after the last frame
        // prints where a gap lies.
        EXPECT_TRUE(coversTheView());
    } else {
        EXPECT_GE(uncovered, 1) << "a jump shows a gap for a few frames";
    }
}

// Passed to the cases by name, without being called, so every path gets its own theme with fresh
// tallies.
std::shared_ptr<game::Theme> counting() {
    return std::make_shared<CountingTheme>();
}

// The steady paths at 4 a frame travel 1200 in 300 frames, five view heights, enough to add and
// drop strips many times. The path that turns reaches -900 at frame 150 from both formulas, so
// turning is not a jump.
INSTANTIATE_TEST_SUITE_P(
    Paths, BackgroundCamera,
    ::testing::Values(CameraCase{"Still", counting, [](int) { return 0.0; }, 60, 0},
                      CameraCase{"Up", counting, [](int f) { return -4.0 * f; }, 300, 0},
                      CameraCase{"Down", counting, [](int f) { return 4.0 * f; }, 300, 0},
                      CameraCase{"UpThenDown", counting,
                                 [](int f) { return f < 150 ? -6.0 * f : -900 + 6.0 * (f - 150); }, 300, 0},
                      // Three screens at once: the column catches up a strip a frame.
                      CameraCase{"Jump", counting, [](int f) { return f < 10 ? 0.0 : -720.0; }, 60, 3},
                      CameraCase{"ForestUp", [] { return std::make_shared<game::ThemeForest>(); },
                                 [](int f) { return -5.0 * f; }, 300, 0},
                      CameraCase{"VolcanoDown", [] { return std::make_shared<game::ThemeVolcano>(); },
                                 [](int f) { return 5.0 * f; }, 300, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(BackgroundTest, AStillCameraGrowsOneStripAboveOnTheFirstFrameThenNothing) {
    auto theme = std::make_shared<CountingTheme>();
    start();
    state->changeThemeFlash(theme, 0xFFFFFF);
    // The flash alone has filled the view with two strips, before any frame has run.
    EXPECT_EQ(theme->bottoms, 2);
    run(1);
    EXPECT_EQ(theme->tops, 1);
    ASSERT_EQ(bg().images().size(), 3u);
    // One strip height above the first strip at 0. It serves as the spare beyond the upper edge,
    // so a camera at rest needs no more.
    EXPECT_EQ(bg().images()[0]->y(), -240);
    run(120);
    EXPECT_EQ(theme->bottoms + theme->tops, 3);
    EXPECT_EQ(theme->returns, 0);
    EXPECT_TRUE(coversTheView());
}

// A theme that hands out the same two images again and again is never shown three times over: an image
// already held moves to the new end.
TEST_F(BackgroundTest, AnImageHandedOutTwiceMovesToTheNewEnd) {
    // Alternates between its two images, beginning with a. The initial fill takes a and then b, so
    // the next image handed out is a again, although it is still in the column.
    struct TwoImages : game::Theme {
        std::shared_ptr<eng::Image> generateNextBottomImage() override {
            flip = !flip;
            return flip ? a : b;
        }
        std::shared_ptr<eng::Image> a = std::make_shared<eng::Image>(eng::Texture::solid(160, 240, 0x102030));
        std::shared_ptr<eng::Image> b = std::make_shared<eng::Image>(eng::Texture::solid(160, 240, 0x302010));
        bool flip = false;
    };
    auto theme = std::make_shared<TwoImages>();
    start();
    state->changeThemeFlash(theme, 0xFFFFFF);
    run(1);
    ASSERT_EQ(bg().images().size(), 2u);
    EXPECT_EQ(bg().images()[0], theme->a) << "moved above";
    EXPECT_EQ(bg().images()[0]->y(), -240);
    // Only the count and the container are checked, not the cover: two images that keep changing
    // ends can't hold the view covered.
    for (int f = 0; f < 10; ++f) {
        run(1);
        ASSERT_EQ(bg().images().size(), 2u);
        ASSERT_TRUE(containerMatchesList());
    }
}

TEST_F(BackgroundTest, FlushEmptiesAndHandsBackAndResetRefillsFromTheNewTheme) {
    auto first = std::make_shared<CountingTheme>();
    auto second = std::make_shared<CountingTheme>();
    start();
    state->changeThemeFlash(first, 0xFFFFFF);
    run(2);
    // A copy, so the old strips can still be compared after the flush has emptied the background's
    // own list.
    const auto strips = bg().images();
    ASSERT_EQ(strips.size(), 3u);
    state->bg()->flush();
    EXPECT_TRUE(bg().images().empty());
    EXPECT_EQ(bg().container()->numChildren(), 0u);
    // All three come back: the two from the fill and the one grown above on the first frame.
    EXPECT_EQ(first->returns, 3);
    run(5);
    EXPECT_TRUE(bg().images().empty()) << "an empty background does no bookkeeping";
    EXPECT_EQ(first->bottoms + first->tops, 3);

    // Flashing a theme in refills at once, so the two bottoms are counted without running a frame.
    state->changeThemeFlash(second, 0x123456);
    EXPECT_EQ(second->bottoms, 2);
    EXPECT_EQ(bg().images().size(), 2u);
    for (const auto& s : bg().images())
        EXPECT_EQ(std::count(strips.begin(), strips.end(), s), 0) << "every strip from the new theme";
    ASSERT_FALSE(shown.flashes.empty());
    EXPECT_EQ(shown.flashes.back().color, 0x123456u);
    EXPECT_EQ(shown.flashes.back().seconds, 0.75);
    // A plain change leaves the strips shown; new ones come from the theme given.
    auto third = std::make_shared<CountingTheme>();
    // No flush here, so the second theme's two strips stay. The next frame adds the spare above
    // them, and that strip must come from the third theme.
    state->changeTheme(third);
    EXPECT_EQ(state->bg()->generator, third);
    EXPECT_EQ(state->fg()->generator, third);
    run(1);
    EXPECT_EQ(third->tops, 1);
    EXPECT_EQ(second->tops, 0);
}

}  // namespace
