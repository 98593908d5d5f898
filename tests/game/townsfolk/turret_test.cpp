// The turret's cycle: closed, opening, a burst at the avatar, closing; and what its death leaves.
#include "game/enemies/minions/Turret.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/adornments/AdornClosedTrap.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/ProjectileFactory.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"
#include "tests/game/townsfolk/TownWorld.hpp"

namespace {

using fighttest::FightWorld;
using game::Thing;
using game::Turret;
using towntest::TownWorld;

constexpr double DT = FightWorld::DT;

// What a turret did, frame by frame, over one full cycle and into the next opening.
struct Cycle {
    // Frame numbers counted from 1 at the start of watch(). Each stays empty until its moment is
    // seen, so a step that never came can be told from one that came early.
    std::optional<int> opening, open, closing, closed, reopening;
    std::vector<int> shots;
    bool touchableWhileClosed = false;
};

// Runs until the second opening or the limit. When the limit comes first, the later moments are
// left empty for the caller to check.
Cycle watch(FightWorld& world, Turret& turret, int limit = 1000) {
    Cycle c;
    auto& pool = *game::Factories::smallPlasmaShotFactory->objectPool();
    // Shots are noticed by a rise in the pool's draw count. The starting value is read here, so
    // draws made earlier are not taken for shots.
    auto draws = pool.numDraws();
    for (int f = 1; f <= limit && !c.reopening; ++f) {
        world.tick();
        c.touchableWhileClosed |= turret.isClosed() && turret.isActive();
        if (pool.numDraws() != draws) c.shots.push_back(f), draws = pool.numDraws();
        // A still picture in place of a clip passes in no time: read the changes of what is shown.
        if (!c.opening && !turret.isClosed()) c.opening = f;
        // Each moment needs the one before it, and the checks are not joined by else, so one tick
        // can record several. With still pictures, opening and open fall on the same frame and
        // their difference is 0.
        if (c.opening && !c.open && turret.isOpen()) c.open = f;
        if (c.open && !c.closing && !turret.isOpen()) c.closing = f;
        if (c.closing && !c.closed && turret.isClosed()) c.closed = f;
        if (c.closed && !c.reopening && !turret.isClosed()) c.reopening = f;
    }
    return c;
}

// Rounds to the nearest tick, because a quotient just below a whole number would lose a tick if it
// were cut off.
int frames(double seconds) {
    return static_cast<int>(std::lround(seconds / DT));
}

TEST(TurretCycle, BurstsAndPausesForEachClipLengthAndShotCount) {
    struct Row {
        const char* name;
        bool clips;  // the generated clips (a 0.25 s opening), or still pictures that take no time
        int shots;
    };
    for (const auto& row : {Row{"clips, seven shots", true, 7}, Row{"clips, no shot", true, 0},
                            Row{"stills, seven shots", false, 7}, Row{"stills, no shot", false, 0}}) {
        SCOPED_TRACE(row.name);
        // TownWorld brings the clips and the plain FightWorld has stills, so the choice of world
        // decides whether the opening takes time.
        std::unique_ptr<FightWorld> world =
            row.clips ? std::make_unique<TownWorld>() : std::make_unique<FightWorld>();
        auto turret = Thing::create<Turret>(
            Turret::Settings{.x = 80, .y = 100, .timeToShoot = 0.25, .numberOfShots = row.shots});
        // The wait before the first opening varies from 0 to just under 4 s, so it is read from
        // the turret before any tick has passed.
        const double firstOpening = turret->changeModeCount();
        EXPECT_GE(firstOpening, 0);
        EXPECT_LT(firstOpening, 4);
        EXPECT_TRUE(turret->isClosed());
        EXPECT_FALSE(turret->isActive()) << "closed: no contacts";
        const auto c = watch(*world, *turret);
        // The optionals are dereferenced from here on, so a missing moment has to end the test
        // first.
        ASSERT_TRUE(c.opening && c.open && c.closing && c.closed && c.reopening);
        EXPECT_NEAR(*c.opening, frames(firstOpening), 1);
        const int opening = row.clips ? frames(0.25) : 0;
        EXPECT_NEAR(*c.open - *c.opening, opening, 1);
        ASSERT_EQ(c.shots.size(), static_cast<std::size_t>(row.shots));
        // The first shot comes one full interval after the turret is open: at 0.25 s for i = 0 and
        // at 1.75 s for i = 6.
        for (std::size_t i = 0; i < c.shots.size(); ++i)
            EXPECT_NEAR(c.shots[i] - *c.open, frames(0.25 * double(i + 1)), 1) << "shot " << i;
        // The 0.25 s count runs during the opening and after the last shot.
        const int lastShot = c.shots.empty() ? *c.open : c.shots.back();
        // With clips the 0.25 s opening uses up the whole count and the wait is 0. With stills
        // nothing is used up and the full 0.25 s remain.
        const int wait = std::max(0, frames(0.25) - opening);
        EXPECT_NEAR(*c.closing - lastShot, wait, 1);
        // TIME_CLOSED runs from the start of the closing, not from its end, so the length of the
        // closing clip does not delay the next opening.
        EXPECT_NEAR(*c.reopening - *c.closing, frames(Turret::TIME_CLOSED), 1);
        EXPECT_FALSE(c.touchableWhileClosed);
    }
}

TEST(TurretAim, ShotsLeaveBelowItForTheAvatarOrItsDefaultPoint) {
    struct Row {
        const char* name;
        std::optional<game::Vector2D> avatar;
        double direction;  // 0 down, 90 left, 270 right
    };
    // With no avatar the aim is (80, 220), straight below the turret. The side rows expect an
    // exact 270 and 90 although the shot leaves 5 px lower, so the direction is taken from the
    // centre and not from where the shot starts.
    const std::vector<Row> table = {
        {"never entered: (80, 220)", std::nullopt, 0},
        {"to the right", game::Vector2D{140, 100}, 270},
        {"to the left", game::Vector2D{20, 100}, 90},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        TownWorld world;
        if (row.avatar) world.fingerAt(row.avatar->x, row.avatar->y);
        auto turret = Thing::create<Turret>(
            Turret::Settings{.x = 80, .y = 100, .timeToShoot = 0.25, .numberOfShots = 1});
        world.tick();
        // Opened by hand to skip the varying first wait, which could outlast the 200 ticks below.
        turret->open();
        game::ProjectileSmallPlasmaShot* shot = nullptr;
        for (int i = 0; i < 200 && !shot; ++i) {
            world.tick();
            auto shots = world.state.all<game::ProjectileSmallPlasmaShot>();
            if (!shots.empty()) shot = shots.front().get();
        }
        ASSERT_TRUE(shot);
        // Adding 360 before fmod brings a negative angle into range: -90 becomes 270.
        EXPECT_NEAR(std::fmod(shot->direction + 360, 360), row.direction, 1e-9);
        EXPECT_NEAR(shot->x(), 80, 1.5);
        EXPECT_NEAR(shot->y(), 105, 1.5) << "5 px below its centre";
    }
}

TEST(TurretHits, OnlyBetweenTheOpeningsEndAndTheClosingsEnd) {
    TownWorld world;
    auto turret =
        Thing::create<Turret>(Turret::Settings{.x = 80, .y = 100, .timeToShoot = 0.25, .numberOfShots = 0});
    world.tick();
    // Fires a player's shot at the turret's centre and reports whether it was spent. The shot is
    // then killed and a tick run, so that it cannot hit during a later phase.
    auto poke = [&] {
        auto shot = TownWorld::shot(80, 100, true);
        world.tick();
        const bool hit = shot->killed();
        shot->kill();
        world.tick();
        return hit;
    };
    EXPECT_FALSE(poke()) << "closed";
    turret->open();
    // A poke takes two ticks, well within the opening clip, so the turret is still opening when
    // this shot is judged.
    EXPECT_FALSE(poke()) << "opening";
    world.tickUntil([&] { return turret->isClosing(); }, 200);
    ASSERT_TRUE(turret->isClosing());
    EXPECT_TRUE(poke()) << "closing";
    // Of the three pokes just the last one cost life, one point of it.
    EXPECT_EQ(turret->life(), Turret::LIFE - 1);
}

TEST(TurretDeath, WithOrWithoutRewardItLeavesAWreckedTrap) {
    for (const bool reward : {true, false}) {
        SCOPED_TRACE(reward ? "rewarded" : "unrewarded");
        TownWorld world;
        auto turret = Thing::create<Turret>(Turret::Settings{.x = 60, .y = 90});
        world.tick();
        turret->die(reward);
        // The second call must change nothing: one wreck below, and the points paid once and not
        // twice.
        turret->die(reward);
        world.tick();
        const auto traps = world.state.all<game::AdornClosedTrap>();
        ASSERT_EQ(traps.size(), 1u) << "one wreck";
        EXPECT_TRUE(traps[0]->destroyed());
        EXPECT_EQ(traps[0]->x(), 60);
        EXPECT_EQ(traps[0]->y(), 90);
        int points = 0;
        // Sums all entries, so a reward paid twice would show up as 2 * POINTS.
        for (const auto& [p, x, y] : world.scores) points += p;
        EXPECT_EQ(points, reward ? Turret::POINTS : 0);
    }
}

}  // namespace
