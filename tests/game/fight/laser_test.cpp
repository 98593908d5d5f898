// The laser beams: off, charging and firing, what they hurt and burn, their sounds and flashes, and that only
// their owner ends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/adornments/Adornment.hpp"
#include "game/items/AltarButton.hpp"
#include "game/powers/Power.hpp"
#include "game/powers/PowerLaserBeam.hpp"
#include "game/powers/PowerLaserBeamEternalImmediate.hpp"
#include "tests/game/fight/FightWorld.hpp"

namespace {

using fighttest::at;
using fighttest::FightWorld;
using game::PowerLaserBeam;
using game::Thing;

// Taken from the world, so that the expected burns below follow its step if that changes.
constexpr double DT = FightWorld::DT;
constexpr const char* CHARGING = "sfx_power_laser_std_charging";
constexpr const char* FIRING = "sfx_power_laser_std_firing";

/// A world with a beam hanging from (80, 0) down through the screen.
class LaserWorld : public FightWorld {
  public:
    LaserWorld() { hear({CHARGING, FIRING}); }
    std::shared_ptr<PowerLaserBeam> beam(bool blink = true) {
        auto b = Thing::create<PowerLaserBeam>(blink);
        b->setPosition(80, 0);
        return b;
    }
    // Props share the beam's x of 80, so y alone decides how far down the beam they hang. The
    // default life of 20 outlasts the burns of these tests, which take 1 at the contact and then 4
    // a second.
    std::shared_ptr<Thing> prop(double y, double life = 20) {
        auto p = Thing::create<game::Adornment>("prop", at(80, y));
        p->setLifePoints(life);
        return p;
    }
};

/// The beam's flashes (the avatar's hurt flashes in its own colour).
int whiteFlashes(const FightWorld& world) {
    // The first element of a recorded flash is its colour. Counting by it keeps the avatar's hurt
    // flash out of the total in tests that also put a finger in the beam.
    return static_cast<int>(std::count_if(world.flashes.begin(), world.flashes.end(),
                                          [](const auto& f) { return std::get<0>(f) == 0xFFFFFFu; }));
}

TEST(LaserBeam, ANewBeamIsOffInvisibleAndSilent) {
    LaserWorld world;
    auto target = world.prop(150);
    auto b = world.beam();
    // The prop hangs right in the beam's path for all 30 ticks, so its untouched life shows that
    // an off beam does not burn.
    world.tickFor(30);
    EXPECT_EQ(b->currentState(), PowerLaserBeam::STATE_OFF);
    EXPECT_EQ(b->alpha(), 0);
    EXPECT_FALSE(b->isActive()) << "no collisions";
    EXPECT_EQ(target->life(), 20);
    EXPECT_TRUE(world.playsOf(CHARGING).empty() && world.playsOf(FIRING).empty());
}

TEST(LaserBeam, ChargingPulsesToHalfOpacityAndHurtsNothing) {
    LaserWorld world;
    auto& finger = world.fingerAt(80, 200);
    auto target = world.prop(150);
    auto b = world.beam();
    b->startCharging();
    // The extremes start at the opposite ends of the range, so the first sample replaces them
    // both.
    double peak = 0, low = 1;
    for (int i = 0; i < 64; ++i) {
        world.tick();
        peak = std::max(peak, b->alpha());
        low = std::min(low, b->alpha());
    }
    EXPECT_NEAR(peak, 0.5, 0.01);
    // The check above would let 0.51 through; this one makes one half a hard ceiling.
    EXPECT_LE(peak, 0.5);
    // Together with the peak this shows a real pulse: a beam held steadily at half opacity would
    // pass the two checks above and fail here.
    EXPECT_LT(low, 0.05);
    EXPECT_EQ(finger.life(), 3);
    EXPECT_EQ(target->life(), 20);
    const auto plays = world.playsOf(CHARGING);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].loops, -1) << "the charging sound loops";
    // A repeated call must not start a second loop, because the single stop below is expected to
    // silence everything.
    b->startCharging();
    world.tick();
    EXPECT_EQ(world.playsOf(CHARGING).size(), 1u) << "charging again changes nothing";
    b->stop();
    EXPECT_EQ(world.stopsOf(CHARGING), 1) << "stop silences it";
    EXPECT_EQ(b->alpha(), 0);
}

