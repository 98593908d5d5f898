#include <gtest/gtest.h>

#include <memory>

#include "engine/core/BlockRecycler.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "tests/game/minions/MinionWorld.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

using miniontest::MinionWorld;

int pointsPaid(const MinionWorld& world) {
    int sum = 0;
    for (const auto& s : world.scores) sum += std::get<0>(s);
    return sum;
}

// Robot after robot loses its gun, notices, flees flashing green and is shot for its points: from the moment
// it notices to its death nothing is allocated once the first robots went. Each flees with an effect of its
// own flashing (not one left over from the robot before it) and pays once.
TEST(PizzaAllocation, FleeingRobotsFlashAndPayAllocatingNothing) {
    MinionWorld world;
    world.placeFinger(80, 230);
    world.scores.reserve(64);  // the test world's own record of points
    long counted = 0;
    int wrong = 0;
    auto robot = [&](bool count) {
        auto pizza = game::Thing::create<game::RobotoPizza>();
        pizza->setPosition(80, 20);
        world.tickFor(4);
        pizza->noseHole().dieAttachedPiece(false);
        world.tickFor(50);
        if (pizza->getEffect()) ++wrong;
        const int paidBefore = pointsPaid(world);
        counting = count;
        allocations = 0;
        world.tickFor(30);
        if (!pizza->getEffect() || pizza->happy()) ++wrong;
        pizza->die(true);
        counting = false;
        counted += allocations;
        if (pointsPaid(world) - paidBefore != game::BasePizza::POINTS) ++wrong;
        world.tickFor(2);
    };
    for (int i = 0; i < 3; ++i) robot(false);
    for (int i = 0; i < 20; ++i) robot(true);
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(counted, 0);
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
