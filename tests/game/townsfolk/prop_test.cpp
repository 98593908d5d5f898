// Props: how shots and the avatar meet each kind, and what is left of them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/adornments/AdornClosedTrap.hpp"
#include "game/adornments/AdornRock.hpp"
#include "game/adornments/AdornSarcophagus.hpp"
#include "game/adornments/AdornTemplePillar.hpp"
#include "game/adornments/AdornTree.hpp"
#include "game/adornments/DeadOrAliveAdornment.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "tests/game/townsfolk/TownWorld.hpp"

namespace {

using game::Thing;
using towntest::TownWorld;

// Props and shots are put on the same point, so a shot meets its prop without having to fly there.
constexpr double X = 80, Y = 100;

// Broken: a two-state prop shows its wreck, the others are gone.
bool broken(const Thing& prop) {
    // The cast has to come first: a two-state prop stays in the world as a wreck, so killed()
    // would still be false for a broken one.
    if (const auto* two = dynamic_cast<const game::DeadOrAliveAdornment*>(&prop)) return two->isDead();
    return prop.killed();
}

TEST(PropHits, EachKindAgainstAStreamOfStoppableShots) {
    struct Row {
        const char* kind;
        // A function and not a finished prop, because the prop has to be created inside the world
        // made for its row.
        std::function<std::shared_ptr<Thing>()> make;
        int breaksAt;           // the shot that breaks it, 0 for never
        bool spendsShotsWhole;  // shots that meet it are spent, also once broken
        const char* hitSound;
        const char* deathSound;
        bool wreckStays;
    };
    const std::vector<Row> table = {
        {"tree", [] { return Thing::create<game::AdornTree>(X, Y); }, 5, false, "sfx_tree_hit",
         "sfx_tree_destroy", true},
        {"stone", [] { return Thing::create<game::AdornRock>(X, Y); }, 0, true, nullptr, nullptr, true},
        {"pillar", [] { return Thing::create<game::AdornTemplePillar>(X, Y); }, 1, false, nullptr, nullptr,
         true},
        {"sarcophagus", [] { return Thing::create<game::AdornSarcophagus>(X, Y); }, 1, false, nullptr,
         nullptr, false},
        {"closed trap", [] { return Thing::create<game::AdornClosedTrap>(X, Y); }, 0, false, nullptr, nullptr,
         true},
    };
    // More than the five shots the tree takes, so three are left to show how shots pass its wreck.
    constexpr int SHOTS = 8;
    for (const auto& row : table) {
        SCOPED_TRACE(row.kind);
        TownWorld world;
        auto prop = row.make();
        int destroyed = 0;
        prop->signalDestroyed().add([&] { ++destroyed; });
        world.tick();
        for (int i = 1; i <= SHOTS; ++i) {
            SCOPED_TRACE("shot " + std::to_string(i));
            // Asked before the shot is fired, because the shot that breaks a prop is itself spent.
            // The tree's fifth shot finds it whole and is killed; the sixth finds a wreck and
            // flies on.
            const bool wasBroken = broken(*prop);
            auto shot = TownWorld::shot(X, Y, i % 2 == 0);  // both sides, in turn
            world.tickFor(2);
            // The stone meets every shot and the closed trap none; the others do so until they
            // break. The std::string makes this a comparison of text, where two const char* would
            // compare addresses.
            const bool meets = row.spendsShotsWhole || (!wasBroken && row.kind != std::string("closed trap"));
            EXPECT_EQ(shot->killed(), meets) << "a stoppable shot is spent on what it meets";
            // The test for 0 is needed because i >= 0 is true for every shot, which would make the
            // unbreakable kinds count as broken from the first one.
            const bool shouldBeBroken = row.breaksAt != 0 && i >= row.breaksAt;
            EXPECT_EQ(broken(*prop), shouldBeBroken);
            if (row.hitSound) {
                // The breaking shot still makes the hit sound, later ones do not: at shot 7 the
                // tree has min(7, 5) = 5 plays.
                EXPECT_EQ(world.plays(row.hitSound), std::min(i, row.breaksAt ? row.breaksAt : i));
            }
            if (row.deathSound) {
                EXPECT_EQ(world.plays(row.deathSound), shouldBeBroken ? 1 : 0);
            }
            // A shot that met nothing is still in the world, so it is removed before the next one
            // is fired and judged.
            shot->kill();
            world.tick();
        }
        EXPECT_EQ(destroyed, row.breaksAt ? 1 : 0) << "announced once, at the death";
        EXPECT_EQ(prop->killed(), row.breaksAt != 0 && !row.wreckStays);
        // The cast gives null for a prop without a wreck state, and isDead() leaves out the stone
        // and the trap, which are never broken.
        if (auto* two = dynamic_cast<game::DeadOrAliveAdornment*>(prop.get()); two && two->isDead()) {
            EXPECT_FALSE(two->shadow()) << "a wreck has no shadow";
        }
        EXPECT_TRUE(world.scores.empty()) << "props give no points";
    }
}

TEST(PropHits, AStoneTakesNoDamageAndShowsNoReaction) {
    TownWorld world;
    auto stone = Thing::create<game::AdornRock>(X, Y);
    world.tick();
    const auto colour = stone->colorNow();
    // Twenty shots of strength 3 must leave the life at exactly LIFE, and the colour is compared
    // after each one so that a short flash is not missed.
    for (int i = 0; i < 20; ++i) {
        TownWorld::shot(X, Y, true, 3);
        world.tickFor(2);
        EXPECT_EQ(stone->colorNow(), colour) << "no flash";
    }
    EXPECT_EQ(stone->life(), game::AdornRock::LIFE);
    EXPECT_FALSE(stone->isDead());
    // rfind with position 0 can match at the very start and nowhere else, so this asks whether the
    // name begins with the prefix, whatever follows it.
    EXPECT_EQ(stone->aliveTexturesName().rfind("img_adorn_stone", 0), 0u) << stone->aliveTexturesName();
}

// Two signals are told apart: signalDestroyed fires when the tree becomes a wreck and again when
// the wreck is removed, while signalDead stays silent at the break.
TEST(PropDeaths, ASecondDeathDoesNothingAndTheRemovalIsAnnouncedAgain) {
    TownWorld world;
    auto tree = Thing::create<game::AdornTree>(X, Y);
    int destroyed = 0, dead = 0;
    tree->signalDestroyed().add([&] { ++destroyed; });
    tree->signalDead().add([&] { ++dead; });
    world.tick();
    tree->die(true);
    tree->die(true);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(world.plays("sfx_tree_destroy"), 1) << "one death effect";
    EXPECT_EQ(dead, 0) << "a wreck is no death of a Thing";
    EXPECT_FALSE(tree->killed());
    tree->kill();
    world.tick();
    EXPECT_EQ(destroyed, 2) << "its removal announces it once more";
}

TEST(PropHold, TheHoldWeaponIsOffFromEachContactsBeginToItsEnd) {
    TownWorld world;
    // The stones stand 20 px apart, so a finger at x = 80 rests on both and one at x = 60 has left
    // the right one.
    auto left = Thing::create<game::AdornRock>(70, 120);
    auto right = Thing::create<game::AdornRock>(90, 120);
    Thing::create<game::AdornClosedTrap>(80, 200);
    auto& finger = world.fingerAt(80, 200);
    world.tickFor(2);
    EXPECT_TRUE(finger.holdEnabled()) << "a trap meets nothing";
    world.placeFinger(80, 120);
    world.tickFor(2);
    EXPECT_FALSE(finger.holdEnabled()) << "on both stones";
    world.placeFinger(60, 120);
    world.tickFor(2);
    // Contacts are not counted: the first one to end switches the weapon on, even with the left
    // stone still under the finger.
    EXPECT_TRUE(finger.holdEnabled()) << "leaving one of two props switches it on";
    world.placeFinger(30, 200);
    world.tickFor(2);
    EXPECT_TRUE(finger.holdEnabled());
    // Created under a resting finger. The touch breaks the pillar, and within the same two ticks
    // the weapon is on again.
    auto pillar = Thing::create<game::AdornTemplePillar>(30, 200);
    world.tickFor(2);
    EXPECT_TRUE(pillar->isDead()) << "crumbled at the touch";
    EXPECT_TRUE(finger.holdEnabled()) << "nothing left to rest on";
}

TEST(ClosedTrap, ItTurnsIntoAnUncountedTurretWithItsSettings) {
    TownWorld world;
    auto trap = Thing::create<game::AdornClosedTrap>(X, Y);
    world.tick();
    auto turret = trap->turnIntoTheRealThing(nullptr, 0.5, 3);
    // No tick lies between the call and these checks, so the swap is complete when the call
    // returns: the trap is killed and the turret stands in its place.
    EXPECT_TRUE(trap->killed());
    ASSERT_TRUE(turret);
    EXPECT_EQ(turret->x(), X);
    EXPECT_EQ(turret->y(), Y);
    EXPECT_EQ(turret->settings().timeToShoot, 0.5);
    EXPECT_EQ(turret->settings().numberOfShots, 3);
}

}  // namespace

namespace {

TEST(PropHold, APropRemovedUnderTheFingerGivesTheHoldWeaponBack) {
    TownWorld world;
    auto sarcophagus = Thing::create<game::AdornSarcophagus>(80, 120);
    auto& finger = world.fingerAt(80, 120);
    world.tickFor(2);
    ASSERT_FALSE(finger.holdEnabled());
    // The finger stays where it is and the prop goes: one shot removes a sarcophagus without a
    // wreck, and that has to end the contact just as moving away does.
    TownWorld::shot(80, 120, false);
    world.tickFor(3);
    EXPECT_TRUE(sarcophagus->killed());
    EXPECT_TRUE(finger.holdEnabled());
}

}  // namespace
