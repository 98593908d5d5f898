// The Ruins played in a gameplay state: the ends its bursts single out (successors, chains, an altar leaving,
// a burst held by one robot only), the two challenges' verdicts, the pizza stream, and a field never cleared
// while the rock machine lives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachine.hpp"
#include "game/enemies/minions/BrawnyRoboto.hpp"
#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaPointless.hpp"
#include "game/enemies/minions/RobotoPizzaPointlessGun.hpp"
#include "game/enemies/minions/RobotoPizzaRunner.hpp"
#include "game/enemies/minions/RobotoSniffer.hpp"
#include "game/enemies/minions/Robotocopter.hpp"
#include "game/enemies/minions/SuicideRoboto.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarButton.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/challenge/Challenge.hpp"
#include "game/levels/ruins/Level1.hpp"
#include "game/levels/ruins/PizzaGenerator.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace {

constexpr double FAST = 1.0 / 16;

class RuinsBursts : public leveltest::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        start(std::make_shared<game::LevelEntry>("Ruins", "Level1", "img", 1, nullptr, 0, 0, 300));
        ruins = dynamic_cast<game::Level1*>(state->level().get());
        ASSERT_NE(ruins, nullptr);
        ruins->challengeSignal.add([this](const game::Challenge& c, const std::string& event) {
            if (event != "start") verdicts.push_back({event, c.paidBonus()});
        });
    }
    /// Plays on, clearing the field every frame (removed, never destroyed for points), until `ended` bursts
    /// have ended: the next one then plays from its start.
    void sweepTo(int ended) {
        for (int i = 0; i < 100000 && ruins->burstsEnded() < ended; ++i) {
            sweep();
            run(1, FAST);
        }
        ASSERT_EQ(ruins->burstsEnded(), ended);
        verdicts.clear();
    }
    void sweep() {
        for (const auto& p : live<game::Piece>()) p->kill();
        for (const auto& a : live<game::AltarBase>()) a->kill();
    }
    /// The live pizza robots near x.
    std::vector<std::shared_ptr<game::RobotoPizza>> pizzasAt(double x) {
        std::vector<std::shared_ptr<game::RobotoPizza>> out;
        for (const auto& p : live<game::RobotoPizza>())
            if (std::abs(p->x() - x) < 1 && p->y() < 300) out.push_back(p);
        return out;
    }
    double viewTop() { return state->cameraPosition().y; }

    struct Verdict {
        std::string event;
        double bonus;
    };
    game::Level1* ruins = nullptr;
    std::vector<Verdict> verdicts;
};

// Burst 2: a robot destroyed brings one successor that walks as far; one that leaves without dying brings
// none, and the burst still ends.
TEST_F(RuinsBursts, ABurstTwoRobotBringsASuccessorOnlyWhenDestroyed) {
    sweepTo(1);
    runFor(8.6);
    ASSERT_EQ(pizzasAt(32).size(), 1u);
    ASSERT_EQ(pizzasAt(64).size(), 1u);
    // The distance left to walk: what it was made with, less the few steps since.
    EXPECT_NEAR(pizzasAt(32).front()->walkingDistanceY(), 110, 4);
    pizzasAt(32).front()->die(true);
    pizzasAt(64).front()->kill();
    run(2);
    const auto successor = pizzasAt(32);
    ASSERT_EQ(successor.size(), 1u);
    EXPECT_NEAR(successor.front()->y(), viewTop() - 30, 2);
    EXPECT_NEAR(successor.front()->walkingDistanceY(), 110, 2) << "as far as the one it replaces";
    EXPECT_TRUE(pizzasAt(64).empty()) << "gone without dying: no successor";
    successor.front()->die(true);
    run(2);
    EXPECT_TRUE(pizzasAt(32).empty()) << "one successor only";
    for (const auto& p : live<game::RobotoPizza>()) p->kill();
    runFor(5.5);
    sweep();
    run(2);
    EXPECT_EQ(ruins->burstsEnded(), 2);
}

