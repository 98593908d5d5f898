// The flying saucer's stacked pieces: the rise of a ring out of the ground, its spin, the engines that the
// player shoots off and the shield.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/MovieClip.hpp"
#include "game/Finger.hpp"
#include "game/GlobalSignals.hpp"
#include "game/Shadow.hpp"
#include "game/Thing.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseEngines.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseGenius.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseShield.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerEngine.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerShield.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/physics/EngineCategoryRegistry.hpp"
#include "tests/game/saucer/SaucerFixture.hpp"

namespace {

using game::DaddyFlyingSaucerBaseEngines;
using game::DaddyFlyingSaucerBaseGenius;
using game::DaddyFlyingSaucerBaseShield;
using game::DaddyFlyingSaucerEngine;
using game::DaddyFlyingSaucerPiece;

// Checks the saucer's pieces one by one, without the saucer itself: three rings, the engines on
// one of them, and the shield. A ring is made hidden, may be prepared in the ground, and rises on
// appear(); its body enters and its clock starts when the rise ends, and turnOn() then sets it
// spinning. Tests that need a risen ring therefore wait until timeSinceAppeared() reaches 0. Rules
// common to the rings run over the RINGS table, and the rest of the tests take one kind of piece
// each.
struct RingCase {
    const char* name;
    std::function<std::shared_ptr<DaddyFlyingSaucerPiece>()> make;
    double normalMax, normalAcceleration, ultraMax;
};

// Functions instead of ready rings, because the table is built before a test's SetUp has made a
// running state. The maximum is a size without a sign, and the acceleration gives the direction:
// the memory ring's 60 with -10 settles at -60.
const RingCase RINGS[] = {
    {"shield ring", [] { return game::Thing::create<DaddyFlyingSaucerBaseShield>(); }, 50, 0, 360},
    {"engines ring", [] { return game::Thing::create<DaddyFlyingSaucerBaseEngines>(); }, 20, 3, 400},
    {"memory ring", [] { return game::Thing::create<DaddyFlyingSaucerBaseGenius>(); }, 60, -10, 400},
};

class SaucerParts : public saucertest::SaucerFixture {
  protected:
    // Looks the bit up by name, so the tests do not depend on how the registry numbers its
    // categories.
    std::uint32_t bit(std::string_view name) { return game::EngineCategoryRegistry::instance().bit(name); }
    /// A ring at (x, y) risen out of the ground.
    template <typename T>
    std::shared_ptr<T> risen(double x = 80, double y = 100) {
        auto ring = game::Thing::create<T>();
        ring->setPosition(x, y);
        ring->appear();
        // The clock holds a negative value until the rise ends. More than 0 frames rules out both
        // a timeout, which gives -1, and a ring that counts as risen at once.
        EXPECT_GT(runUntil([&] { return ring->timeSinceAppeared() >= 0; }, 200), 0);
        return ring;
    }
};

TEST_F(SaucerParts, ARingIsHiddenAndUntouchableUntilItsRiseEndsAndTellsOfItBeforeItsBodyEnters) {
    for (const auto& c : RINGS) {
        SCOPED_TRACE(c.name);
        auto ring = c.make();
        ring->setPosition(80, 100);
        run(1);
        EXPECT_FALSE(ring->isShown()) << "a new ring lies underground";
        EXPECT_FALSE(ring->isActive());
        ring->prepare();
        run(3);
        EXPECT_TRUE(ring->isShown()) << "prepared, it shows in the ground";
        EXPECT_FALSE(ring->isActive()) << "still untouchable";
        ASSERT_TRUE(ring->offClip());
        EXPECT_EQ(ring->offClip()->currentFrame(), 0u) << "held on the first frame of its rise";

        // Both start at values the checks below refuse, so a listener that never runs fails the
        // test.
        bool activeWhenTold = true;
        double clockWhenTold = 0;
        ring->signalOnAppear.addOnce([&] {
            activeWhenTold = ring->isActive();
            clockWhenTold = ring->timeSinceAppeared();
        });
        const int before = requests("sfx_daddy_flying_saucer_spin");
        ring->appear();
        EXPECT_EQ(requests("sfx_daddy_flying_saucer_spin"), before + 1) << "the rise sounds";
        const double rise = ring->offClip()->totalTime();
        const int frames = runUntil([&] { return ring->isActive(); }, 200);
        // The rise is measured in whole frames, so it may differ from the clip's length by up to
        // two of them.
        EXPECT_NEAR(frames * DT, rise, 2 * DT) << "a rise lasts as long as its clip";
        EXPECT_FALSE(activeWhenTold) << "the listeners run before the body enters";
        EXPECT_EQ(clockWhenTold, DaddyFlyingSaucerPiece::NOT_RUNNING) << "and before its clock starts";
        EXPECT_EQ(ring->rotationMaxSpeed(), c.normalMax);
        EXPECT_EQ(ring->rotationAcceleration(), c.normalAcceleration);
        EXPECT_EQ(ring->group(), DaddyFlyingSaucerPiece::GROUP);
        // Killed and given a frame to go, so that the next case starts without this ring.
        ring->kill();
        run(1);
    }
}

TEST_F(SaucerParts, TheRingsOutliveTheClearingOfTheFieldAndNoWeaponHurtsThem) {
    for (const auto& c : RINGS) {
        SCOPED_TRACE(c.name);
        auto ring = c.make();
        run(1);
        state->globalSignals()->clearTheField();
        run(2);
        EXPECT_FALSE(ring->killed());
        EXPECT_FALSE(ring->hit(100));
        EXPECT_EQ(ring->life(), 1);
        // The mask decides what a ring can meet: the avatar's category is in it, the player's
        // powers are not.
        EXPECT_TRUE(ring->collisionMask() & bit(game::CollisionGroups::FINGER));
        EXPECT_FALSE(ring->collisionMask() & bit(game::CollisionGroups::POWER_ALLY))
            << "the player's powers pass through";
        ring->kill();
        run(1);
    }
}

TEST_F(SaucerParts, AfterUltraSpinTheSpeedIsUsedOnceMoreThenClampedToTheNormalMaximum) {
    // Ultra spin reaches its maximum, then the normal pair comes back: one frame at ultra speed, then normal.
    const struct {
        const char* name;
        std::function<std::shared_ptr<DaddyFlyingSaucerPiece>()> make;
        double ultra, normal;
    } cases[] = {
        {"engines ring", [] { return game::Thing::create<DaddyFlyingSaucerBaseEngines>(); }, 400, 20},
        {"memory ring", [] { return game::Thing::create<DaddyFlyingSaucerBaseGenius>(); }, -400, -60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ring = c.make();
        ring->setPosition(80, 100);
        ring->appear();
        ASSERT_GT(runUntil([&] { return ring->timeSinceAppeared() >= 0; }, 200), 0);
        ring->turnOn();
        ring->startUltraSpin();
        // Time enough for either ring to reach its ultra maximum, which the next check needs to be
        // exact.
        runFor(4);
        EXPECT_EQ(ring->rotationSpeed(), c.ultra);
        ring->stopUltraSpin();
        double before = ring->rotation();
        // The ring turns by its present speed first and the speed is clamped afterwards. The
        // engines ring thus turns by 400 * DT in this frame, though its speed already reads 20 at
        // the end, and by 20 * DT in the next.
        run(1);
        EXPECT_NEAR(ring->rotation() - before, c.ultra * DT, 1e-9) << "one more frame at ultra speed";
        EXPECT_EQ(ring->rotationSpeed(), c.normal);
        before = ring->rotation();
        run(1);
        EXPECT_NEAR(ring->rotation() - before, c.normal * DT, 1e-9);
        // Off stops it; on again starts from a standstill.
        ring->turnOff();
        ring->turnOn();
        before = ring->rotation();
        // The same order shows from a standstill: the first frame turns by a speed of 0 and only
        // then accelerates, so the rotation is unchanged but the speed is not.
        run(1);
        EXPECT_EQ(ring->rotation(), before);
        EXPECT_NE(ring->rotationSpeed(), 0);
        ring->kill();
        run(1);
    }
}

TEST_F(SaucerParts, TheEnginesRingMountsFourEnginesAtItsRiseOnTheDiagonals) {
    auto ring = risen<DaddyFlyingSaucerBaseEngines>(80, 100);
    const auto engines = ring->engines();
    ASSERT_EQ(engines.size(), 4u);
    // The engines stand 47.5 from the ring's centre on its diagonals, so each offset is 47.5 /
    // 1.414, about 33.6 along both axes.
    const double d = 47.5 / std::sqrt(2.0);
    // Offsets in x and y, then the engine's base rotation. From one engine to the next the
    // position goes a quarter turn round the ring and the rotation grows by 90.
    const double expected[4][3] = {{d, d, -90}, {-d, d, 0}, {-d, -d, 90}, {d, -d, 180}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(engines[i]->x() - 80, expected[i][0], 0.01);
        EXPECT_NEAR(engines[i]->y() - 100, expected[i][1], 0.01);
        EXPECT_NEAR(engines[i]->baseOfRotation(), expected[i][2], 1e-9);
        EXPECT_TRUE(engines[i]->isOn());
    }
}

TEST_F(SaucerParts, TwentyDamageSwitchesAnEngineOffAndAnEngineThatIsOffTakesNothing) {
    auto ring = risen<DaddyFlyingSaucerBaseEngines>();
    auto* engine = ring->engines()[0];
    EXPECT_TRUE(engine->collisionMask() & bit(game::CollisionGroups::POWER_ALLY));
    EXPECT_FALSE(engine->collisionMask() & bit(game::CollisionGroups::FINGER)) << "the avatar never touches";
    // Only the first argument counts as damage: the counter reads 15, still under the 20 that
    // switch an engine off.
    EXPECT_FALSE(engine->hit(15, 5));
    EXPECT_TRUE(engine->isOn());
    EXPECT_EQ(engine->damaged(), 15);
    EXPECT_EQ(engine->life(), 1) << "damage is counted, life is kept";
    // One hit of 25 on a fresh engine: off, and the counter at 0, not 5.
    auto* other = ring->engines()[1];
    // The return value stays false even for the hit that switches the engine off.
    EXPECT_FALSE(other->hit(25));
    EXPECT_FALSE(other->isOn());
    EXPECT_EQ(other->damaged(), 0);
    EXPECT_FALSE(other->hit(25));
    EXPECT_EQ(other->damaged(), 0) << "an engine that is off takes nothing";
    EXPECT_FALSE(other->isOn());
}

TEST_F(SaucerParts, WithAllEnginesOffTheRingTellsSoOnItsNextUpdateUntilTheyAreTurnedOnAgain) {
    auto ring = risen<DaddyFlyingSaucerBaseEngines>();
    // Exactly 20 is enough to switch an engine off.
    for (auto* e : ring->engines()) e->hit(20);
    EXPECT_FALSE(ring->areEnginesDead()) << "counted in the ring's update";
    run(1);
    EXPECT_TRUE(ring->areEnginesDead());
    runFor(2);
    EXPECT_TRUE(ring->areEnginesDead()) << "it stays so";
    ring->enginesOn();
    EXPECT_FALSE(ring->areEnginesDead()) << "at once";
    for (auto* e : ring->engines()) EXPECT_TRUE(e->isOn());
    // The ring's update counts its engines again and finds them on, so the answer holds beyond the
    // call that reset it.
    run(1);
    EXPECT_FALSE(ring->areEnginesDead());
}

TEST_F(SaucerParts, EachRingHoldsItsEntranceOverAtItsOwnMoment) {
    auto shieldRing = game::Thing::create<DaddyFlyingSaucerBaseShield>();
    auto enginesRing = game::Thing::create<DaddyFlyingSaucerBaseEngines>();
    int shieldFinished = 0, enginesFinished = 0;
    // add() keeps the listener, so this counts each time the shield ring signals; addOnce() below
    // drops its listener after the first call, so that count cannot pass 1.
    shieldRing->signalFinished.add([&] { ++shieldFinished; });
    enginesRing->signalFinished.addOnce([&] { ++enginesFinished; });
    shieldRing->appear();
    enginesRing->appear();
    ASSERT_GT(runUntil([&] { return shieldRing->timeSinceAppeared() >= 0; }, 200), 0);
    // Just short of the shield ring's 3 s, counted from the end of its rise.
    runFor(2.95);
    EXPECT_EQ(shieldFinished, 0);
    EXPECT_EQ(enginesFinished, 0);
    // Now about 3.95 s after the rise: nearly a second of frames past the mark, far more than the
    // ten asked for.
    runFor(1);
    EXPECT_GT(shieldFinished, 10) << "the shield ring, on every frame past 3 s";
    EXPECT_EQ(enginesFinished, 1) << "the engines ring while someone listens";
    // The memory ring on its first update after the rise.
    auto geniusRing = game::Thing::create<DaddyFlyingSaucerBaseGenius>();
    int geniusFinished = 0;
    // Any value but 0, so that the check on the clock fails if the listener never ran.
    double clockAtFinish = -5;
    geniusRing->signalFinished.add([&] {
        ++geniusFinished;
        clockAtFinish = geniusRing->timeSinceAppeared();
    });
    geniusRing->appear();
    ASSERT_GT(runUntil([&] { return geniusFinished > 0; }, 200), 0);
    EXPECT_EQ(clockAtFinish, 0);
    // With add() the listener is still there, so a count of 1 shows that this ring signals once
    // and not on every frame.
    runFor(1);
    EXPECT_EQ(geniusFinished, 1);
}

TEST_F(SaucerParts, TheMemoryRingsShadowLiftsAt25PxASecondUpToAHoverAndTurningOffLandsIt) {
    auto ring = risen<DaddyFlyingSaucerBaseGenius>();
    ASSERT_TRUE(ring->shadow());
    EXPECT_EQ(ring->shadow()->objectDistFromGround(), 0);
    ring->turnOn();
    runFor(0.5);
    // 25 px a second for half a second is 12.5 px, give or take one frame's lift.
    EXPECT_NEAR(ring->shadow()->objectDistFromGround(), 12.5, 25 * DT + 1e-9);
    runFor(2);
    const double hover = ring->shadow()->objectDistFromGround();
    EXPECT_GE(hover, 20);
    // Without a stop the shadow would be at 62.5 px after 2.5 s. The lift ends on the first frame
    // at or above 20, so it overshoots by less than one frame's step: at 1/64 s a step is about
    // 0.39 px, and the 52nd reaches 20.31.
    EXPECT_LT(hover, 20 + 25 * DT + 1e-9);
    ring->turnOff();
    // Landing is immediate, with no frame run, and leaves a distance of 1, not the 0 of a ring
    // never turned on.
    EXPECT_EQ(ring->shadow()->objectDistFromGround(), 1);
}

TEST_F(SaucerParts, ARingHurtsTheAvatarOnlyWhileAllowedAndOnlyForContactsThatBeginThen) {
    auto ring = risen<DaddyFlyingSaucerBaseGenius>(80, 100);
    // 50 px from the ring's centre, yet within its body, as the harm done at the same point below
    // shows.
    touchAt(80, 150);
    runFor(0.2);
    EXPECT_TRUE(finger().isActive()) << "touching a harmless ring does nothing";
    EXPECT_EQ(finger().life(), 3);
    // Allowed while the avatar already lies inside: no new contact begins, no harm.
    ring->enableToHitFinger = true;
    runFor(0.2);
    EXPECT_TRUE(finger().isActive());
    EXPECT_EQ(finger().life(), 3);
    // Leaving the screen ends the old contact; without it the next touch would not begin a new
    // one.
    lift();
    touchAt(80, 150);
    runFor(0.2);
    EXPECT_FALSE(finger().isActive()) << "a contact begun while allowed hurts";
    EXPECT_EQ(finger().life(), 2);
}

TEST_F(SaucerParts, TheShieldHurtsTheAvatarSpendsPowersWithoutHarmAndFlashesPinkWhenRaised) {
    auto shield = game::Thing::create<game::DaddyFlyingSaucerShield>();
    shield->setPosition(80, 100);
    run(1);
    EXPECT_EQ(shield->group(), game::DaddyFlyingSaucerShield::GROUP);
    shield->activate();
    EXPECT_EQ(shield->alpha(), 1);
    EXPECT_TRUE(shield->isActive());
    // Long enough for the flash to fade from full alpha to the 0.4 at which the raised shield
    // stays visible.
    runFor(2.1);
    EXPECT_NEAR(shield->alpha(), 0.4, 1e-9);
    EXPECT_FALSE(shield->hit(50));
    // Unlike the rings, the shield has the powers' category in its mask, so shots meet it, while
    // hit() still refuses the damage.
    EXPECT_TRUE(shield->collisionMask() & bit(game::CollisionGroups::POWER_ALLY));
    touchAt(80, 100);
    runFor(0.2);
    EXPECT_EQ(finger().life(), 2);
    // Lowering takes effect at once, before another frame: the body leaves and the shield turns
    // invisible together.
    shield->deactivate();
    EXPECT_FALSE(shield->isActive());
    EXPECT_EQ(shield->alpha(), 0);
    state->globalSignals()->clearTheField();
    run(2);
    EXPECT_TRUE(shield->killed()) << "unlike the rings, the shield goes with the field";
}

}  // namespace
