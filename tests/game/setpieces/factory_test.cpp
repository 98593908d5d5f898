// The factory's walls, door places and doors: their geometry, the door's states, its reddening and its end,
// and which shots meet it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Body.hpp"
#include "engine/ui/Scale3Image.hpp"
#include "game/Shadow.hpp"
#include "game/adornments/AdornFactoryDoor.hpp"
#include "game/adornments/AdornFactoryWall.hpp"
#include "game/adornments/AdornFactoryWallDoorPlace.hpp"
#include "tests/game/setpieces/SetPieceWorld.hpp"

namespace {

using game::AdornFactoryDoor;
using game::AdornFactoryWall;
using game::AdornFactoryWallDoorPlace;
using game::Thing;
using setpiecetest::SetPieceWorld;

/// The placeholder sizes the rules depend on: an 8 x 30 wall and its shadow, a 40 x 32 door place, two
/// frames of each door clip.
void factoryTextures() {
    // The 30 px height puts the picture's centre 15 px down, the point from which the wall's
    // collision box is placed. The 32 px height of the door place, registered below, puts a door
    // 31 px under the top of its place.
    SetPieceWorld::texture("img_adorn_factory_wall_brawn", 8, 30);
    SetPieceWorld::texture("img_adorn_factory_wall_shadow", 8, 30);
    SetPieceWorld::texture("img_adorn_factory_wall_door_place_test", 40, 32);
    // The three moving clips are registered as numbered frames, 0000 and 0001. The open door is a
    // single still picture, so its name carries no number.
    for (const char* clip : {"img_adorn_factory_door_closed", "img_adorn_factory_door_destroyed",
                             "img_adorn_factory_door_closing"})
        for (const char* n : {"0000", "0001"}) SetPieceWorld::texture(std::string(clip) + n, 89, 28);
    SetPieceWorld::texture("img_adorn_factory_door_open", 89, 28);
}

/// Whether the body covers the world point.
bool covers(const Thing& t, double x, double y) {
    // The physics test takes floats, so callers probe a quarter pixel inside or outside an edge
    // and not on the edge itself, where rounding could decide the answer.
    return t.body()->testPoint({static_cast<float>(x), static_cast<float>(y)});
}

TEST(AdornFactoryWall, AStretchedBandWithABoxRaisedTwoPxAndAShadowOverhangingThreePx) {
    struct Row {
        double begin, end, y;
    };
    // The last two rows are the spans that a door place at x = 80 leaves to its left and right
    // walls: -10 to 62 and 98 to 170, each 72 px wide.
    for (const Row row : {Row{0, 32, 100}, Row{-10, 62, 40}, Row{98, 170, 200}}) {
        SCOPED_TRACE(row.begin);
        SetPieceWorld world;
        factoryTextures();
        auto wall = Thing::create<AdornFactoryWall>(row.begin, row.end, row.y);
        world.tick();
        const double w = row.end - row.begin;
        EXPECT_EQ(wall->textureName, "img_adorn_factory_wall_brawn");
        EXPECT_DOUBLE_EQ(wall->image()->drawWidth(), w);
        EXPECT_DOUBLE_EQ(wall->image()->pivotX(), 0) << "its position is the picture's top-left";
        EXPECT_DOUBLE_EQ(wall->image()->pivotY(), 0);
        // A 26 px box whose centre is 2 px above the picture's (15 px down): from y to y + 26.
        const double mid = (row.begin + row.end) / 2;
        // With y = 100 the box reaches from 15 - 2 - 13 = 0 to 26 px below the top, so 100.25 and
        // 125.75 lie inside while 99.75 and 126.25 lie outside. The picture itself goes on to 130,
        // so its last 4 px stop nothing.
        EXPECT_TRUE(covers(*wall, row.begin + 0.25, row.y + 0.25));
        EXPECT_TRUE(covers(*wall, row.end - 0.25, row.y + 25.75));
        EXPECT_FALSE(covers(*wall, mid, row.y - 0.25));
        EXPECT_FALSE(covers(*wall, mid, row.y + 26.25));
        EXPECT_FALSE(covers(*wall, row.begin - 0.25, row.y + 10));
        EXPECT_FALSE(covers(*wall, row.end + 0.25, row.y + 10));
        ASSERT_NE(wall->shadowImage(), nullptr);
        EXPECT_DOUBLE_EQ(wall->shadowImage()->drawWidth(), w + 6);
        // The shadow's x is relative to the wall: it is -3 for every row, wherever the wall
        // begins. A 32 px wall thus has a 38 px shadow, from 3 px before its left end to 3 px past
        // its right one.
        EXPECT_DOUBLE_EQ(wall->shadowImage()->x(), -3);
        EXPECT_DOUBLE_EQ(wall->shadowImage()->alpha(), 0.3);
        // The damage is far beyond a door's 25 points of life, and the tick that follows gives a
        // removal the chance to show.
        EXPECT_FALSE(wall->hit(100));
        world.tick();
        EXPECT_FALSE(wall->killed()) << "walls stand";
    }
}

TEST(AdornFactoryWallDoorPlace, BuildsItsWallsOutPastTheScreenEdgesAndItsDoor) {
    struct Row {
        double x, y;
        double begin, end;
    };
    // The gap reaches 18 px to either side of x: 80 - 18 = 62 and 80 + 18 = 98. That is 2 px less
    // on each side than half of the 40 px frame.
    for (const Row row : {Row{80, 100, 62, 98}, Row{30, 0, 12, 48}}) {
        SCOPED_TRACE(row.x);
        SetPieceWorld world;
        factoryTextures();
        auto place = Thing::create<AdornFactoryWallDoorPlace>(row.x, row.y, "test");
        EXPECT_DOUBLE_EQ(place->getBeginX(), row.begin);
        EXPECT_DOUBLE_EQ(place->getEndX(), row.end);
        EXPECT_FALSE(place->isActive()) << "the frame touches nothing";
        EXPECT_EQ(place->group(), 11);
        // Each wall call returns the place, so the calls chain, and generateDoor ends the chain by
        // returning the door. The left wall is made first because the checks below take walls[0]
        // for the left one.
        auto door = place->generateLeftWall("brawn").generateRightWall("brawn").generateDoor();
        const auto walls = world.live<AdornFactoryWall>();
        ASSERT_EQ(walls.size(), 2u);
        // The outer ends do not depend on the place's x: both rows expect 10 px beyond each side
        // of the 160 px wide view, at -10 and 170.
        EXPECT_DOUBLE_EQ(walls[0]->beginX(), -10);
        EXPECT_DOUBLE_EQ(walls[0]->endX(), row.begin);
        EXPECT_DOUBLE_EQ(walls[1]->beginX(), row.end);
        EXPECT_DOUBLE_EQ(walls[1]->endX(), 170);
        EXPECT_DOUBLE_EQ(walls[0]->y(), row.y);
        EXPECT_DOUBLE_EQ(door->x(), row.x);
        // The door sits on the last pixel row of the 32 px frame, so a place at y = 100 has its
        // door at 131.
        EXPECT_DOUBLE_EQ(door->y(), row.y + 32 - 1);
        EXPECT_FALSE(door->isOpen());
    }
}

TEST(AdornFactoryDoor, ReddensWithEachHitAndBreaksOnThe25thWithAFlashAShakeAndAnExplosionBand) {
    SetPieceWorld world;
    factoryTextures();
    auto door = Thing::create<AdornFactoryDoor>(80, 100);
    world.tick();
    EXPECT_EQ(door->group(), 3);
    int destroyed = 0;
    door->signalDestroyed().add([&] { ++destroyed; });
    std::vector<std::uint32_t> tints;
    for (int i = 0; i < 25; ++i) {
        door->hit(1);
        // The tint must be read before the tick. The wreck is white again after the tick that
        // follows the 25th hit, and reading that value would break the falling series checked
        // below.
        tints.push_back(door->userColor());
        world.tick();
    }
    EXPECT_EQ(tints[0], 0xFFFFFFu) << "the first hit leaves a fresh door white";
    // Weighted by the life before each hit: 24/25 white after the second.
    EXPECT_EQ(tints[1], 0xFFF6F6u) << "255 x 0.96 + 0x33 x 0.04, truncated";
    // The lowest byte is blue. It loses 204 / 25 = 8.16 per hit, so truncation can never make two
    // neighbours equal. The 25th hit is weighted by the one point of life left before it: 255 x
    // 0.04 + 51 x 0.96 = 59.16, cut to 59.
    for (std::size_t i = 2; i < 25; ++i) EXPECT_LT(tints[i] & 0xFF, tints[i - 1] & 0xFF) << i;
    EXPECT_TRUE(door->isDead());
    EXPECT_FALSE(door->killed()) << "the wreck stays";
    EXPECT_FALSE(door->isActive());
    EXPECT_EQ(door->userColor(), 0xFFFFFFu);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(world.volumesOf(AdornFactoryDoor::HIT_SOUND).size(), 25u);
    ASSERT_EQ(world.flashes.size(), 1u);
    EXPECT_EQ(world.flashes[0], std::make_tuple(0xFFFFFFu, 0.1));
    ASSERT_FALSE(world.shakes.empty());
    EXPECT_EQ(world.shakes[0], std::make_tuple(2.0, 1.0));
    EXPECT_TRUE(world.scores.empty());
    // The wreck stays until the view leaves it; its removal announces signalDestroyed once more.
    world.camera = {0, -1000};
    world.tickFor(2);
    EXPECT_TRUE(door->killed());
    world.tickFor(1);
    // Code that listens to signalDestroyed has to allow for two calls from one door: one when it
    // breaks and one when the wreck is removed.
    EXPECT_EQ(destroyed, 2);
}

TEST(AdornFactoryDoor, OnlyAClosedDoorMeetsTheFingersShotsAndEnemyShotsNeverDo) {
    enum class Door { Closed, Open, Closing, Closed_After_Closing };
    struct Row {
        Door door;
        bool ally;
        bool hit;
    };
    const Row table[] = {
        {Door::Closed, true, true},
        {Door::Closed, false, false},
        {Door::Open, true, false},
        {Door::Open, false, false},
        {Door::Closing, true, false},
        {Door::Closed_After_Closing, true, true},
        {Door::Closed_After_Closing, false, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(std::to_string(int(row.door)) + (row.ally ? " ally" : " enemy"));
        SetPieceWorld world;
        factoryTextures();
        // The last argument makes the door begin open. The closing rows need that too, since
        // close() has to start from an open door.
        auto door = Thing::create<AdornFactoryDoor>(80, 100, row.door != Door::Closed);
        world.tick();
        // The Closing row relies on the clip outlasting this tick and the two in which the shot is
        // tried. The row after it relies on the same clip having ended once 20 more ticks have
        // passed.
        if (row.door == Door::Closing || row.door == Door::Closed_After_Closing) {
            door->close();
            world.tick();
            EXPECT_FALSE(door->isActive()) << "collisions come back only when the clip has ended";
        }
        if (row.door == Door::Closed_After_Closing) {
            world.tickFor(20);
            EXPECT_TRUE(door->isActive());
        }
        auto shot = setpiecetest::shotAt(80, 100, row.ally);
        world.tickFor(2);
        // A fresh door has 25 points of life, so any loss proves a hit whatever the shot's damage
        // is.
        EXPECT_EQ(door->life() < 25, row.hit);
    }
}

TEST(AdornFactoryDoor, OpeningSwitchesCollisionsOffAtOnceAndEndsOpen) {
    SetPieceWorld world;
    factoryTextures();
    auto door = Thing::create<AdornFactoryDoor>(80, 100);
    world.tick();
    EXPECT_TRUE(door->isActive());
    door->open();
    EXPECT_FALSE(door->isActive());
    // The door counts as open from the call itself, but its open view is checked only after 20
    // ticks, when the opening clip has had time to end.
    EXPECT_TRUE(door->isOpen());
    world.tickFor(20);
    EXPECT_EQ(door->currentView(), door->viewIdOpen);
    // No tick separates this call from its checks: without a clip to wait for, collisions are back
    // at once.
    door->instantClose();
    EXPECT_TRUE(door->isActive());
    EXPECT_FALSE(door->isOpen());
}

TEST(AdornFactoryDoor, AWreckStaysAWreckWhateverTheScriptAsksOfIt) {
    enum class Ask { Open, InstantOpen, Close, InstantClose, DiesWhileClosing, DiesWhileOpening };
    for (const Ask ask : {Ask::Open, Ask::InstantOpen, Ask::Close, Ask::InstantClose, Ask::DiesWhileClosing,
                          Ask::DiesWhileOpening}) {
        SCOPED_TRACE(int(ask));
        SetPieceWorld world;
        factoryTextures();
        // Only the door that dies while closing begins open, so that close() has a clip to start.
        // The others begin closed.
        auto door = Thing::create<AdornFactoryDoor>(80, 100, ask == Ask::DiesWhileClosing);
        world.tick();
        if (ask == Ask::DiesWhileClosing) door->close();
        if (ask == Ask::DiesWhileOpening) door->open();
        // The death follows open() or close() without a tick between, so the clip is still pending
        // when the door becomes a wreck. Its end must not bring back the open view or the
        // collisions.
        door->die(false);
        switch (ask) {
            case Ask::Open:
                door->open();
                break;
            case Ask::InstantOpen:
                door->instantOpen();
                break;
            case Ask::Close:
                door->close();
                break;
            case Ask::InstantClose:
                door->instantClose();
                break;
            // The two dying cases made their request before the death, so nothing is asked of the
            // wreck here.
            default:
                break;
        }
        // Long enough for any clip begun before the death to end.
        world.tickFor(20);
        EXPECT_TRUE(door->isDead());
        EXPECT_EQ(door->currentView(), door->wreckView());
        EXPECT_FALSE(door->isOpen());
        EXPECT_FALSE(door->isActive()) << "a wreck meets nothing";
    }
}

}  // namespace
