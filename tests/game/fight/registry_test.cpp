// The registry of powers in play and the two sweeps over it, within a state and across a change of state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/factories/Factories.hpp"
#include "game/powers/Power.hpp"
#include "game/powers/Power1SquareExplosion.hpp"
#include "game/powers/projectiles/ProjectileGrenade.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"
#include "tests/game/fight/FightWorld.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace {

using fighttest::at;
using fighttest::FightWorld;
using game::Power;
using game::Thing;

/// What the sweeps did to one power.
struct Watched {
    // A strong reference, so the destructor can still reach the power's signals once its state has
    // let go of it.
    std::shared_ptr<Power> power;
    int scores = 0, deaths = 0, removals = 0;
    explicit Watched(std::shared_ptr<Power> p) : power(std::move(p)) {
        // Each callback captures this, so it must be disconnected before the counters go away. The
        // ids are kept in the order score, dead, destroyed, and the destructor relies on that
        // order.
        ids[0] = power->signalScore().add([this] { ++scores; });
        ids[1] = power->signalDead().add([this] { ++deaths; });
        ids[2] = power->signalDestroyed().add([this] { ++removals; });
    }
    // The power may be removed after the test's own end (with its state).
    ~Watched() {
        power->signalScore().remove(ids[0]);
        power->signalDead().remove(ids[1]);
        power->signalDestroyed().remove(ids[2]);
    }
    // A copy would hold callbacks that still count into the first object, and both destructors
    // would remove the same ids.
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;
    eng::Signal<>::Id ids[3] = {};
};

TEST(PowerSweeps, KillAllEndsPowersInFullWithoutPointsAndLeavesTheirBurstsAlone) {
    for (bool reward : {false, true}) {
        SCOPED_TRACE(reward ? "with reward" : "without");
        // A new world for each pass, so the second pass does not meet the powers and the burst of
        // the first.
        FightWorld world;
        Watched plain(Thing::create<Power>("plain", at(40, 40)));
        Watched immune(Thing::create<Power>("immune", at(60, 40)));
        immune.power->immuneToKillAll = true;
        // No frame runs between this line and the sweep, so the grenade is still on its way to y
        // 160 and any burst found later comes from the sweep.
        Watched grenade(Thing::create<game::ProjectileGrenade>(
            game::ProjectileGrenade::Settings{.x = 80, .y = 60, .targetX = 80, .targetY = 160}));
        // The checks below follow without a tick: deaths, scores and the burst must all come about
        // inside this call.
        Power::killAll(reward);
        EXPECT_TRUE(plain.power->killed());
        EXPECT_EQ(plain.deaths, 1);
        // The reward flag decides only whether the score signal is raised. The death signal comes
        // once either way.
        EXPECT_EQ(plain.scores, reward ? 1 : 0);
        EXPECT_TRUE(world.scores.empty()) << "powers carry no points";
        EXPECT_FALSE(immune.power->killed());
        EXPECT_EQ(grenade.deaths, 1);
        const auto bursts = world.state.all<game::Power1SquareExplosion>();
        // An assertion that stops the test, because the next lines index the first burst.
        ASSERT_EQ(bursts.size(), 1u) << "the grenade burst";
        // The burst joins the registry while the sweep is going through it. A sweep that also
        // visited entries added on the way would kill it here.
        EXPECT_FALSE(bursts[0]->killed()) << "made during the sweep, left alone by it";
        EXPECT_TRUE(bursts[0]->registered());
    }
}

TEST(PowerSweeps, DestroyAllRemovesWithoutDeathEffects) {
    FightWorld world;
    Watched plain(Thing::create<Power>("plain", at(40, 40)));
    Watched immune(Thing::create<Power>("immune", at(60, 40)));
    immune.power->immuneToKillAll = true;
    Watched grenade(Thing::create<game::ProjectileGrenade>(
        game::ProjectileGrenade::Settings{.x = 80, .y = 60, .targetX = 80, .targetY = 160}));
    Power::destroyAll();
    // The removal signal is checked after a frame has run, unlike the deaths of a kill-all, which
    // are read straight after the call.
    world.tick();
    EXPECT_EQ(plain.deaths + grenade.deaths, 0);
    EXPECT_EQ(plain.removals + grenade.removals, 2) << "their removal still runs";
    EXPECT_TRUE(world.state.all<game::Power1SquareExplosion>().empty()) << "no burst";
    EXPECT_FALSE(immune.power->killed());
    // Of the three powers made, the immune one alone is left in the registry.
    EXPECT_EQ(Power::numRegistered(), 1u);
}

