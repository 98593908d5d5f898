#include <gtest/gtest.h>

#include <memory>

#include "engine/core/BlockRecycler.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/behaviours/BehaviourAppearScreen.hpp"
#include "tests/game/robots/RobotWorld.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

using game::Piece;
using game::Thing;
using game::Vector2D;
using robottest::RobotWorld;

// A conveyor's glide onto the screen, started on a thing spawned every frame, as Survival sends them: once
// warm nothing is allocated, each glide ends on its point, and a thing that goes mid-glide takes its glide
// with it (its memory is not touched again).
TEST(BehaviourAllocation, GlidesOfThingsSpawnedAndSweptEveryFrameAllocateNothing) {
    RobotWorld world;
    world.added.reserve(64);  // the test world's own list of what was added
    game::BehaviourAppearScreen appear(90, 130, 0.25);
    int wrong = 0;
    auto spawn = [&](bool goesMidGlide) {
        auto piece = Thing::create<Piece>();
        piece->setScreenPosition(10, 10);
        appear.startBehaviour(*piece);
        world.runFor(goesMidGlide ? 0.125 : 0.25);
        const Vector2D at{piece->screenX(), piece->screenY()};
        if (!goesMidGlide && at != Vector2D(90, 130)) ++wrong;
        if (goesMidGlide && (at.x <= 10 || at.x >= 90)) ++wrong;
        piece->kill();
        piece.reset();
        world.runFor(0.25);
    };
    for (int i = 0; i < 4; ++i) spawn(i % 2 == 1);
    counting = true;
    allocations = 0;
    for (int i = 0; i < 40; ++i) spawn(i % 2 == 1);
    counting = false;
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
