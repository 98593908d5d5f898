// The Forest's shared entry functions and its challenge bursts, played in a gameplay state: the catapult
// chain, the carriers and their replacements, the runaway man kept for the last burst, the pizza line, the
// clearing's dispatch, the trail's layout and the two challenges' outcomes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/CameraDirector.hpp"
#include "game/adornments/AdornTree.hpp"
#include "game/enemies/minions/BrawnyRoboto.hpp"
#include "game/enemies/minions/LaseRobotoStopped.hpp"
#include "game/enemies/minions/LaserVase.hpp"
#include "game/enemies/minions/RobotoCatapult.hpp"
#include "game/enemies/minions/RobotoConveyer3x1.hpp"
#include "game/enemies/minions/RobotoPizzaGunless.hpp"
#include "game/enemies/minions/RobotoPizzaPointless.hpp"
#include "game/enemies/minions/RobotoPizzaPointlessGun.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/RobotoSnakeRing.hpp"
#include "game/enemies/minions/RunawayMan.hpp"
#include "game/enemies/minions/SpaceRoboto.hpp"
#include "game/enemies/minions/SpaceTrespassers.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/levels/challenge/Challenge.hpp"
#include "game/levels/forest/PizzaLineGenerator.hpp"
#include "tests/game/forest/ForestFixture.hpp"

