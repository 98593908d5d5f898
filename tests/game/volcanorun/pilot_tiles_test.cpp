// The pilot on burning ground, against a small world of moving tiles: it touches down only on stone, slides
// across seams of touching tiles, hops over lava, rides a moving tile and lifts off one that leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/Pilot.hpp"
#include "tests/support/PilotTiles.hpp"

namespace {

using testsupport::Pilot;
using testsupport::PilotSenses;
using testsupport::PilotTiles;
using testsupport::PilotTouch;
using Kind = PilotSenses::Sight::Kind;

constexpr double kDt = 1.0 / 64;

/// A 30 x 30 stone with its top-left corner at (x, y), moving at (vx, vy) px/s.
struct Tile {
    double x = 0, y = 0, vx = 0, vy = 0;
};

PilotSenses::Sight box(Kind kind, double left, double top, double w, double h) {
    PilotSenses::Sight s;
    s.kind = kind;
    s.left = left, s.top = top, s.right = left + w, s.bottom = top + h;
    s.cx = left + w / 2, s.cy = top + h / 2, s.halfU = w / 2, s.halfV = h / 2;
    return s;
}

/// The enemy fired at: it flies sideways at vx px/s from x until it reaches stopX.
struct Enemy {
    double x = 0, y = 0, vx = 0, stopX = 0;
};

/// A screen of tiles and one enemy to fire at; the finger goes where the pilot's touches put it.
class TileWorld {
  public:
    TileWorld(std::vector<Tile> tiles, Enemy enemy, bool unsafe = true)
        : tiles_(std::move(tiles)), enemy_(enemy), unsafe_(unsafe) {}

    /// Runs the pilot for the frames; true while every frame kept the rules of burning ground.
    void fly(Pilot& pilot, long frames) {
        for (long i = 0; i < frames; ++i) {
            ++frame_;
            for (auto& t : tiles_) t.x += t.vx * kDt, t.y += t.vy * kDt;
            const double was = enemy_.x;
            enemy_.x += enemy_.vx * kDt;
            if ((was - enemy_.stopX) * (enemy_.x - enemy_.stopX) <= 0) enemy_.x = enemy_.stopX, enemy_.vx = 0;
            const auto senses = look();
            if (down_ && !onStone(x_, y_)) ++offStone;
            if (down_) ++framesDown;
            for (const auto& touch : pilot.decide(senses)) {
                if (touch.verb == PilotTouch::Verb::Down) {
                    down_ = true;
                    ++downs;
                    if (!onStone(touch.x, touch.y)) ++downsOffStone;
                } else if (touch.verb == PilotTouch::Verb::Up) {
                    down_ = false;
                } else if (down_ && std::hypot(touch.x - x_, touch.y - y_) > 0) {
                    // A slide: each point between the two must stay on stone.
                    for (double f = 0.25; f <= 1; f += 0.25)
                        if (!onStone(x_ + (touch.x - x_) * f, y_ + (touch.y - y_) * f)) ++slidesOffStone;
                }
                x_ = touch.x, y_ = touch.y;
            }
        }
    }
    bool down() const { return down_; }
    double x() const { return x_; }
    double y() const { return y_; }

    long downs = 0, downsOffStone = 0, slidesOffStone = 0, offStone = 0, framesDown = 0;

  private:
    bool onStone(double x, double y) const {
        for (const auto& t : tiles_)
            if (x >= t.x && x <= t.x + 30 && y >= t.y && y <= t.y + 30) return true;
        return false;
    }
    PilotSenses look() const {
        PilotSenses s;
        s.frame = frame_;
        s.time = frame_ * kDt;
        s.width = 160;
        s.height = 240;
        s.playing = true;
        s.unsafeGround = unsafe_;
        s.fingerIn = down_;
        s.fingerX = x_, s.fingerY = y_;
        s.lives = 3;
        s.holdWeapon = true;
        auto enemy = box(Kind::Enemy, enemy_.x - 10, enemy_.y - 10, 20, 20);
        enemy.vx = enemy_.vx;
        enemy.id = 1;
        enemy.framesSeen = frame_;
        s.seen.push_back(enemy);
        long id = 100;
        for (const auto& t : tiles_) {
            auto g = box(Kind::Ground, t.x, t.y, 30, 30);
            g.vx = t.vx, g.vy = t.vy;
            g.id = ++id;
            s.ground.push_back(g);
        }
        return s;
    }