// Heard where the beam hangs, as every sound of the world is.
TEST(LaserBeam, ChargingAndFiringArePannedByTheBeamsX) {
    // The pan is the distance from the middle of the screen over half its width, (x - 80) / 80: 40
    // gives -0.5, 80 gives 0 and 150 gives 0.875.
    for (const auto& [x, pan] : {std::pair{40.0, -0.5}, std::pair{80.0, 0.0}, std::pair{150.0, 0.875}}) {
        SCOPED_TRACE(x);
        LaserWorld world;
        auto b = world.beam();
        // The beam is moved before it charges, so both sounds start with it already at x.
        b->setPosition(x, 0);
        b->startCharging();
        world.tick();
        b->startFiring();
        world.tick();
        const auto charging = world.playsOf(CHARGING);
        const auto firing = world.playsOf(FIRING);
        ASSERT_EQ(charging.size(), 1u);
        ASSERT_EQ(firing.size(), 1u);
        EXPECT_DOUBLE_EQ(charging[0].pan, pan);
        EXPECT_DOUBLE_EQ(firing[0].pan, pan);
    }
}

TEST(LaserBeam, FiringHurtsTheAvatarAtOnceAndBurnsPropsAndButtonsAtFourASecond) {
    LaserWorld world;
    auto& finger = world.fingerAt(80, 200);
    auto target = world.prop(150);
    auto button = Thing::create<game::AltarButton>();
    button->setPosition(80, 60);
    button->setLifePoints(20);
    auto b = world.beam();
    b->startCharging();
    // Ten ticks of charging leave no mark on the sums below, which count from the start of firing.
    world.tickFor(10);
    b->startFiring();
    EXPECT_EQ(world.stopsOf(CHARGING), 1) << "firing silences the charging sound";
    // Full opacity comes with the call itself, before any tick; the hurting and burning wait for
    // the next one.
    EXPECT_EQ(b->alpha(), 1);
    world.tick();  // the contacts begin as the collisions come on, and it burns in the same frame
    EXPECT_EQ(finger.life(), 2) << "hurt at once";
    EXPECT_NEAR(target->life(), 20 - 1 - 4 * DT, 1e-9) << "1 at the contact, then 4 a second";
    world.tickFor(63);
    // One tick above and 63 here make 64 of burning. The 1 for the contact is taken once, however
    // long the prop stays in the beam.
    EXPECT_NEAR(target->life(), 20 - 1 - 4 * 64 * DT, 1e-9);
    EXPECT_NEAR(button->life(), 20 - 1 - 4 * 64 * DT, 1e-9);
    EXPECT_FALSE(b->killed()) << "the beam stays";
    EXPECT_EQ(world.playsOf(FIRING).size(), 1u);
    EXPECT_EQ(whiteFlashes(world), 1);
    // The beam is already firing, so this call must leave the sound and the flash as they are.
    b->startFiring();
    world.tick();
    EXPECT_EQ(world.playsOf(FIRING).size(), 1u) << "firing twice: one sound";
    EXPECT_EQ(whiteFlashes(world), 1) << "and one flash";
}