// Burst 6: the successors walk 140 px, farther than the robots they replace.
TEST_F(RuinsBursts, BurstSixSuccessorsWalkFartherThanTheRobotsTheyReplace) {
    sweepTo(5);
    runFor(1.6);
    ASSERT_EQ(pizzasAt(24).size(), 1u);
    EXPECT_NEAR(pizzasAt(24).front()->walkingDistanceY(), 100, 4);
    pizzasAt(24).front()->die(true);
    run(2);
    ASSERT_EQ(pizzasAt(24).size(), 1u);
    EXPECT_NEAR(pizzasAt(24).front()->walkingDistanceY(), 140, 2);
}

// Burst 11: its two generators die at its end; the robots they made drift on.
TEST_F(RuinsBursts, BurstElevensGeneratorsStopAtItsEndAndTheirRobotsDriftOn) {
    sweepTo(10);
    runFor(4.1);
    EXPECT_EQ(live<game::ruins::PizzaGenerator>().size(), 2u);
    EXPECT_EQ(live<game::RobotoPizzaPointless>().size(), 2u) << "one from each, 2 s after they began";
    runFor(6);
    for (const auto& p : live<game::RobotoPizza>()) p->kill();
    for (const auto& p : live<game::LaseRoboto>()) p->kill();
    for (const auto& p : live<game::SuicideRoboto>()) p->kill();
    run(2);
    EXPECT_EQ(ruins->burstsEnded(), 11);
    EXPECT_TRUE(live<game::ruins::PizzaGenerator>().empty());
    EXPECT_FALSE(live<game::RobotoPizzaPointlessGun>().empty());
}

// Burst 3: a chain's first link is hooked to the robot's removal (also leaving the view), the next two to
// deaths: four robots a side at most.
TEST_F(RuinsBursts, ABurstThreeChainFollowsItsFirstRobotsRemovalThenEachDeath) {
    sweepTo(2);
    runFor(1.1);
    ASSERT_EQ(pizzasAt(32).size(), 1u);
    pizzasAt(32).front()->kill();  // gone off the view
    int seen = 1;
    for (int link = 0; link < 4; ++link) {
        run(2);
        const auto next = pizzasAt(32);
        if (next.empty()) break;
        ++seen;
        EXPECT_NEAR(next.front()->walkingDistanceY(), 80, 2);
        next.front()->die(true);
    }
    EXPECT_EQ(seen, 4);
}

// Burst 4: the blue tap altar crosses uncharged and leaves the view: the burst ends without the weapon.
TEST_F(RuinsBursts, TheFirstTapAltarLeavingTheViewEndsItsBurstWithoutTheWeapon) {
    sweepTo(3);
    runFor(1.1);
    ASSERT_EQ(live<game::AltarBase>().size(), 1u);
    runFor(20);
    EXPECT_EQ(ruins->burstsEnded(), 4);
    EXPECT_EQ(state->finger()->tapWeapon(), nullptr);
}

// Burst 5 waits for the brawny robot alone: its copters fly on after the burst.
TEST_F(RuinsBursts, BurstFiveEndsWithItsBrawnyRobotWhileItsCoptersFly) {
    sweepTo(4);
    runFor(5.1);
    const auto brawny = live<game::BrawnyRoboto>();
    ASSERT_EQ(brawny.size(), 1u);
    brawny.front()->kill();
    run(2);
    EXPECT_EQ(ruins->burstsEnded(), 5);
    EXPECT_FALSE(live<game::Robotocopter>().empty());
}

// Burst 13's sniffers do not hold it: with its buttons gone it ends, and its challenge is judged, while they
// still fly.
TEST_F(RuinsBursts, BurstThirteenEndsWithItsButtonsWhileItsSniffersStillFly) {
    sweepTo(12);
    runFor(15.1);
    EXPECT_GE(live<game::AltarBase>().size(), 5u) << "the last group just came";
    for (const auto& a : live<game::AltarBase>()) a->kill();
    run(2);
    EXPECT_EQ(ruins->burstsEnded(), 13);
    EXPECT_FALSE(live<game::RobotoSniffer>().empty());
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].event, "lost");
}