    std::vector<Tile> tiles_;
    Enemy enemy_;
    bool unsafe_;
    long frame_ = 0;
    bool down_ = false;
    double x_ = 0, y_ = 0;
};

struct FloorCase {
    const char* name;
    std::vector<Tile> tiles;
    Enemy enemy;
    long frames;
    /// Where the finger ends (within 4 px; a negative y: anywhere on stone), or down = false: lifted.
    bool endsDown;
    double endX, endY;
    /// At least this many touch-downs (hops over lava), at most `maxDowns`.
    long minDowns, maxDowns;
};

class PilotTilesFloor : public ::testing::TestWithParam<FloorCase> {};

TEST_P(PilotTilesFloor, TouchesDownAndSlidesOnlyOnStone) {
    const auto& c = GetParam();
    Pilot pilot;
    TileWorld world(c.tiles, c.enemy);
    world.fly(pilot, c.frames);
    EXPECT_EQ(world.downsOffStone, 0) << "a touch-down beside the tiles";
    EXPECT_EQ(world.slidesOffStone, 0) << "a slide over lava";
    EXPECT_EQ(world.offStone, 0) << "a finger left off stone";
    EXPECT_GE(world.downs, c.minDowns);
    EXPECT_LE(world.downs, c.maxDowns);
    EXPECT_EQ(world.down(), c.endsDown);
    if (c.endsDown) {
        if (c.endY >= 0) {
            EXPECT_NEAR(world.x(), c.endX, 4) << world.y();
            EXPECT_NEAR(world.y(), c.endY, 4) << world.x();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    BurningGround, PilotTilesFloor,
    ::testing::Values(
        // The enemy's column is lava: the finger fires from the tile's edge nearest to it.
        FloorCase{"FiresFromTheStoneNearestTheColumn", {{100, 150}}, {60, 40}, 128, true, 105, 155, 1, 1},
        // The enemy flies over three tiles joined edge to edge: one touch, slides across both seams.
        FloorCase{"SlidesAcrossTheSeamsOfTouchingTiles",
                  {{10, 150}, {40, 150}, {70, 150}},
                  {25, 60, 40, 85},
                  192,
                  true,
                  85,
                  155,
                  1,
                  1},
        // The enemy flies on over lava to a far tile: the finger lifts and touches down again there.
        FloorCase{"HopsOverLavaToTheTileUnderTheEnemy",
                  {{10, 150}, {110, 150}},
                  {25, 60, 60, 125},
                  192,
                  true,
                  125,
                  155,
                  2,
                  2},
        // The view climbs: the tile comes down at 40 px/s and the finger rides it.
        FloorCase{"RidesATileTheCameraCarriesDown", {{65, 60, 0, 40}}, {80, 30}, 192, true, 0, -1, 1, 1},
        // The only tile sinks out of the screen: the finger lifts before it is gone and stays up.
        FloorCase{"LiftsOffATileThatSinksAway", {{65, 150, 0, 60}}, {80, 30}, 192, false, 0, 0, 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the ground is safe the tiles are scenery: the finger goes straight under the enemy.
TEST(PilotTiles, OnSafeGroundTheFingerGoesWhereverItFiresBest) {
    Pilot pilot;
    TileWorld world({{10, 150}}, {120, 40}, /*unsafe=*/false);
    world.fly(pilot, 128);
    EXPECT_TRUE(world.down());
    EXPECT_NEAR(world.x(), 120, 4);
    EXPECT_GT(world.offStone, 0);
}

// The floor's own reading: touching stones make one floor; a margin round a point must be stone throughout,
// a moment ahead as the tiles move.
TEST(PilotTiles, ASeamBearsTheFingerAndAGapDoesNot) {
    PilotSenses s;
    s.width = 160, s.height = 240;
    s.ground = {box(Kind::Ground, 10, 100, 30, 30), box(Kind::Ground, 40, 100, 30, 30),
                box(Kind::Ground, 80, 100, 30, 30)};
    s.ground[2].vy = 40;
    const PilotTiles floor(s);
    EXPECT_TRUE(floor.bears({40, 115}, 0, 3)) << "the seam of two touching tiles";
    EXPECT_FALSE(floor.bears({72, 115}, 0, 3)) << "the lava between the second and third";
    EXPECT_FALSE(floor.bears({25, 101}, 0, 3)) << "too near the tile's top edge";
    EXPECT_TRUE(floor.bears({95, 105}, 0, 3));
    EXPECT_FALSE(floor.bears({95, 105}, 0.25, 3)) << "the third tile moves down 10 px in 0.25 s";
    EXPECT_TRUE(floor.onStone({95, 135}, 0.25));
    const auto holds = floor.footholds({200, 0}, 5);
    ASSERT_EQ(holds.size(), 6u);
    EXPECT_DOUBLE_EQ(holds[4].x, 105);
    EXPECT_DOUBLE_EQ(holds[4].y, 105);
}

}  // namespace
