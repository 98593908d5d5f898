/*
 * Checks the tiles the player can stand on and the sets that lay them out in grids. The tests
 * build a set, run frames and compare tile positions, outlines, carried things and effects with
 * expected values. Moving a set moves its tiles at once, while a carried thing follows when its
 * tile next updates, so checks before and after a frame differ on purpose. Tiles come from a
 * shared pool and can pass from an old set to a new one, after which the old set must no longer
 * reach them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/Finger.hpp"
#include "game/GlobalSignals.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/objects/grounds/GroundSet.hpp"
#include "game/objects/grounds/SafeGround.hpp"
#include "game/objects/grounds/SafeGroundCountour.hpp"
#include "game/objects/grounds/SmallGround.hpp"
#include "tests/game/scenery/SceneryFixture.hpp"

namespace {

using game::GroundSet;
using game::SafeGround;

class GroundTest : public scenerytest::SceneryFixture {
  protected:
    // Every test begins in a running game one frame old, so sets can be built straight away.
    void SetUp() override {
        SceneryFixture::SetUp();
        start();
        run(1);
    }
    // A missing tile reads as not-a-number, which equals nothing, itself included. A comparison
    // therefore fails even when the tile is missing on both sides.
    static std::pair<double, double> at(const GroundSet& set, std::size_t i) {
        auto tile = set.at(i);
        return tile ? std::pair{tile->x(), tile->y()} : std::pair{std::nan(""), std::nan("")};
    }
};

/// A grid, and where its tiles and its middle must lie.
struct GridCase {
    std::string name;
    // The origin the grid is laid about, not its corner or centre.
    double x, y;
    int cols, rows;
    // The column and row that lie on the origin. They may be fractions or fall outside the grid: a
    // tile's x is the origin plus its column less the pivot, times 30, and y works the same way
    // with rows.
    double pivotCol, pivotRow;
    std::vector<std::pair<std::size_t, std::pair<double, double>>> tiles;  // index, position
    double minX, maxX, minY, maxY;                                         // offset extremes in tiles
    // The origin plus half the sum of the extremes, times 30. For six by three at y 100 that is
    // 100 + (-0.5 + 1.5) / 2 * 30 = 115.
    std::pair<double, double> middle;
};

class GroundGrid : public GroundTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GroundGrid, PlacesItsTilesColumnByColumnAndMovesThemAsOne) {
    const auto& c = GetParam();
    auto set = GroundSet::makeMatrix(
        c.x, c.y, {.cols = c.cols, .rows = c.rows, .pivotCol = c.pivotCol, .pivotRow = c.pivotRow});
    ASSERT_EQ(set->length(), c.cols * c.rows);
    // The positional form, column pivot before row pivot, lays the same grid.
    auto same = GroundSet::makeMatrix(c.x, c.y, c.cols, c.rows, c.pivotCol, c.pivotRow);
    // Every tile is compared, so swapped pivots in either form would show up wherever the two
    // pivots differ.
    for (std::int32_t i = 0; i < set->length(); ++i)
        EXPECT_EQ(at(*same, static_cast<std::size_t>(i)), at(*set, static_cast<std::size_t>(i)));
    for (const auto& [index, where] : c.tiles) EXPECT_EQ(at(*set, index), where) << "tile " << index;
    EXPECT_EQ(set->minOffsetX(), c.minX);
    EXPECT_EQ(set->maxOffsetX(), c.maxX);
    EXPECT_EQ(set->minOffsetY(), c.minY);
    EXPECT_EQ(set->maxOffsetY(), c.maxY);
    EXPECT_EQ(set->lastGroundWidth(), 30);
    EXPECT_EQ(set->lastGroundHeight(), 30);
    EXPECT_EQ(set->at(static_cast<std::size_t>(set->length())), nullptr) << "past the end: none";

    auto thing = game::Thing::create<game::Piece>();
    set->attachThingInTheMiddle(thing);
    // Attaching alone is not relied on to place the thing; the tile's update in this frame puts it
    // there.
    run(1);
    EXPECT_EQ(std::pair(thing->x(), thing->y()), c.middle);

    // Moving the origin moves every tile and its outline at once; the carried thing follows at the tile's
    // next update.
    set->setX(c.x + 7);
    set->setY(c.y - 20);
    for (const auto& [index, where] : c.tiles) {
        const auto tile = set->at(index);
        EXPECT_EQ(at(*set, index), std::pair(where.first + 7, where.second - 20)) << "tile " << index;
        ASSERT_TRUE(tile->contour());
        // Read with no frame run since the move, so the outline must have been moved along with
        // the tile.
        EXPECT_EQ(std::pair(tile->contour()->x(), tile->contour()->y()), at(*set, index));
    }
    EXPECT_EQ(std::pair(thing->x(), thing->y()), c.middle) << "not before the tile's update";
    run(1);
    EXPECT_EQ(std::pair(thing->x(), thing->y()), std::pair(c.middle.first + 7, c.middle.second - 20));
}

// Indices run down each column first. In the grid of three rows, index 9 is column 3, row 0: x is
// 80 + (3 - 2.5) * 30 = 95 and y is 100 - 15 = 85.
INSTANTIATE_TEST_SUITE_P(
    Grids, GroundGrid,
    ::testing::Values(
        // Six columns centred on the screen: x 5 to 155, rows 15 above, 15 and 45 below y.
        GridCase{"SixByThreeCentred",
                 80,
                 100,
                 6,
                 3,
                 2.5,
                 0.5,
                 {{0, {5, 85}}, {1, {5, 115}}, {2, {5, 145}}, {3, {35, 85}}, {9, {95, 85}}, {17, {155, 145}}},
                 -2.5,
                 2.5,
                 -0.5,
                 1.5,
                 {80, 115}},
        GridCase{"TwoByTwoAboutTheOrigin",
                 50,
                 60,
                 2,
                 2,
                 0.5,
                 0.5,
                 {{0, {35, 45}}, {1, {35, 75}}, {2, {65, 45}}, {3, {65, 75}}},
                 -0.5,
                 0.5,
                 -0.5,
                 0.5,
                 {50, 60}},
        // The extremes include offset 0: the middle lies a tile width right of this column.
        GridCase{"OneColumnPivotTwo",
                 100,
                 50,
                 1,
                 3,
                 2,
                 0,
                 {{0, {40, 50}}, {1, {40, 80}}, {2, {40, 110}}},
                 -2,
                 0,
                 0,
                 2,
                 {70, 80}},
        GridCase{"LastRowOnTheOrigin",
                 80,
                 200,
                 6,
                 2,
                 2.5,
                 1,
                 {{0, {5, 170}}, {1, {5, 200}}, {11, {155, 200}}},
                 -2.5,
                 2.5,
                 -1,
                 0,
                 {80, 185}}),
    [](const auto& info) { return info.param.name; });

TEST_F(GroundTest, ATileDrawnAgainCarriesNothingAndShowsItsOutlineAgain) {
    auto set = GroundSet::makeMatrix(80, 100, 2, 1, 0.5, 0);
    auto tile = set->at(0);
    auto thing = game::Thing::create<game::Piece>();
    // The offset is kept relative to the tile, so the thing must end up 3 right of it and 4 below.
    tile->attachThing(thing, 3, 4);
    run(2);
    EXPECT_EQ(std::pair(thing->x(), thing->y()), std::pair(tile->x() + 3, tile->y() + 4));
    ASSERT_TRUE(tile->contour());
    EXPECT_TRUE(tile->contour()->visible());
    EXPECT_EQ(tile->contour()->group(), game::SafeGroundCountour::GROUP);
    EXPECT_EQ(tile->group(), SafeGround::GROUP);

    // Out of view after having been in it: back to the pool, its outline hidden, still listening.
    cameraTo(-1000);
    run(2);
    EXPECT_FALSE(tile->visible());
    EXPECT_FALSE(tile->contour()->visible());
    EXPECT_TRUE(tile->listensToEarthquakes());
    // Both tiles of the set have left the view, so at least two must be free.
    EXPECT_GE(game::Factories::safeGroundFactory->numFree(), 2u);

    // With the camera at -1000 the view reaches down to -760, so this row at -900 is in sight and
    // its tiles are not recycled straight away.
    auto again = GroundSet::makeMatrix(80, -900, 2, 1, 0.5, 0);
    // The order in which the pool hands tiles out is not assumed: the old tile may come back at
    // either index.
    std::set<SafeGround*> drawn{again->at(0).get(), again->at(1).get()};
    ASSERT_TRUE(drawn.count(tile.get())) << "the pool hands the same tile out again";
    EXPECT_TRUE(tile->attachedThings().empty());
    EXPECT_TRUE(tile->contour()->visible());
    EXPECT_EQ(std::pair(tile->contour()->x(), tile->contour()->y()), std::pair(tile->x(), tile->y()));
    // The old set no longer owns it: moving the old set leaves it where the new one put it.
    const double placed = tile->y();
    // The old set still exists and could move the tile if it kept hold of it, dragging it out of
    // the new grid.
    set->setY(123);
    EXPECT_EQ(tile->y(), placed);
    EXPECT_EQ(set->at(0), nullptr) << "the old set reads the tile as gone";
    EXPECT_EQ(again->at(0).get() == tile.get() ? again->at(0) : again->at(1), tile) << "the new set owns it";
}

TEST_F(GroundTest, OnlyTheFingerTouchesATileAndItsLandingMakesItBounce) {
    // Counts contacts with tiles and passes every contact on, so the piece otherwise behaves as
    // usual.
    struct Prober : game::Piece {
        using Piece::Piece;
        void handleBeginContact(game::Thing& other) override {
            if (dynamic_cast<SafeGround*>(&other)) ++tileContacts;
            Piece::handleBeginContact(other);
        }
        int tileContacts = 0;
    };
    auto set = GroundSet::makeMatrix(80, 100, 1, 1, 0, 0);
    auto tile = set->at(0);
    auto enemy = game::Thing::create<Prober>();
    // Placed exactly on the tile, so a missing contact can't be explained by distance.
    enemy->setPosition(80, 100);
    run(3);
    EXPECT_EQ(enemy->tileContacts, 0) << "an enemy crosses a tile without a contact";
    const double rest = tile->effectsWidth();
    EXPECT_EQ(tile->effectsWidth(), tile->shownView()->width());
    // Removed before the finger arrives at the same spot, so that only the finger and the tile
    // meet there.
    enemy->kill();
    run(1);

    auto& finger = *state->finger();
    finger.setPosition(80, 100);
    finger.enterScreen();
    run(1);
    EXPECT_EQ(finger.touchingSafeGroundsCounter(), 1);
    bool bounced = false;
    // The width is read before each further frame runs, so the frame of the landing is looked at
    // too. One differing width is enough, since a bounce may pass through the resting width.
    for (int f = 0; f < 20; ++f, run(1)) bounced = bounced || tile->effectsWidth() != rest;
    EXPECT_TRUE(bounced);
    finger.leaveScreen();
    run(1);
    // The count must fall again on leaving, or the finger would still be taken as standing on a
    // tile.
    EXPECT_EQ(finger.touchingSafeGroundsCounter(), 0);
}

TEST_F(GroundTest, AnEarthquakeWobblesEveryTileEachInItsOwnWay) {
    auto set = GroundSet::makeMatrix(80, 100, 6, 2, 2.5, 0);
    run(2);
    // One tile's width serves as the resting value for all; the loop below confirms that they
    // match before the quake.
    const double rest = set->at(0)->shownView()->width();
    for (std::int32_t i = 0; i < set->length(); ++i)
        EXPECT_EQ(set->at(static_cast<std::size_t>(i))->effectsWidth(), rest) << "at rest";
    state->globalSignals()->earthquakeLikeEvent.dispatch();
    run(5);
    std::set<double> widths;
    for (std::int32_t i = 0; i < set->length(); ++i) {
        const double w = set->at(static_cast<std::size_t>(i))->effectsWidth();
        EXPECT_NE(w, rest) << "tile " << i;
        widths.insert(w);
    }
    // Twelve tiles wobble at once. Sharing one force and duration would give a single width, while
    // more than six different ones leaves room for chance matches.
    EXPECT_GT(widths.size(), 6u) << "each draws its own force and duration";
}

TEST_F(GroundTest, SmallTilesAnimateOutOfStepAndAlwaysHaveTheirOutline) {
    auto set = GroundSet::makeMatrix(80, 100, 6, 3, 2.5, 0.5);
    std::set<std::pair<double, std::size_t>> rateAndFrame;
    for (std::int32_t i = 0; i < set->length(); ++i) {
        auto tile = set->at(static_cast<std::size_t>(i));
        EXPECT_EQ(tile->className(), "SmallGround");
        EXPECT_EQ(tile->contourTextureName, game::SmallGround::CONTOUR);
        auto clip = std::dynamic_pointer_cast<eng::MovieClip>(tile->shownView());
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->fps(), 5);
        EXPECT_LE(clip->fps(), 9);
        EXPECT_EQ(clip->fps(), std::floor(clip->fps()));
        // Read before any frame has run since the set was made, so this is the frame each clip
        // starts on, paired with its rate.
        rateAndFrame.insert({clip->fps(), clip->currentFrame()});
    }
    // Whole rates from 5 to 9 allow five values, and the starting frame multiplies the pairs.
    // Eighteen tiles moving in step would give just one.
    EXPECT_GT(rateAndFrame.size(), 4u);
}

}  // namespace