TEST(PowerRegistry, OnlyPowersInPlayAreRegistered) {
    FightWorld world;
    auto& pool = *game::Factories::smallPlasmaShotFactory;
    EXPECT_EQ(Power::numRegistered(), 0u) << "the shot the pool made ahead is not in play";
    auto made = Thing::create<Power>("made", at(40, 40));
    EXPECT_TRUE(made->registered());
    game::PoolObjectParams record;
    record.x = 80;
    record.y = 100;
    auto shot = pool.getAs<game::ProjectileSmallPlasmaShot>(record);
    EXPECT_TRUE(shot->registered()) << "drawn";
    EXPECT_EQ(Power::numRegistered(), 2u);
    int shotDeaths = 0;
    shot->signalDead().add([&] { ++shotDeaths; });
    // kill() ends a power without raising its death signal, so shotDeaths can stay at 0 until the
    // sweeps below and would show one reaching the shot.
    shot->kill();
    made->kill();
    // This frame carries out both ends: the shot goes back to its pool and the other power is
    // removed, and both leave the registry.
    world.tick();
    EXPECT_FALSE(shot->registered()) << "back in its pool";
    EXPECT_FALSE(made->registered()) << "removed";
    Power::killAll();
    Power::destroyAll();
    EXPECT_EQ(shotDeaths, 0) << "no sweep reaches a power back in its pool";
    // Registration must follow each draw and not just the making of the object, or a reused shot
    // would escape the sweeps.
    shot = pool.getAs<game::ProjectileSmallPlasmaShot>(record);
    EXPECT_TRUE(shot->registered()) << "drawn again";
}

/// Sweeps across a change of gameplay state.
class RegistryAcrossStates : public statetest::StateFixture {};

/// Leaves the gameplay state from inside a frame, as a button does, and looks at the registry right after.
class Leaver final : public eng::GameObject {
  public:
    // 99 marks that update() has not run yet. The test expects 0, so an update that never came
    // cannot pass for an emptied registry.
    std::size_t registeredAfter = 99;
    void update(double) override {
        // Leaves once only: a later update would otherwise ask for the change of state again and
        // overwrite the count.
        if (registeredAfter != 99) return;
        game::FingerState::state()->endGameOverRetry();
        // Read in the same call, before the frame ends, so a registry emptied only at the next
        // frame would show up as 1.
        registeredAfter = Power::numRegistered();
    }
};

TEST_F(RegistryAcrossStates, ASweepReachesNoPowerOfAStateThatWasLeft) {
    start();
    run(1);
    Watched kept(Thing::create<Power>("immune", at(40, 40)));
    kept.power->immuneToKillAll = true;
    Watched plain(Thing::create<Power>("plain", at(60, 40)));
    EXPECT_EQ(Power::numRegistered(), 2u);
    state->endGameOverRetry();  // leaving: every power but the immune ones destroyed, the registry emptied
    run(1);
    EXPECT_EQ(plain.deaths, 0);
    EXPECT_EQ(plain.removals, 1);
    EXPECT_EQ(Power::numRegistered(), 0u);
    Watched fresh(Thing::create<Power>("fresh", at(60, 40)));
    // The fresh power proves that this sweep does reach powers. Without it, the zero deaths of the
    // two older ones would say little.
    Power::killAll();
    EXPECT_EQ(fresh.deaths, 1);
    EXPECT_EQ(kept.deaths, 0) << "the immune power of the left state is not reached";
    EXPECT_EQ(plain.deaths, 0);
}

TEST_F(RegistryAcrossStates, LeavingEmptiesTheRegistryAtOnce) {
    start();
    run(1);
    auto immune = Thing::create<Power>("immune", at(40, 40));
    immune->immuneToKillAll = true;
    // Added to the state directly, as it is a plain game object and no power, so it does not count
    // in the registry itself.
    auto leaver = std::make_shared<Leaver>();
    state->add(leaver);
    run(1);
    EXPECT_EQ(leaver->registeredAfter, 0u) << "while the old state still runs its frame";
}

}  // namespace
