// A pizza robot's ground dust when the saw boss's platform lets it go: it needs the gameplay state's effects.
#include <gtest/gtest.h>

#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/vfxs/VFXFingerMoveGround.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace {

// Compares the number of dust effects in the gameplay state before and after a robot's saw flag is
// set and cleared, so dust that was already there does not matter.
class PizzaDust : public statetest::StateFixture {
  protected:
    std::size_t dust() const { return state->all<game::VFXFingerMoveGround>().size(); }
};

TEST_F(PizzaDust, OnlyClearingASetFlagPuffsDustAndTheDustEnds) {
    start();
    run(2);
    auto pizza = game::Thing::create<game::RobotoPizzaStopped>();
    pizza->setPosition(80, 60);
    const auto before = dust();
    pizza->setSafeFromSaw(true);
    EXPECT_EQ(dust(), before);
    pizza->setSafeFromSaw(false);
    ASSERT_EQ(dust(), before + 1);
    EXPECT_EQ(state->all<game::VFXFingerMoveGround>().back()->group(), pizza->group() + 1);
    pizza->setSafeFromSaw(false);
    EXPECT_EQ(dust(), before + 1) << "a flag that was not set puffs nothing";
    // No frame has run since the robot was placed at y 60, so the 15 px come from the flag calls
    // alone.
    EXPECT_DOUBLE_EQ(pizza->y(), 75);
    runFor(2);
    EXPECT_EQ(dust(), before) << "ended 0.2 s later, gone once its last particles are";
}

}  // namespace