namespace {

using game::Level2;
using game::Thing;

class ForestEntries : public foresttest::ForestFixture {
  protected:
    /// Runs frames until the level has ended that many bursts, or the seconds run out; each frame first
    /// calls `each`.
    template <typename F>
    void runUntilBurstsEnded(int ended, double seconds, F each) {
        for (int i = 0; i < static_cast<int>(seconds * 64) && probe().burstsEnded() < ended; ++i) {
            each();
            run(1);
        }
    }
};

TEST_F(ForestEntries, ACatapultChainOfFourMoreSendsFiveCatapultsToOnePointEachWhenTheOneBeforeDies) {
    auto& l = forest();
    l.catapultRepeaterStarter({.walkDistance = 100, .numberOfCatapults = 4, .differenceOfWalkDistance = 12})(
        40, 100);
    std::vector<double> walks;
    for (int i = 0; i < 6; ++i) {
        // Each one is looked at as it is made, before it walks.
        const auto catapults = live<game::RobotoCatapult>();
        if (catapults.empty()) break;
        ASSERT_EQ(catapults.size(), 1u) << "one at a time";
        EXPECT_DOUBLE_EQ(catapults[0]->x(), 40);
        EXPECT_DOUBLE_EQ(catapults[0]->y(), 100);
        walks.push_back(catapults[0]->toWalk());
        run(1);
        EXPECT_EQ(l.minionsLeft(), 1) << "each one holds the burst";
        catapults[0]->die(i % 2 == 0);  // shot, or gone without reward: either brings the next
    }
    run(1);
    EXPECT_EQ(walks, (std::vector<double>{100, 64, 76, 88, 100}));
    EXPECT_EQ(l.minionsLeft(), 0);
}

enum class CarrierEnd { Flees, Destroyed };
struct CarrierCase {
    CarrierEnd end;
    Level2::Replacement replacement;
    int replacements;
};

class ForestCarriers : public ForestEntries, public ::testing::WithParamInterface<CarrierCase> {};

// A carrier holds its burst until it is destroyed or has fled out of the view; only a destroyed one of the
// last burst's side carriers brings a replacement, with the middle line loaded, on its path, holding nothing.
TEST_P(ForestCarriers, ACarrierHoldsItsBurstUntilDestroyedOrFledAndOnlyADeathBringsItsReplacement) {
    const auto c = GetParam();
    auto& l = forest();
    l.loadedCarrier({.x = -20, .y = 80, .toX = 20, .toY = 80, .lines = {0, 2}, .replacement = c.replacement})(
        0, 0);
    auto carriers = live<game::RobotoConveyer3x1>();
    ASSERT_EQ(carriers.size(), 1u);
    auto carrier = carriers[0];
    EXPECT_EQ(carrier->nPieces(), 2);
    EXPECT_TRUE(carrier->slot(0, 0).hasPiece());
    EXPECT_FALSE(carrier->slot(1, 0).hasPiece());
    EXPECT_TRUE(carrier->slot(2, 0).hasPiece());
    EXPECT_EQ(carrier->glide().toX, 20);
    EXPECT_EQ(l.minionsLeft(), 1);
    runFor(1.5);
    for (const auto& pizza : live<game::RobotoPizzaStopped>()) pizza->die(true);
    runFor(0.5);
    EXPECT_EQ(l.minionsLeft(), 1) << "riders gone, the carrier still holds the burst";
    ASSERT_FALSE(carrier->killed());
    if (c.end == CarrierEnd::Destroyed) {
        carrier->die(true);
        run(2);
    } else {
        for (int i = 0; i < 64 * 20 && !carrier->killed(); ++i) run(1);
        ASSERT_TRUE(carrier->killed()) << "fled out of the view";
        run(1);
    }
    EXPECT_EQ(l.minionsLeft(), 0);
    const auto after = live<game::RobotoConveyer3x1>();
    ASSERT_EQ(static_cast<int>(after.size()), c.replacements);
    if (c.replacements == 1) {
        EXPECT_EQ(after[0]->nPieces(), 1);
        EXPECT_TRUE(after[0]->slot(1, 0).hasPiece());
        EXPECT_EQ(after[0]->glide().x, -20);
        EXPECT_EQ(after[0]->glide().y, 80);
        EXPECT_EQ(after[0]->glide().toX, 20);
        after[0]->die(true);
        run(2);
        EXPECT_TRUE(live<game::RobotoConveyer3x1>().empty()) << "a replacement has none of its own";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ForestCarriers,
    ::testing::Values(CarrierCase{CarrierEnd::Flees, Level2::Replacement::None, 0},
                      CarrierCase{CarrierEnd::Destroyed, Level2::Replacement::None, 0},
                      CarrierCase{CarrierEnd::Flees, Level2::Replacement::MiddleLineCarrier, 0},
                      CarrierCase{CarrierEnd::Destroyed, Level2::Replacement::MiddleLineCarrier, 1}));

// The third man does not hold his own burst; the last carriers' burst waits for him only while he is in
// the game (even flying off after his death).
TEST_F(ForestEntries, TheLastCarriersWaitForTheThirdManOnlyIfHeIsStillInTheGame) {
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "man gone" : "man still there");
        auto& l = forest({17, 20});
        run(2);
        ASSERT_NE(l.bastardInGame(), nullptr);
        EXPECT_EQ(l.bastardInGame()->maxLife(), 100);
        EXPECT_EQ(l.bastardInGame()->generatingType(), game::RunawayMan::TYPE_NONE);
        if (gone) {
            l.bastardInGame()->die(true);
            for (int i = 0; i < 64 * 10 && l.bastardInGame(); ++i) run(1);
            ASSERT_EQ(l.bastardInGame(), nullptr) << "forgotten once removed";
        }
        runFor(1.1);
        EXPECT_EQ(l.minionsLeft(), 2) << "the snake heads alone";
        runUntilBurstsEnded(1, 20, [&] {
            for (const auto& ring : live<game::RobotoSnakeRing>()) ring->die(false);
        });
        ASSERT_EQ(l.burstsEnded(), 1);
        run(1);
        EXPECT_EQ(l.minionsLeft(), gone ? 2 : 3) << "the side carriers, and the man if there";
        runFor(0.5);
        EXPECT_EQ(l.minionsLeft(), gone ? 4 : 5);
    }
}

