// The catapult: its walk of exactly its distance, arming once it has walked and been in view, the attack
// that two points of damage cancel, and its end without points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/minions/RobotoCatapultEye.hpp"
#include "game/enemies/pieces/weapons/SpiritAttack.hpp"
#include "tests/game/robots/RobotWorld.hpp"

namespace {

using game::RobotoCatapult;
using game::Thing;
using robottest::RobotWorld;

// Follows a catapult through its stages: walking down, arming, launching its attack or having it
// cancelled, despairing and dying. The fixture supplies the world, the sounds to count and a way
// to place a catapult, and each test steps time to just before and just after a change of stage.
// With the default distance of 50 px at 25 px/s the walk takes 2 s, and the other times build on
// that.
constexpr double DT = RobotWorld::DT;

// The test framework builds a new fixture for each test, so sounds, scores and charges start empty
// every time.
class Catapult : public ::testing::Test {
  protected:
    // Names the sounds before a catapult exists, so that the first play is counted too.
    Catapult() { world.hear({"sfx_warning_alarm", "sfx_spirit_attack_cancel"}); }
    // A distance of 0 gives a catapult that has nothing to walk and can arm sooner.
    std::shared_ptr<RobotoCatapult> at(double x, double y, double distance = 50) {
        auto c = Thing::create<RobotoCatapult>(distance);
        c->setPosition(x, y);
        return c;
    }
    RobotWorld world;
};

// Frame times that do not divide the walk evenly force a shorter last step: at 0.7 s a full step
// is 17.5 px, so two make 35 and the third may add just 15.
TEST_F(Catapult, WalksExactlyItsDistanceDownAtEveryFrameTime) {
    for (double dt : {DT, 1.0 / 60, 0.1, 0.3, 0.7}) {
        auto c = at(80, 100);
        double before = c->y();
        // The two extra ticks make up for the rounding down: at 0.7 s this gives 5 + 2 = 7 ticks,
        // or 4.9 s, well past the 2 s walk.
        for (int i = 0; i < static_cast<int>(4 / dt) + 2; ++i) {
            world.tick(dt);
            EXPECT_GE(c->y(), before) << "never up, dt " << dt;
            EXPECT_LE(c->y() - before, 25 * dt + 1e-12) << dt;
            before = c->y();
        }
        EXPECT_NEAR(c->y(), 150, 1e-9) << dt;
        EXPECT_EQ(c->toWalk(), 0) << dt;
        // Removes this one before the next frame time is tried, so that a single catapult is in
        // the world at a time.
        c->kill();
        world.tick();
    }
}

// Walking ends at 2 s and arming follows at 2.25 s, between the checks at 2.2 and 2.3. The launch
// comes near 5.25 s, before the check at 5.4.
TEST_F(Catapult, ArmsAQuarterSecondAfterItHasWalkedAndBeenInViewAndOnlyOnce) {
    auto c = at(80, 100);
    world.runFor(2);
    EXPECT_FALSE(c->armed());
    world.runFor(0.2);
    EXPECT_FALSE(c->armed());
    world.runFor(0.1);
    ASSERT_TRUE(c->armed());
    EXPECT_TRUE(c->showsPreparing());
    EXPECT_EQ(c->pointsForKill(), 200);
    EXPECT_EQ(c->eye()->currentView(), c->eye()->viewAttack());
    EXPECT_EQ(world.plays("sfx_warning_alarm"), 1);
    auto* attack = dynamic_cast<game::SpiritAttack*>(c->ammo());
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->delayToAttackMax(), 3);
    // Launched after 3 s; the throw and 2 s of despair; then it blows itself up for nothing.
    world.runFor(3.1);
    EXPECT_FALSE(c->armed());
    EXPECT_TRUE(c->showsAttack()) << "it throws";
    world.runFor(0.5);
    EXPECT_TRUE(c->showsDesperate());
    EXPECT_EQ(c->eye()->currentView(), c->eye()->viewDesperate());
    // Despair began somewhere between 5.4 and 5.9 s, so its 2 s end between 7.4 and 7.9 s, which
    // are the times of the last two checks.
    world.runFor(1.5);
    EXPECT_FALSE(c->killed());
    world.runFor(0.5);
    EXPECT_TRUE(c->killed());
    EXPECT_TRUE(world.scores.empty());
    EXPECT_EQ(world.live<game::SpiritAttack>().size(), 0u) << "it never loads another";
}

// The walk does not depend on the view, but the arming does: 10 s is far more than the 2.25 s that
// one in view needs.
TEST_F(Catapult, OneThatNeverComesIntoViewWalksButNeverArms) {
    auto c = at(80, -500);
    world.runFor(10);
    EXPECT_NEAR(c->y(), -450, 1e-9);
    EXPECT_FALSE(c->onScreen());
    EXPECT_FALSE(c->armed());
}

// Hits on an armed catapult count against the attack and its own life alike. Two cancel the
// attack, and with two more the total is the same four that kill an unarmed one.
TEST_F(Catapult, TwoDamageCancelTheAttackThenItDespairsAndTwoMoreShootItDownForTwoHundred) {
    auto c = at(80, 100, 0);
    world.runFor(0.5);
    ASSERT_TRUE(c->armed());
    c->hit(1, 1);
    EXPECT_EQ(world.charges, (std::vector<double>{0, 1}))
        << "the hit passed on to the attack charges nothing";
    EXPECT_TRUE(c->armed());
    c->hit(1, 1);
    world.tick();
    EXPECT_FALSE(c->armed());
    EXPECT_EQ(world.plays("sfx_spirit_attack_cancel"), 1) << "cancelled";
    world.runFor(0.5);
    ASSERT_TRUE(c->showsDesperate());
    c->hit(1, 1);
    c->hit(1, 1);
    world.tick();
    EXPECT_TRUE(c->killed());
    EXPECT_EQ(world.points(), (std::vector<std::int32_t>{200}));
}

// One second is halfway through the walk. The reward is 300 here and drops to 200 once it has
// armed.
TEST_F(Catapult, ShotDownBeforeItArmsItPaysThreeHundred) {
    auto c = at(80, 100);
    world.runFor(1);
    for (int i = 0; i < 4; ++i) c->hit(1, 1);
    world.tick();
    EXPECT_TRUE(c->killed());
    EXPECT_EQ(world.points(), (std::vector<std::int32_t>{300}));
    EXPECT_EQ(world.plays("sfx_spirit_attack_cancel"), 0);
}

}  // namespace
