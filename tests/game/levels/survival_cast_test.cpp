/*
 * Drives the Survival level with the real enemy and altar classes and checks what lands in the
 * game. SetUp starts the level, holds its first burst, pushes the screen clock far back and runs
 * one frame; after that a test calls the attack, interlude or screen function itself. Attacks
 * written into the timeline need frames before their pieces exist, while turrets and screen
 * enemies are made during the call. The tests then collect live pieces by class with live() and
 * read their settings, their places and the 5 by 4 grid of screen slots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/enemies/minions/BrawnyRoboto.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/minions/RobotoConveyer1x1.hpp"
#include "game/enemies/minions/RobotoConveyerTsunamiStone.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/RobotoSnakeRingHead.hpp"
#include "game/enemies/minions/RobotoSniffer.hpp"
#include "game/enemies/minions/RunawayMan.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "game/enemies/pieces/weapons/RobotoPizzaExplodableGun.hpp"
#include "game/items/AltarBaseRandomItem.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/infinity/LevelInfinityRun.hpp"
#include "game/weapons/Weapon.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace {

using game::LevelInfinityRun;

// The Survival level making the game's own enemies and altars.
class SurvivalCastTest : public leveltest::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        game::Weapon::registerClasses();
        auto e = std::make_shared<game::LevelEntry>("Survival", "LevelInfinityRun", "img", -1, nullptr, 0, 0,
                                                    game::LevelEntry::NO_PAR_TIME);
        start(e);
        // Only what a test calls happens: the opening's burst is held and the screen clock stopped.
        survival().lockBurstPass();
        // The level counts this clock up to the screen run delay, 11 s at difficulty 0, so
        // starting a billion seconds below zero keeps screen enemies from coming by themselves.
        survival().timeWithoutScreenRun = -1e9;
        run(1);
    }
    // The cast is to a reference, so a level of another class throws std::bad_cast here instead of
    // handing on a null pointer.
    LevelInfinityRun& survival() { return dynamic_cast<LevelInfinityRun&>(*state->level()); }
};

TEST_F(SurvivalCastTest, FactoryTurretsAreTurretsWithTheirShotsAndRate) {
    // Difficulty 4 would still give 3 shots; 5 gives the 4 expected below. The turrets are made
    // inside the call, so no frame has to run before they are counted.
    survival().run_triple_turrets(5);
    const auto turrets = live<game::Turret>();
    ASSERT_EQ(turrets.size(), 3u);
    for (const auto& t : turrets) {
        EXPECT_EQ(t->className(), "Turret");
        EXPECT_DOUBLE_EQ(t->settings().timeToShoot, 0.5);
        EXPECT_EQ(t->settings().numberOfShots, 4);
        EXPECT_DOUBLE_EQ(t->y(), game::FingerState::getCameraPosition().y - 50);
    }
}

TEST_F(SurvivalCastTest, TheInterludeBringsARandomWeaponAltarThatStopsInsideTheView) {
    for (int i = 0; i < 6; ++i) survival().currentRun().interlude();
    runFor(1);  // behind the opening's pizzas
    const auto altars = live<game::AltarBaseRandomItem>();
    ASSERT_EQ(altars.size(), 6u);
    for (const auto& a : altars) {
        EXPECT_TRUE(a->chosenItem());
        ASSERT_TRUE(a->moveToX());
        EXPECT_NEAR(*a->moveToY(), a->y(), 3);
        // An altar still left of the view came in from the left and must stop between 32 and 96
        // px; one from the right stops between 64 and 128 px of the 160 px width.
        const bool fromLeft = a->x() < 0;
        EXPECT_GE(*a->moveToX(), fromLeft ? 0.2 * 160 : 0.4 * 160);
        EXPECT_LT(*a->moveToX(), fromLeft ? 0.6 * 160 : 0.8 * 160);
    }
}

TEST_F(SurvivalCastTest, PizzasComeAtTheirRatiosWithTheExplodingGun) {
    auto& l = survival();
    runFor(1);
    const auto opening = live<game::RobotoPizza>();
    ASSERT_EQ(opening.size(), 2u) << "the opening's two";
    // At difficulty 4 the extra time is 1.5 s on the burst's clock, so the 2 s below are enough
    // for all five pizzas to join the opening's two.
    l.run_fivePizzas(4);
    runFor(2);
    const auto pizzas = live<game::RobotoPizza>();
    ASSERT_EQ(pizzas.size(), 7u);
    EXPECT_EQ(live<game::RobotoPizzaExplodableGun>().size(), 7u);
    EXPECT_EQ(pizzas.back()->className(), "RobotoPizza");
}

TEST_F(SurvivalCastTest, LaserRobotsTakeTheirAnglesTimesAndSpeeds) {
    // x 32 lies left of the middle at 80, so the first laser turns from 0 to -30; x 80 itself
    // counts as the right side, so the second sweeps from -60 to 60.
    const auto a = LevelInfinityRun::createALaser(32, -100);
    const auto b = LevelInfinityRun::createAReallyRotatingLaser(80, -100);
    EXPECT_DOUBLE_EQ(a->x(), 32);
    EXPECT_DOUBLE_EQ(a->settings().yToStopAndFire, -40);
    EXPECT_DOUBLE_EQ(a->settings().startAngle, 0);
    EXPECT_DOUBLE_EQ(a->settings().stopAngle, -30);
    EXPECT_DOUBLE_EQ(a->settings().durationCharge, 1);
    EXPECT_DOUBLE_EQ(a->settings().durationAfter, 0.5);
    EXPECT_DOUBLE_EQ(a->settings().laserRotationSpeed, 10);
    EXPECT_DOUBLE_EQ(b->settings().startAngle, -60);
    EXPECT_DOUBLE_EQ(b->settings().stopAngle, 60);
    EXPECT_DOUBLE_EQ(b->settings().durationAfter, 1);
    EXPECT_DOUBLE_EQ(b->settings().laserRotationSpeed, 20);
    EXPECT_DOUBLE_EQ(b->settings().rearmingRotationSpeed, 30);
}

TEST_F(SurvivalCastTest, ScreenEnemiesAreTheRealCarriersRidersAndSnakes) {
    auto& l = survival();
    auto apply = [&l](auto fn) {
        l.applyScreenRunFunction([&l, fn](double d, const auto& g) { return (l.*fn)(d, g); }, 0);
    };
    apply(&LevelInfinityRun::screen_run_singleConveyerPizza);
    apply(&LevelInfinityRun::screen_run_singleConveyerLaser);
    apply(&LevelInfinityRun::screen_run_snake);
    run(1);
    const auto conveyers = live<game::RobotoConveyer1x1>();
    ASSERT_EQ(conveyers.size(), 2u);
    for (const auto& c : conveyers) EXPECT_FALSE(c->runAway()) << "each carries its rider";
    const auto pizzas = live<game::RobotoPizzaStopped>();
    ASSERT_EQ(pizzas.size(), 1u);
    const auto lasers = live<game::LaseRobotoStopped>();
    ASSERT_EQ(lasers.size(), 1u);
    EXPECT_DOUBLE_EQ(lasers[0]->settings().durationFire, 2);
    EXPECT_DOUBLE_EQ(lasers[0]->settings().durationAfter, 2);
    EXPECT_DOUBLE_EQ(lasers[0]->settings().durationCharge, 1);
    // The slot is random here: a laser in the left half leans between -30 and 0, one in the right
    // half between 0 and 30, so only the joint range is checked.
    EXPECT_GE(lasers[0]->rotation(), -30);
    EXPECT_LT(lasers[0]->rotation(), 30);
    ASSERT_EQ(live<game::RobotoSnakeRingHead>().size(), 1u);
    int taken = 0;
    for (const auto& column : l.screenStaySlots())
        for (const auto count : column) taken += count;
    // One slot for each of the two conveyers and three for the snake.
    EXPECT_EQ(taken, 5);
    // A rider's loss sends its carrier off, which keeps its slot until it dies itself.
    pizzas[0]->die(false);
    run(2);
    EXPECT_EQ(std::count_if(conveyers.begin(), conveyers.end(), [](const auto& c) { return c->runAway(); }),
              1);
    taken = 0;
    for (const auto& column : l.screenStaySlots())
        for (const auto count : column) taken += count;
    EXPECT_EQ(taken, 5);
    // No frame runs after this: the slots are released inside die(), which leaves the snake's
    // three.
    for (const auto& c : conveyers) c->die(false);
    taken = 0;
    for (const auto& column : l.screenStaySlots())
        for (const auto count : column) taken += count;
    EXPECT_EQ(taken, 3);
}

TEST_F(SurvivalCastTest, TheBeachsTsunamiConveyerAndTheForestsBrawnyRobotAreTheRealOnes) {
    auto& l = survival();
    l.runs()[2]->kickstartCamera();
    EXPECT_EQ(live<game::RobotoConveyerTsunamiStone>().size(), 1u);
    EXPECT_FALSE(l.isFreeRow(0));
    // Row 0 is emptied by hand although the conveyer lives on, because run_brawnyAttack writes
    // nothing while a slot of that row is taken.
    l.removeToSequenceOfSlots(std::vector<game::Vector2D>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    l.run_catapult(0);
    l.run_brawnyAttack(0);
    runFor(4);  // the catapult after its 3.5 s
    EXPECT_EQ(live<game::RobotoCatapult>().size(), 1u);
    runFor(5.5);  // the robot 3.5 + 2 s later
    EXPECT_EQ(live<game::BrawnyRoboto>().size(), 1u);
    EXPECT_EQ(l.minionsLeft(), 1) << "the brawny robot holds the timeline";
}

TEST_F(SurvivalCastTest, SniffersSwarmAndTheRunawayManTakesTheTopRowWithItsLife) {
    auto& l = survival();
    // Difficulty 3 brings 3 + 2 sniffers.
    l.run_sniffers(3);
    runFor(0.6);  // behind the opening's pizzas
    EXPECT_EQ(live<game::RobotoSniffer>().size(), 5u);
    l.applyScreenRunFunction([&l](double d, const auto& g) { return l.screen_run_bastard(d, g); }, 2);
    const auto men = live<game::RunawayMan>();
    ASSERT_EQ(men.size(), 1u);
    // 30 and 10 more per difficulty, here 2.
    EXPECT_DOUBLE_EQ(men[0]->maxLife(), 50);
    EXPECT_FALSE(l.isFreeRow(0));
    men[0]->die(true);
    EXPECT_TRUE(l.isFreeRow(0));
}

}  // namespace