// Burst 2 cannot end while the first runaway man lives: the camera climbs at 175 px/s and he keeps dropping
// trees at the view's top, on the right and the left in turn.
TEST_F(ForestEntries, TheFirstChaseLastsWhileTheManLivesAndHeDropsTreesAsTheCameraClimbs) {
    auto& l = forest({2});
    runFor(12.05);
    ASSERT_NE(l.bastardInGame(), nullptr);
    EXPECT_EQ(l.bastardInGame()->generatingType(), game::RunawayMan::TYPE_TREE);
    EXPECT_EQ(l.bastardInGame()->maxLife(), 30);
    // Every tree seen from now on but the script's own, all made by 8 s (held on to, so none is mistaken
    // for another).
    std::set<std::shared_ptr<game::AdornTree>> dropped;
    for (const auto& t : live<game::AdornTree>()) dropped.insert(t);
    const auto scripts = dropped.size();
    std::vector<bool> onTheRight;
    for (int i = 0; i < 64 * 10; ++i) {
        for (const auto& t : live<game::AdornTree>())
            if (dropped.insert(t).second) onTheRight.push_back(t->x() > 80);
        if (i == 64 * 8)
            for (const auto& carrier : live<game::RobotoConveyer3x1>()) carrier->die(true);
        run(1);
    }
    EXPECT_EQ(l.burstsEnded(), 0);
    EXPECT_EQ(l.minionsLeft(), 1) << "the man alone";
    EXPECT_EQ(state->cameraDirector().velocity.y, -175);
    EXPECT_GE(dropped.size() - scripts, 6u) << "one every 0.75 to 1.5 s";
    ASSERT_FALSE(onTheRight.empty());
    for (std::size_t i = 1; i < onTheRight.size(); ++i)
        EXPECT_NE(onTheRight[i], onTheRight[i - 1]) << "right and left in turn, tree " << i;
    l.bastardInGame()->die(true);
    for (int i = 0; i < 64 * 10 && l.burstsEnded() == 0; ++i) run(1);
    EXPECT_EQ(l.burstsEnded(), 1) << "over once he has flown out of the view";
}

TEST_F(ForestEntries, APizzaLineSendsUnarmedAndArmedPizzasInTurnAndItsDeathClearsTheField) {
    auto& l = forest();
    auto line = std::make_shared<game::forest::PizzaLineGenerator>(1, 0, 35);
    line->x = 48;
    line->y = -20;
    l.addBurstGenerator(line);
    auto vase = Thing::create<game::LaserVase>(90.0);
    vase->setPosition(100, 150);
    runFor(0.98);
    EXPECT_TRUE(live<game::RobotoPizzaPointless>().empty()) << "the first after a full second";
    runFor(2.05);
    const auto plain = live<game::RobotoPizzaPointless>();
    const auto armed = live<game::RobotoPizzaPointlessGun>();
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_EQ(armed.size(), 1u);
    EXPECT_TRUE(armed[0]->breakable());
    EXPECT_EQ(armed[0]->velocityY(), 35);
    EXPECT_EQ(plain[0]->velocityY(), 35);
    EXPECT_EQ(plain[0]->x(), 48);
    EXPECT_EQ(l.minionsLeft(), 0) << "drifting pizzas hold nothing";

    state->globalSignals()->generatorHitSignal.dispatch();  // a burst's end
    run(1);
    EXPECT_TRUE(line->killed());
    EXPECT_TRUE(live<game::RobotoPizzaPointless>().empty());
    EXPECT_TRUE(live<game::RobotoPizzaPointlessGun>().empty());
    EXPECT_TRUE(vase->killed()) << "every enemy piece goes with it";
}

TEST_F(ForestEntries, TheClearingsDispatchKillsTheLaserVasesButSparesTheHeavyRobotMadeAfterIt) {
    auto& l = forest({8});
    auto vase = Thing::create<game::LaserVase>(270.0);
    vase->setPosition(40, 100);
    runFor(0.45);
    EXPECT_FALSE(vase->killed());
    runFor(0.1);
    EXPECT_TRUE(vase->killed());
    ASSERT_EQ(live<game::BrawnyRoboto>().size(), 1u);
    EXPECT_EQ(l.minionsLeft(), 1);
}