// Both challenges, judged at their bursts' ends: the runners destroyed (the others let through), the buttons
// charged (the others carried out of the view).
struct ChallengeCase {
    const char* name;
    int burstsBefore;
    int done;
    const char* verdict;
    double bonus;
};

class RuinsChallenges : public RuinsBursts, public ::testing::WithParamInterface<ChallengeCase> {};

TEST_P(RuinsChallenges, AreJudgedAtTheirBurstsEnds) {
    const auto& c = GetParam();
    const bool runners = c.burstsBefore == 6;
    sweepTo(c.burstsBefore);
    runFor(runners ? 2.1 : 0.6);
    // Every robot or altar handled goes at once (or is dead), so the live ones are the new ones.
    int done = 0;
    for (int i = 0; i < 5000 && ruins->burstsEnded() == c.burstsBefore; ++i) {
        if (runners) {
            for (const auto& r : live<game::RobotoPizzaRunner>()) {
                if (done++ < c.done)
                    r->die(true);
                else
                    r->kill();
            }
        } else {
            for (const auto& a : live<game::AltarBase>()) {
                if (a->dead()) continue;
                if (done++ < c.done)
                    a->altarButton()->signalOnCharged.dispatch();
                else
                    a->kill();
            }
        }
        run(1);
    }
    EXPECT_EQ(done, runners ? 20 : 23);
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].event, c.verdict);
    EXPECT_DOUBLE_EQ(verdicts[0].bonus, c.bonus);
}

INSTANTIATE_TEST_SUITE_P(Ruins, RuinsChallenges,
                         ::testing::Values(ChallengeCase{"SeventeenRunnersDestroyed", 6, 17, "won", 200},
                                           ChallengeCase{"SixRunnersLetThrough", 6, 14, "lost", 0},
                                           ChallengeCase{"TenButtons", 12, 10, "won", 800},
                                           ChallengeCase{"SevenButtons", 12, 7, "lost", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuinsBursts, NothingClearsTheFieldOnTheWayToTheRockMachineNorWhileItLives) {
    int cleared = 0;
    game::GameplayWorld::currentSignals()->everyoneShouldDieSignal.add([&] { ++cleared; });
    sweepTo(19);
    runFor(1.5);
    ASSERT_EQ(live<game::DaddyRockMachine>().size(), 1u);
    runFor(10);
    EXPECT_EQ(live<game::DaddyRockMachine>().size(), 1u);
    EXPECT_EQ(cleared, 0);
}

// The pizza stream: a rate, not a period; gunless first, then armed and gunless by turns, at its place; it
// stops at the end of its burst.
TEST_F(RuinsBursts, APizzaGeneratorMakesARobotEveryTwoSecondsAtHalfARateAlternatingTheKinds) {
    auto generator = std::make_shared<game::ruins::PizzaGenerator>(
        game::ruins::PizzaGenerator::Settings{.timeToGenerate = 0.5, .velocityY = 25});
    generator->setPosition(24, -20);
    ruins->addBurstGenerator(generator);
    const auto counts = [this] {
        return std::make_pair(live<game::RobotoPizzaPointless>().size(),
                              live<game::RobotoPizzaPointlessGun>().size());
    };
    runFor(1.9);
    EXPECT_EQ(counts(), std::make_pair(std::size_t{0}, std::size_t{0}));
    runFor(0.2);
    EXPECT_EQ(counts(), std::make_pair(std::size_t{1}, std::size_t{0}));
    EXPECT_NEAR(live<game::RobotoPizzaPointless>().front()->x(), 24, 1e-9);
    EXPECT_NEAR(live<game::RobotoPizzaPointless>().front()->velocityY(), 25, 1e-9);
    runFor(2);
    EXPECT_EQ(counts(), std::make_pair(std::size_t{1}, std::size_t{1}));
    EXPECT_TRUE(live<game::RobotoPizzaPointlessGun>().front()->breakable());
    runFor(2);
    EXPECT_EQ(counts(), std::make_pair(std::size_t{2}, std::size_t{1}));
    game::Generator::generatorHitSignal().dispatch();
    EXPECT_TRUE(generator->killed()) << "it dies at its burst's end";
}

}  // namespace
