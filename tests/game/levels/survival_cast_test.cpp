#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "game/enemies/pieces/weapons/RobotoPizzaExplodableGun.hpp"
#include "game/items/AltarBaseRandomItem.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/infinity/InfinityCast.hpp"
#include "game/levels/infinity/LevelInfinityRun.hpp"
#include "game/weapons/Weapon.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace {

using game::InfinityCast;
using game::LevelInfinityRun;

// The Survival level making the game's own enemies and altars.
class SurvivalCastTest : public leveltest::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        InfinityCast::resetMakers();
        game::Weapon::registerClasses();
        auto e = std::make_shared<game::LevelEntry>("Survival", "LevelInfinityRun", "img", -1, nullptr, 0, 0,
                                                    game::LevelEntry::NO_PAR_TIME);
        start(e);
        // Only what a test calls happens: the opening's burst is held and the screen clock stopped.
        survival().lockBurstPass();
        survival().timeWithoutScreenRun = -1e9;
        run(1);
    }
    LevelInfinityRun& survival() { return dynamic_cast<LevelInfinityRun&>(*state->level()); }
};

TEST_F(SurvivalCastTest, AClassTheBuildLacksIsALoggedMissThatMakesNothing) {
    EXPECT_FALSE(InfinityCast::knows("NoSuchRobot"));
    EXPECT_EQ(InfinityCast::make({.className = "NoSuchRobot", .x = 1, .y = 2}), nullptr);
    EXPECT_TRUE(log.has("WARNING: Survival: no class NoSuchRobot, nothing made"));
    // A function whose enemy is missing takes no slot.
    InfinityCast::setMaker("RunawayMan", {});
    auto& l = survival();
    l.applyScreenRunFunction([&l](double d, const auto& g) { return l.screen_run_bastard(d, g); }, 0);
    EXPECT_TRUE(l.isFreeRow(0));
}

TEST_F(SurvivalCastTest, FactoryTurretsAreTurretsWithTheirShotsAndRate) {
    survival().run_triple_turrets(5);
    const auto turrets = live<game::Turret>();
    ASSERT_EQ(turrets.size(), 3u);
    for (const auto& t : turrets) {
        EXPECT_EQ(t->className(), "Turret");
        EXPECT_DOUBLE_EQ(t->timeToShoot, 0.5);
        EXPECT_EQ(t->numberOfShots, 4);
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
    l.run_fivePizzas(4);
    runFor(2);
    const auto pizzas = live<game::RobotoPizza>();
    ASSERT_EQ(pizzas.size(), 7u);
    EXPECT_EQ(live<game::RobotoPizzaExplodableGun>().size(), 7u);
    EXPECT_EQ(pizzas.back()->className(), "RobotoPizza");
}

}  // namespace