TEST(LaserBeam, EveryFiringStartFlashesOnceAndBurnsAtTheSameRateAgain) {
    struct Row {
        const char* name;
        bool blink;
        std::size_t flashes;
    };
    const std::vector<Row> table = {{"blinking", true, 2}, {"not blinking", false, 0}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        LaserWorld world;
        // A life of 50 carries the prop through two bursts, each costing 1 and then 33 ticks of
        // burning.
        auto target = world.prop(150, 50);
        auto b = world.beam(row.blink);
        b->startFiring();  // straight from off
        world.tickFor(33);
        b->stop();
        world.tickFor(10);
        // Read after ten ticks with the beam off, yet expected to show 33 ticks of burning: a
        // stopped beam takes nothing.
        const double before = target->life();
        EXPECT_NEAR(before, 50 - 1 - 4 * 33 * DT, 1e-9);
        b->startFiring();
        world.tickFor(33);
        // Stopping ended the contact, so the new firing begins a fresh one and charges its 1
        // again.
        EXPECT_NEAR(target->life(), before - 1 - 4 * 33 * DT, 1e-9) << "one contact, not two";
        // No finger stands in this world, so no hurt flash is mixed in and the full list can be
        // compared with the beam's own flashes.
        EXPECT_EQ(world.flashes.size(), row.flashes);
        EXPECT_EQ(whiteFlashes(world), static_cast<int>(row.flashes)) << "white";
        EXPECT_EQ(world.playsOf(FIRING).size(), 2u);
        // Just the first burst was stopped; the second is still firing when the test ends.
        EXPECT_EQ(world.stopsOf(FIRING), 1);
    }
}

TEST(LaserBeam, ARemovedBeamSilencesItself) {
    LaserWorld world;
    auto b = world.beam();
    b->startCharging();
    world.tick();
    // No call to stop comes before this, so the one stop counted below is due to the removal
    // alone.
    b->die(false);
    world.tick();
    EXPECT_EQ(world.stopsOf(CHARGING), 1);
}

TEST(EternalBeam, ItFiresFromItsCreationIgnoringStopWithoutSoundOrFlash) {
    LaserWorld world;
    auto& finger = world.fingerAt(80, 200);
    auto target = world.prop(150);
    auto b = Thing::create<game::PowerLaserBeamEternalImmediate>();
    b->setPosition(80, 0);
    // Both calls come before the first tick, when a beam that obeyed them would be off or merely
    // charging and the finger would keep its third life.
    b->stop();
    b->startCharging();
    world.tickFor(2);
    EXPECT_EQ(finger.life(), 2);
    EXPECT_NEAR(target->life(), 20 - 1 - 4 * 2 * DT, 1e-9);
    b->stop();
    world.tickFor(64);
    // The 2 ticks before the second stop and the 64 after it burn as one stretch of 66, with a
    // single contact.
    EXPECT_NEAR(target->life(), 20 - 1 - 4 * 66 * DT, 1e-9);
    // The finger is hurt in this test, so the flashes are counted by colour and not by the length
    // of the list.
    EXPECT_EQ(whiteFlashes(world), 0);
    EXPECT_TRUE(world.playsOf(FIRING).empty() && world.playsOf(CHARGING).empty());
}

TEST(LaserBeams, BothSurviveTheSweepsAndEndByTheirOwnersDeath) {
    struct Row {
        const char* name;
        // A function and not a ready beam, so that each beam is created after the world of its own
        // row.
        std::function<std::shared_ptr<Thing>()> make;
    };
    const std::vector<Row> table = {
        {"beam", [] { return std::static_pointer_cast<Thing>(Thing::create<PowerLaserBeam>()); }},
        {"eternal beam",
         [] {
             return std::static_pointer_cast<Thing>(Thing::create<game::PowerLaserBeamEternalImmediate>());
         }},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        LaserWorld world;
        auto b = row.make();
        world.tick();
        // Each sweep is followed by a tick, so that a removal it had merely asked for would show
        // before the checks.
        game::Power::killAll(true);
        world.tick();
        game::Power::destroyAll();
        world.tick();
        EXPECT_FALSE(b->killed());
        // Not being killed is not enough: the beam must also still be found among the powers of
        // the state.
        EXPECT_NE(world.state.first<game::Power>(), nullptr);
        b->die(false);
        world.tick();
        EXPECT_TRUE(b->killed());
        EXPECT_EQ(world.state.first<game::Power>(), nullptr);
    }
}

}  // namespace
