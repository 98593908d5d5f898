// The leaf turret a green tap plants: its pairs of leaves from its screen point, its budget and its marker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/powers/projectiles/ProjectileGreenLeaf.hpp"
#include "game/weapons/HoldTapGreenAuxiliary.hpp"
#include "game/weapons/TapGreen.hpp"
#include "tests/game/fight/FightWorld.hpp"

namespace {

using fighttest::FightWorld;
using game::HoldTapGreenAuxiliary;

constexpr double DT = FightWorld::DT;

/// One leaf drawn: the frame, where from and its swing.
struct Leaf {
    long frame;
    // The two leaves of a pair differ in the sign of their amplitude alone, so they swing to
    // opposite sides.
    double x, y, amplitude;
};

TEST(LeafTurret, TwentyLeavesInPairsFromItsScreenPointWhileTheCameraScrolls) {
    struct Row {
        const char* name;
        double cameraStep;  // pixels up per frame
    };
    const std::vector<Row> table = {{"still camera", 0}, {"scrolling camera", 1.5}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        FightWorld world;
        world.camera = {0, 500};
        world.recordDraws();
        game::TapGreen tap;
        tap.setPosition(60, 600);  // the screen point (60, 100)
        ASSERT_TRUE(tap.tap());

        std::vector<Leaf> leaves;
        // Starts with the camera's position before any frame, so that cameraY[n] is its position
        // after frame n.
        std::vector<double> cameraY = {world.camera.y};  // after each frame
        // Kept across the frames, so each recorded draw is read once and gets the number of the
        // frame that made it.
        std::size_t seen = 0;
        std::shared_ptr<HoldTapGreenAuxiliary> turret;
        // 300 frames are about 4.7 s, twice the turret's working time, so an eleventh pair would
        // have time to appear.
        for (int frame = 1; frame <= 300; ++frame) {
            // The camera moves before the tick, so a leaf fired in this frame still starts from
            // where the turret stood under the previous camera position.
            world.camera.y -= row.cameraStep;
            world.tick();
            cameraY.push_back(world.camera.y);
            // Taken at its first appearance and held, because the state no longer has the turret
            // once it is spent and killed() is read after the loop.
            if (!turret) turret = world.state.first<HoldTapGreenAuxiliary>();
            for (; seen < world.draws.size(); ++seen) {
                const auto& d = world.draws[seen];
                if (d.pool != "green") continue;
                leaves.push_back({frame, *d.record.x, *d.record.y, *d.record.xAmplitude});
                EXPECT_EQ(d.record.direction, 180);
                EXPECT_EQ(d.record.sinFrequence, 10);
                EXPECT_EQ(d.record.speed, 150);
                EXPECT_EQ(d.record.targeted, false);
                auto* leaf = dynamic_cast<game::ProjectileGreenLeaf*>(d.shot.get());
                ASSERT_NE(leaf, nullptr);
                EXPECT_EQ(leaf->chargePerHit, 0) << "its hits feed nothing to the tap meter";
            }
        }
        ASSERT_NE(turret, nullptr);
        // Must stop the test on any other count: the loop below reads leaves two at a time and
        // would run past the end of an odd list.
        ASSERT_EQ(leaves.size(), 20u) << "exactly its budget";
        for (std::size_t i = 0; i < leaves.size(); i += 2) {
            SCOPED_TRACE("pair " + std::to_string(i / 2));
            const auto& a = leaves[i];
            const auto& b = leaves[i + 1];
            EXPECT_EQ(a.frame, b.frame) << "a pair leaves together";
            EXPECT_EQ(a.amplitude, 10);
            EXPECT_EQ(b.amplitude, -10);
            // 0.25 s is 16 frames, so the pairs leave in frames 1, 17, 33 and so on up to 145 for
            // the tenth.
            EXPECT_EQ(a.frame, 1 + 16 * static_cast<long>(i / 2)) << "at once, then every 0.25 s";
            // From where the turret stood at the end of the frame before: the first pair from the tap.
            const double expectedY = i == 0 ? 600 : cameraY[static_cast<std::size_t>(a.frame - 1)] + 100;
            EXPECT_DOUBLE_EQ(a.x, 60);
            // With the scrolling camera, the second pair leaves in frame 17. After frame 16 the
            // camera is at 500 - 16 * 1.5 = 476, so the leaves start at 476 + 100 = 576.
            EXPECT_DOUBLE_EQ(a.y, expectedY);
            EXPECT_DOUBLE_EQ(b.y, expectedY);
        }
        EXPECT_TRUE(turret->killed()) << "spent after its tenth pair";
        EXPECT_NEAR(leaves.back().frame * DT, 2.25, 2 * DT);
    }
}

TEST(LeafTurret, ItsMarkerFollowsItThenSpinsDownAndFadesForASecond) {
    FightWorld world;
    world.camera = {0, 500};
    game::TapGreen tap;
    tap.setPosition(60, 600);
    ASSERT_TRUE(tap.tap());
    world.tick();
    auto turret = world.state.first<HoldTapGreenAuxiliary>();
    auto marker = world.state.first<HoldTapGreenAuxiliary::Marker>();
    ASSERT_NE(turret, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->group(), 7);
    // A jump of 50 px. The tap at 600 was 100 px below the camera's 500, so the marker must now
    // stand at 450 + 100 = 550.
    world.camera.y = 450;
    world.tick();
    EXPECT_DOUBLE_EQ(marker->x(), 60);
    EXPECT_DOUBLE_EQ(marker->y(), 550) << "at the turret's screen point";
    const int spent = world.tickUntil([&] { return turret->killed(); }, 300);
    ASSERT_GT(spent, 0);
    world.tick();
    EXPECT_FALSE(marker->killed()) << "it fades out first";
    // One second is 64 frames. The tick just made is not in this count, which the tolerance of two
    // frames takes in.
    const int faded = world.tickUntil([&] { return marker->killed(); }, 200);
    EXPECT_NEAR(faded * DT, 1, 2 * DT);
}

TEST(LeafTurret, TwoTapsLeaveTwoTurretsEachFiringFromItsOwnPoint) {
    FightWorld world;
    world.recordDraws();
    game::TapGreen tap;
    tap.setPosition(30, 200);
    ASSERT_TRUE(tap.tap());
    world.tickFor(5);
    // The same weapon is moved and tapped again: the first turret must keep its own point and not
    // follow the weapon.
    tap.setPosition(120, 180);
    ASSERT_TRUE(tap.tap());
    world.tickFor(20);
    int fromFirst = 0, fromSecond = 0;
    for (const auto& d : world.drawsOf("green")) {
        // The camera stands still in this test, so each turret's point stays the same and exact
        // comparison can tell their leaves apart.
        if (*d.record.x == 30 && *d.record.y == 200) ++fromFirst;
        if (*d.record.x == 120 && *d.record.y == 180) ++fromSecond;
    }
    // Each turret fires in its own frames 1 and 17, and the next pair would need frame 33. Both
    // therefore make two pairs, although the second starts 5 frames later.
    EXPECT_EQ(fromFirst, 4) << "two pairs in 25 frames";
    EXPECT_EQ(fromSecond, 4) << "two pairs in 20 frames";
}

}  // namespace