// Both parts of the trail, as laid in the world: the kind, f (of the stage width from the view's left edge)
// and k (40-px rows above the mark) of every object, and only the second part's last catapult held.
TEST_F(ForestEntries, TheForestTrailIsLaidRowByRowAboveItsMark) {
    auto& l = forest({6});
    run(1);
    EXPECT_DOUBLE_EQ(l.markY, -20) << "20 px above the view's top when the trail begins";
    EXPECT_EQ(l.minionsLeft(), 0) << "the first part holds nothing";
    l.layTrail(Level2::trailSecondPart(), 0);
    EXPECT_EQ(l.minionsLeft(), 1) << "the second part's catapult at row 22";

    struct Laid {
        std::string kind;
        double f, k;
        bool operator==(const Laid&) const = default;
    };
    std::vector<Laid> laid;
    for (const auto& thing : live<Thing>()) {
        std::string kind;
        if (dynamic_cast<game::RobotoPizzaStopped*>(thing.get()))
            kind = "pizza";
        else if (dynamic_cast<game::AdornTree*>(thing.get()))
            kind = "tree";
        else if (auto* c = dynamic_cast<game::RobotoCatapult*>(thing.get()))
            kind = c->toWalk() == 0 ? "catapult" : "walking catapult";
        else if (auto* b = dynamic_cast<game::AltarItemButton*>(thing.get()))
            kind = "button " + dynamic_cast<eng::GameObject&>(*b->item()).className();
        else if (dynamic_cast<game::LaseRobotoStopped*>(thing.get()))
            kind = "laser " + std::to_string(static_cast<int>(std::lround(thing->rotation())));
        else
            continue;
        laid.push_back({kind, std::round((thing->x()) / 160 * 1000) / 1000,
                        std::round((l.markY - thing->y()) / 40 * 1000) / 1000});
    }
    const std::vector<Laid> table = {
        {"pizza", 0.2, 1},
        {"tree", 0.65, 0.4},
        {"pizza", 0.8, 2},
        {"tree", 0.15, 2.1},
        {"pizza", 0.4, 3},
        {"pizza", 0.6, 3},
        {"catapult", 0.8, 4},
        {"tree", 0.5, 4.5},
        {"pizza", 0.2, 5},
        {"pizza", 0.8, 6},
        {"tree", 0.65, 7},
        {"pizza", 0.21, 7},
        {"catapult", 0.8, 7.5},
        {"pizza", 0.35, 8},
        {"pizza", 0.5, 9},
        {"button TapBlue", 0.45, 6.8},
        {"button TapYellow", 0.8, 8.1},
        {"tree", 0.65, 9.5},
        // the second part
        {"pizza", 0.1, 11},
        {"tree", 0.25, 10},
        {"pizza", 0.2, 12},
        {"pizza", 0.8, 12},
        {"tree", 0.3, 13.2},
        {"tree", 0.7, 12.8},
        {"button HoldGreen", 0.35, 14},
        {"button TapRed", 0.75, 14},
        {"tree", 0.3, 14.8},
        {"tree", 0.7, 15.2},
        {"laser 270", 0.1, 16},
        {"tree", 0.3, 17},
        {"catapult", 0.7, 17},
        {"pizza", 0.5, 18},
        {"laser 270", 0.1, 19},
        {"button HoldBlue", 0.2, 21},
        {"pizza", 0.3, 20},
        {"tree", 0.9, 20},
        {"pizza", 0.6, 20.5},
        {"laser 90", 0.9, 21.25},
        {"tree", 0.8, 22},
        {"catapult", 0.5, 22},
        {"tree", 0.2, 22},
    };
    ASSERT_EQ(laid.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(laid[i].kind, table[i].kind) << "object " << i;
        EXPECT_DOUBLE_EQ(laid[i].f, table[i].f) << "object " << i;
        EXPECT_DOUBLE_EQ(laid[i].k, table[i].k) << "object " << i;
    }
}

