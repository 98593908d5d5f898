/*
 * Checks how enemy pieces, the avatar and the score behave together in a running gameplay state
 * rather than in isolation. Each test starts the state, runs two frames, creates its pieces
 * through `at`, then causes a death or a contact and advances frames before reading the outcome.
 * Score is followed from the buffer to the level total.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace {

using game::Thing;

// Sets just the position and radius, leaving other parameters at their defaults; the result
// converts to a pointer to const on return.
std::shared_ptr<const game::PoolObjectParams> at(double x, double y, double radius) {
    auto p = std::make_shared<game::PoolObjectParams>();
    p->x = x;
    p->y = y;
    p->radius = radius;
    return p;
}

/// The base game object and the avatar inside the real gameplay state.
class InState : public statetest::StateFixture {};

TEST_F(InState, ARewardedDeathFillsTheBufferWithAPopUpAndPaysOut) {
    auto& s = start();
    run(2);
    auto piece = Thing::create<game::Piece>("piece", at(80, 100, 5));
    piece->setLifePoints(1).setScorePoints(50);
    int scored = 0, dead = 0, destroyed = 0;
    piece->addScoreEvent([&] { ++scored; });
    piece->signalDead().add([&] { ++dead; });
    piece->addDestroyEvent([&] { ++destroyed; });
    // Read before the hit, so the later check measures one extra draw whatever the pool had
    // already handed out.
    const auto popUps = game::Factories::vfxScoreFactory->objectPool()->numDraws();
    EXPECT_TRUE(piece->hit(1));
    EXPECT_EQ(s.scoreBuffer(), 0) << "the death waits for the piece's next update";
    run(1);
    EXPECT_EQ(scored, 1);
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(destroyed, 1) << "removed after the frame";
    EXPECT_EQ(s.scoreBuffer(), 50);
    EXPECT_EQ(s.scoreMultiplier(), 1);
    EXPECT_EQ(game::Factories::vfxScoreFactory->objectPool()->numDraws(), popUps + 1);
    // Time for the buffer to reach the level's score: 50 points at multiplier 1 give 50.
    runFor(1.3);
    EXPECT_EQ(s.scoreLevel(), 50);
}

TEST_F(InState, AnEnemyUnderTheTouchCostsALifeAndTheBuffer) {
    auto& s = start();
    run(2);
    auto* finger = s.finger();
    ASSERT_NE(finger, nullptr);
    // Centred 3 px below the touch point, within its own radius of 5, so the two overlap.
    auto piece = Thing::create<game::Piece>("piece", at(80, 123, 5));
    // Fills the buffer first, as the final zero would otherwise prove nothing.
    game::FingerState::addScore(30, 10, 10);
    finger->screenPos = {80, 120};
    run(1);
    finger->enterScreen();
    EXPECT_TRUE(finger->isActive());
    EXPECT_FALSE(finger->tapEnabled());
    runFor(0.5);
    EXPECT_EQ(finger->life(), 2);
    EXPECT_FALSE(finger->isActive());
    EXPECT_EQ(s.scoreBuffer(), 0);
    EXPECT_GT(finger->invincibilityTime, 0);
}

TEST_F(InState, EveryoneShouldDieEndsThePiecesWithoutPoints) {
    auto& s = start();
    run(2);
    auto a = Thing::create<game::Piece>("piece", at(40, 100, 5));
    auto b = Thing::create<game::Piece>("piece", at(60, 100, 5));
    // Gives one piece a reward to lose, so an empty buffer shows that this death paid nothing.
    a->setScorePoints(10);
    s.globalSignals()->everyoneShouldDieSignal.dispatch();
    run(1);
    EXPECT_TRUE(a->killed());
    EXPECT_TRUE(b->killed());
    EXPECT_EQ(s.scoreBuffer(), 0);
}

}  // namespace
