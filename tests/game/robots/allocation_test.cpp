#include <gtest/gtest.h>

#include <memory>

#include "engine/core/BlockRecycler.hpp"
#include "game/enemies/minions/RobotoConveyer1x1.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/behaviours/BehaviourAppearScreen.hpp"
#include "game/enemies/pieces/effects/VulnerableEffect.hpp"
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
    countOnceWarm([&](int n) { spawn(n % 2 == 1); }, 4, 40);
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(wrong, 0);
}

// Carriers sent with a rider, emptied and fleeing flashing green, then swept, one after the other: once warm
// nothing is allocated; each new carrier counts only its own rider and flees only once that one is gone.
// The robots' world without its record of the class names added (a long name is a string of its own).
class UnrecordedRobotWorld final : public RobotWorld {
  public:
    bool addThing(std::shared_ptr<Thing> thing) override { return state.add(std::move(thing)); }
};

TEST(CarrierAllocation, CarriersSentEmptiedAndSweptAllocateNothing) {
    UnrecordedRobotWorld world;
    int wrong = 0;
    auto carrier = [&] {
        auto conveyor = Thing::create<game::RobotoConveyer1x1>(
            game::RobotoConveyer::Glide{.x = 80, .y = -40, .toX = 80, .toY = 100, .tweenTime = 0.25});
        auto rider = Thing::create<Piece>();
        conveyor->attachPiece(0, 0, rider);
        if (conveyor->nPieces() != 1 || conveyor->runAway() || conveyor->getEffect()) ++wrong;
        world.runFor(0.25);
        if (conveyor->runAway()) ++wrong;
        rider->die(false);
        rider.reset();
        world.tick();
        if (!conveyor->runAway() || conveyor->nPieces() != 0 || !conveyor->getEffect() ||
            conveyor->getEffect()->flashColor() != game::VulnerableEffect::FLASH_COLOR)
            ++wrong;
        conveyor->kill();
        conveyor.reset();
        world.runFor(0.125);
    };
    countOnceWarm(carrier, 4, 40);
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