TEST_F(ForestEntries, TheLastAltarPairDiesSixSecondsAfterItSetsOutAndEndsItsBurstOnceFaded) {
    auto& l = forest({19});
    runFor(1.8);
    const auto altars = live<game::AltarBase>();
    ASSERT_EQ(altars.size(), 2u);
    EXPECT_EQ(l.minionsLeft(), 2);
    EXPECT_NEAR(altars[0]->x(), -20 + 30 * 0.05, 1);
    runFor(5.9);
    EXPECT_FALSE(altars[0]->dead());
    // The lower one has scrolled out below the view by then: removed, it does not die.
    EXPECT_TRUE(altars[1]->killed());
    EXPECT_FALSE(altars[1]->dead());
    runFor(0.15);
    EXPECT_TRUE(altars[0]->dead()) << "6 s after it set out";
    EXPECT_EQ(l.burstsEnded(), 0) << "the fade";
    runFor(2.2);
    EXPECT_EQ(l.burstsEnded(), 1);
}

struct PassCase {
    int shot;
    const char* event;
    double score;
    double bonus;
};

class ForestPizzaChallenge : public ForestEntries, public ::testing::WithParamInterface<PassCase> {};

// Burst 4: shooting or touching a pizza costs the challenge one; a pizza walking out, or a catapult
// destroyed, costs nothing; it is judged when the burst ends.
TEST_P(ForestPizzaChallenge, ThePizzasShotDecideTheChallengeJudgedAtTheBurstsEnd) {
    const auto c = GetParam();
    auto& l = forest({4});
    std::vector<std::pair<std::string, int>> events;
    double score = -1, bonus = -1;
    l.challengeSignal.add([&](const game::Challenge& ch, const std::string& e) {
        events.emplace_back(e, l.burstsEnded());
        if (e != "start") {
            score = ch.score();
            bonus = ch.bonusPoints();
            EXPECT_EQ(ch.instruction(), "DON'T SHOOT more than 5 pizzas!");
        }
    });
    int shot = 0;
    runUntilBurstsEnded(1, 40, [&] {
        for (const auto& catapult : live<game::RobotoCatapult>()) catapult->die(true);
        for (const auto& pizza : live<game::RobotoPizzaGunless>())
            if (shot < c.shot && pizza->screenY() > 0 && pizza->screenX() > 0 && pizza->screenX() < 160) {
                pizza->die(true);
                ++shot;
            }
    });
    ASSERT_EQ(l.burstsEnded(), 1);
    EXPECT_EQ(shot, c.shot);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (std::pair<std::string, int>{"start", 0}));
    EXPECT_EQ(events[1], (std::pair<std::string, int>{c.event, 1})) << "judged at the burst's end";
    EXPECT_EQ(score, c.score);
    EXPECT_EQ(bonus, c.bonus);
}

INSTANTIATE_TEST_SUITE_P(Shots, ForestPizzaChallenge,
                         ::testing::Values(PassCase{0, "won", 5, 500}, PassCase{3, "won", 2, 200},
                                           PassCase{5, "lost", 0, 0}));

class ForestTrespassers : public ForestEntries, public ::testing::WithParamInterface<bool> {};

// Burst 11: won when the formation's last robot falls before it has left the view, lost when it runs off.
TEST_P(ForestTrespassers, TheTrespasserChallengeIsWonByTheLastRobotAndLostWhenTheFormationRunsOff) {
    const bool shootThemAll = GetParam();
    auto& l = forest({11});
    std::vector<std::string> events;
    l.challengeSignal.add([&](const game::Challenge& ch, const std::string& e) {
        events.push_back(e);
        EXPECT_EQ(ch.instruction(), "Don't let them invade from the space!");
    });
    runFor(4.5);
    ASSERT_EQ(live<game::SpaceTrespassers>().size(), 1u);
    EXPECT_NEAR(state->cameraDirector().y(), -240, 1e-6) << "the climb to meet them";
    EXPECT_EQ(live<game::AdornTree>().size(), 3u);
    runUntilBurstsEnded(1, 90, [&] {
        if (shootThemAll)
            for (const auto& robot : live<game::SpaceRoboto>()) robot->die(true);
    });
    ASSERT_EQ(l.burstsEnded(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", shootThemAll ? "won" : "lost"}));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ForestTrespassers, ::testing::Bool());

}  // namespace
