// The spirit attack's countdown, its alarm and its cancellations, and the rocket that strikes the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/weapons/SpiritAttack.hpp"
#include "game/powers/Power.hpp"
#include "game/powers/PowerSpiritAttackRocket.hpp"
#include "tests/game/fight/FightWorld.hpp"

namespace {

using fighttest::at;
using fighttest::FightWorld;
using game::Piece;
using game::PowerSpiritAttackRocket;
using game::SpiritAttack;
using game::Thing;

constexpr double DT = FightWorld::DT;
constexpr const char* ALARM = "sfx_warning_alarm";
constexpr const char* CANCEL = "sfx_spirit_attack_cancel";

/// A fight world that also hears the city being hit.
class SpiritWorld : public FightWorld {
  public:
    // Names the sounds to record. The tests then read them back through playsOf and stopsOf.
    SpiritWorld() { hear({ALARM, CANCEL}); }
    // Keeps each value in order, so a test can check both how often the city was hit and how hard.
    void hitForeground(double value) override { cityHits.push_back(value); }
    std::vector<double> cityHits;

    // Counts the rockets the state holds at this moment. One that has come and gone is not
    // included.
    std::size_t rockets() const { return state.all<PowerSpiritAttackRocket>().size(); }
};

std::shared_ptr<Piece> master(double x = 100, double y = 60) {
    auto p = Thing::create<Piece>("master", at(x, y));
    p->setLifePoints(50);
    return p;
}

TEST(SpiritAttack, ItsCountdownEndsInARocketThatCostsALifeOutOfTheWorld) {
    SpiritWorld world;
    auto& finger = world.placeFinger(80, 200);
    auto boss = master();
    // A group unlike those used during the rocket's flight, so the restoring at the end can be
    // told from no change at all.
    boss->setGroup(5);
    int launched = 0;
    // Two life points, a countdown of 3 s and a callback for the launch.
    auto attack = Thing::create<SpiritAttack>(boss, 2, 3, [&] { ++launched; });
    attack->setPosition(boss->x(), boss->y());  // where a slot of its master puts it
    EXPECT_EQ(attack->life(), 2);
    world.tick();
    const auto alarms = world.playsOf(ALARM);
    ASSERT_EQ(alarms.size(), 1u) << "the alarm starts at the first update";
    EXPECT_DOUBLE_EQ(alarms[0].volume, 0.85);
    // The pan is the x position as a share of the 160 px screen width: 100 / 160 = 0.625.
    EXPECT_DOUBLE_EQ(alarms[0].pan, 100.0 / 160);
    EXPECT_EQ(alarms[0].loops, -1) << "until the attack is removed";

    // One frame was already run for the alarm, so it is added to the count. At 64 frames a second,
    // 3 s is frame 192, give or take one.
    const int launch = world.tickUntil([&] { return world.rockets() > 0; }, 400) + 1;
    EXPECT_NEAR(launch * DT, 3, DT) << "the rocket comes at 3 s";
    EXPECT_EQ(launched, 1);
    EXPECT_TRUE(attack->killed()) << "the attack ends with its launch";
    EXPECT_EQ(world.playsOf(CANCEL).size(), 0u) << "silently";
    // The attack is killed in the frame of the launch but removed afterwards, so the alarm's stop
    // is looked for one frame later.
    world.tick();
    EXPECT_EQ(world.stopsOf(ALARM), 1) << "the alarm stops at the removal";

    auto rocket = world.state.first<PowerSpiritAttackRocket>();
    ASSERT_NE(rocket, nullptr);
    auto* dark = PowerSpiritAttackRocket::highlight();
    ASSERT_NE(dark, nullptr);
    // The groups give the drawing order 11, 12, 13: the darkening, then the master lifted out of
    // its group 5, then the rocket.
    EXPECT_EQ(dark->group(), 11);
    EXPECT_EQ(boss->group(), 12) << "the master above the darkening";
    EXPECT_EQ(rocket->group(), 13);
    // 20 frames are about 0.31 s, past the 0.25 s of darkening but well before the strike.
    world.tickFor(20);
    EXPECT_NEAR(dark->alpha(), 0.8, 1e-9) << "dark after a quarter of a second";
    EXPECT_EQ(finger.life(), 3);

    const int strike = world.tickUntil([&] { return finger.life() < 3; }, 200);
    // Adds the 21 frames run since the launch: one for the alarm's stop and 20 for the darkening.
    // The bounds then allow a strike 42 to 47 frames after the launch.
    const double afterLaunch = (strike + 21) * DT;
    EXPECT_GT(afterLaunch, 0.65);
    EXPECT_LT(afterLaunch, 0.75);
    EXPECT_EQ(finger.life(), 2) << "a life lost although the avatar is out of the world";
    // Comparing the whole list checks the value 5 and also that the city was hit just once.
    EXPECT_EQ(world.cityHits, std::vector<double>{5});
    ASSERT_FALSE(world.shakes.empty());
    EXPECT_EQ(world.shakes.back(), std::make_tuple(4.0, 1.0));
    world.tickFor(12);
    EXPECT_TRUE(rocket->killed());
    EXPECT_EQ(boss->group(), 5) << "restored as the rocket saw it";
    EXPECT_NEAR(dark->alpha(), 0, 1e-9) << "light again";
    EXPECT_FALSE(dark->view()->visible());
}

TEST(SpiritAttack, CancelledByHitsOrTheMastersDeathOrEndedSilently) {
    using Act = std::function<void(SpiritWorld&, SpiritAttack&, Piece&)>;
    struct Row {
        const char* name;
        double at;  // seconds
        Act act;
        bool cancelled;  // the cancel sound (its "Cancel!" is the run test's)
        bool rocket;
    };
    // Takes one of the attack's two life points, so a single call leaves the countdown running.
    const auto forwardHit = [](SpiritWorld&, SpiritAttack& a, Piece&) { a.hit(1, 0); };
    const std::vector<Row> table = {
        {"one hit of two", 1, forwardHit, false, true},
        {"two hits of two", 1,
         [](SpiritWorld&, SpiritAttack& a, Piece&) {
             a.hit(1, 0);
             a.hit(1, 0);
         },
         true, false},
        {"the master killed", 2, [](SpiritWorld&, SpiritAttack&, Piece& m) { m.die(true); }, true, false},
        {"the master's silent end", 2, [](SpiritWorld&, SpiritAttack& a, Piece&) { a.die(false); }, false,
         false},
        // A boss's death clears the field: its master's death then ends the attack silently, without reward.
        {"the field cleared", 2, [](SpiritWorld& w, SpiritAttack&, Piece&) { w.signals.clearTheField(); },
         false, false},
        // The hits land between the frames: the update that runs the countdown out also cancels.
        {"cancelled as the countdown runs out", 3 - DT,
         [](SpiritWorld&, SpiritAttack& a, Piece&) { a.hit(2, 0); }, true, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        SpiritWorld world;
        world.placeFinger(80, 200);
        auto boss = master();
        auto attack = Thing::create<SpiritAttack>(boss, 2, 3);
        // Runs 256 frames, 4 s. A rocket launched at 3 s then has a full second, enough for its
        // strike about 0.7 s later to show in the avatar's life.
        for (int i = 1; i * DT <= 4; ++i) {
            world.tick();
            // The act comes after the tick, between two frames. The half-frame tolerance picks
            // exactly one of them: 1 s is i = 64, and 3 s less a frame is i = 191, just before the
            // countdown runs out.
            if (std::abs(i * DT - row.at) < DT / 2) row.act(world, *attack, *boss);
        }
        EXPECT_EQ(world.playsOf(CANCEL).size(), row.cancelled ? 1u : 0u);
        // Counted by the names of what was added, since a rocket may already be gone again when
        // the fourth second ends.
        EXPECT_EQ(std::count(world.added.begin(), world.added.end(), "PowerSpiritAttackRocket"),
                  row.rocket ? 1 : 0);
        EXPECT_EQ(world.avatar->life(), row.rocket ? 2 : 3);
        EXPECT_EQ(world.stopsOf(ALARM), 1) << "the alarm stops when the attack goes";
    }
}

TEST(SpiritRocket, AnInvincibleAvatarLosesNoLifeButTheCityStillShakes) {
    SpiritWorld world;
    auto& finger = world.fingerAt(80, 200);
    finger.invincibilityTime = 10;
    auto boss = master();
    // Made without an attack: the rocket needs just a reference to its master and a starting
    // point.
    Thing::create<PowerSpiritAttackRocket>(boss->ref(), 100, 60);
    // 60 frames are about 0.94 s, so the strike, due by frame 47, falls inside.
    world.tickFor(60);
    EXPECT_EQ(finger.life(), 3);
    EXPECT_EQ(world.cityHits.size(), 1u);
    EXPECT_EQ(world.shakes.size(), 1u);
}

TEST(SpiritRocket, ItTouchesNothingAndAMasterThatDiesMeanwhileDoesNotStopIt) {
    SpiritWorld world;
    auto& finger = world.placeFinger(80, 200);
    auto boss = master(20, 30);
    auto bystander = Thing::create<Piece>("bystander", at(80, 120));
    bystander->setLifePoints(5);
    // Starts exactly on the bystander and away from the master, so a rocket that hurt by contact
    // would do so at once.
    Thing::create<PowerSpiritAttackRocket>(boss->ref(), 80, 120);
    world.tickFor(5);
    boss->die(true);
    // With the 5 frames before the master's death this makes 60, enough for the strike to come
    // after it.
    world.tickFor(55);
    EXPECT_EQ(bystander->life(), 5) << "no contact";
    EXPECT_EQ(finger.life(), 2) << "one life, by the strike alone";
}

TEST(SpiritRocket, RocketsShareOneHighlightAndEachRestoresTheGroupItSaw) {
    SpiritWorld world;
    auto boss = master();
    boss->setGroup(6);
    auto first = Thing::create<PowerSpiritAttackRocket>(boss->ref(), 100, 60);
    auto* dark = PowerSpiritAttackRocket::highlight();
    world.tickFor(5);
    // By now the first rocket has lifted the master from group 6 to 12, so 12 is what the second
    // one notes as the old group.
    auto second = Thing::create<PowerSpiritAttackRocket>(boss->ref(), 100, 60);
    EXPECT_EQ(PowerSpiritAttackRocket::highlight(), dark) << "one highlight";
    EXPECT_EQ(world.state.all<PowerSpiritAttackRocket::BlackHighlight>().size(), 1u);
    // 5 + 11 = 16 frames, the 0.25 s of one darkening counted from the first rocket. Had the
    // second begun again, only 11 of its 16 frames would have passed and the alpha would be below
    // 0.8.
    world.tickFor(11);
    EXPECT_NEAR(dark->alpha(), 0.8, 1e-9) << "the second darkening did not start over";
    EXPECT_EQ(first->mastersOldGroup(), 6);
    EXPECT_EQ(second->mastersOldGroup(), 12);
    // Ends the earlier rocket while the later one is still flying, so the restoring and the
    // lightening do not wait for the last one.
    first->kill();
    world.tick();
    EXPECT_EQ(boss->group(), 6);
    EXPECT_TRUE(dark->getToBeInvisible()) << "the first removal lightens though the second flies";
    world.tickFor(60);
    EXPECT_TRUE(second->killed());
    EXPECT_EQ(boss->group(), 12) << "the group the second saw at its launch";
}

TEST(SpiritRocket, SweptItStrikesNotButStillLightensAndRestoresItsMaster) {
    struct Row {
        const char* name;
        std::function<void()> sweep;
    };
    const std::vector<Row> table = {{"kill-all", [] { game::Power::killAll(false); }},
                                    {"destroy-all", [] { game::Power::destroyAll(); }}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        SpiritWorld world;
        auto& finger = world.placeFinger(80, 200);
        auto boss = master();
        boss->setGroup(4);
        auto rocket = Thing::create<PowerSpiritAttackRocket>(boss->ref(), 100, 60);
        // At 30 frames the screen is fully dark and the strike, frame 42 at the earliest, has not
        // come.
        world.tickFor(30);
        row.sweep();
        // Reaches frame 70, beyond the time of the strike, so the untouched life and city show
        // that it was called off and not merely late.
        world.tickFor(40);
        EXPECT_TRUE(rocket->killed());
        EXPECT_EQ(finger.life(), 3);
        EXPECT_TRUE(world.cityHits.empty());
        EXPECT_EQ(boss->group(), 4);
        EXPECT_NEAR(PowerSpiritAttackRocket::highlight()->alpha(), 0, 1e-9);
    }
}

TEST(SpiritRocket, FlushingTheHighlightMakesTheNextRocketANewOne) {
    SpiritWorld world;
    auto boss = master();
    Thing::create<PowerSpiritAttackRocket>(boss->ref(), 100, 60);
    world.tick();
    // Holding the old highlight keeps its address in use. If it were freed, the new one could land
    // at the same address and the comparison below would mislead.
    auto old = world.state.first<PowerSpiritAttackRocket::BlackHighlight>();
    PowerSpiritAttackRocket::flushHighlight();
    EXPECT_EQ(PowerSpiritAttackRocket::highlight(), nullptr);
    Thing::create<PowerSpiritAttackRocket>(boss->ref(), 100, 60);
    world.tick();
    ASSERT_NE(PowerSpiritAttackRocket::highlight(), nullptr);
    EXPECT_NE(PowerSpiritAttackRocket::highlight(), old.get());
    // Flushing forgets the shared highlight but does not take it out of the state, so the old and
    // the new one are both found.
    EXPECT_EQ(world.state.all<PowerSpiritAttackRocket::BlackHighlight>().size(), 2u);
}

}  // namespace
