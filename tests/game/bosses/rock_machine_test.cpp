// The rock machine: driving by its wheels, the shotgun, the breakdown and repair cycle with its pizza waves,
// the laser gun, and the death show.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/CameraDirector.hpp"
#include "game/Finger.hpp"
#include "game/GlobalSignals.hpp"
#include "game/Thing.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachine.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachineLaserGun.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachineShield.hpp"
#include "game/enemies/bosses/rock/DaddyRockMachineWheel.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaRunner.hpp"
#include "game/enemies/pieces/DaddyHimself.hpp"
#include "game/hud/vfx/HudVfxChatBox.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/powers/PowerLaserBeam.hpp"
#include "game/powers/projectiles/ProjectileMediumPlasmaShot.hpp"
#include "game/vfxs/VFXPillarOfLight.hpp"
#include "game/weapons/HoldWeapon.hpp"
#include "tests/game/bosses/BossFixture.hpp"

namespace {

using game::DaddyRockMachine;
using Phase = DaddyRockMachine::Phase;
using DeathPhase = DaddyRockMachine::DeathPhase;

/// What the cart made, as it was made: class name and the cart's point at that moment.
struct Made {
    std::string cls;
    // Not owned: it may be followed only while the object lives, so the tests read it soon after
    // the object was made.
    eng::GameObject* object;
    // Kept because the cart drives on; a muzzle or spawn offset can be checked only against where
    // the cart stood at that moment. Both are 0 if the cart was already gone.
    double cartX, cartY;
    double x, y;
};

// Puts one cart in a running state and records each object added afterwards. Tests break wheels
// and wait for phases, and they compare what was made with where the cart was.
class RockMachine : public bosstest::BossFixture {
  protected:
    void SetUp() override {
        BossFixture::SetUp();
        makeCart();
        state->objectAdded.add([this](eng::GameObject& o) {
            // Looked up anew for each object, since a test may replace the cart and its death show
            // ends with the cart gone while objects are still being added.
            const auto* c = cart.get();
            made.push_back({o.className(), &o, c ? c->x() : 0, c ? c->y() : 0, o.x(), o.y()});
        });
    }
    /// A new cart where the level's boss entry puts it: the middle of the view, 20 px above it.
    void makeCart() {
        auto c = game::Thing::create<DaddyRockMachine>();
        c->setPosition(80, state->cameraDirector().y() - 20);
        // Assigning the handle again makes the whole fixture, including the recording, follow the
        // new cart.
        cart = eng::Ref<DaddyRockMachine>(c);
    }
    // Valid only while the cart lives; the death test asks the handle itself instead.
    DaddyRockMachine& c() { return *cart.get(); }
    /// Runs past the boss show, so that game time runs at full speed again.
    void pastTheShow() {
        // Two waits are needed: the speed is also 1 before the show begins, so waiting for 1 alone
        // would return at once.
        ASSERT_GT(runUntil([&] { return state->slowDown() < 1; }), 0);
        ASSERT_GT(runUntil([&] { return state->slowDown() == 1; }), 0);
    }
    void breakWheels(int n) {
        // A wheel has 5 points of life, so one hit of 5 uses them up. At most three wheels can be
        // asked for.
        for (int i = 0; i < n; ++i) c().wheels()[static_cast<std::size_t>(i)]->hit(5);
        run(2);  // the wheels break in their own update; the cart counts them in the next
    }
    // Copies in the order of making, which the shotgun test relies on to match shots with
    // directions.
    std::vector<Made> madeOf(const std::string& cls) const {
        std::vector<Made> out;
        for (const auto& m : made)
            if (m.cls == cls) out.push_back(m);
        return out;
    }
    eng::Ref<DaddyRockMachine> cart;
    std::vector<Made> made;
};

// Each working wheel adds 30 px/s down the road and 15 px/s sideways. In 10 frames, or 0.156 s,
// three wheels give about 14.1 px down and 7.0 px to the left, two give 9.4 and 4.7, and one gives
// 4.7 and 2.3.
TEST_F(RockMachine, DrivesThirtyPixelsASecondPerWorkingWheelAndSwaysAtHalfThat) {
    for (int working : {3, 2, 1}) {
        SCOPED_TRACE(working);
        // A new cart for each count, because the sway must still be on its first way left for the
        // sideways check to hold.
        if (working < 3) {
            c().kill();
            run(1);
            makeCart();
            run(1);
        }
        breakWheels(3 - working);
        const double x0 = c().x(), y0 = c().y();
        run(10);
        EXPECT_EQ(c().wheelCount(), working);
        EXPECT_NEAR(c().y() - y0, 10 * DT * working * 30, 1e-9);
        EXPECT_NEAR(c().x() - x0, -10 * DT * working * 15, 1e-9) << "it starts going left";
        EXPECT_NEAR(c().internalRotation(), 1, 1e-9) << "tilted towards its way";
        EXPECT_EQ(c().phase(), Phase::Driving);
        // The shield has the body instead, so hits land there until the third wheel breaks.
        EXPECT_FALSE(c().isActive()) << "still shielded: no body";
        EXPECT_TRUE(c().shield()->isActive());
    }
}

TEST_F(RockMachine, TheBossShowComesAfterASecondAndTheCameraIsHeld48PxAboveTheCart) {
    const int show = runUntil([&] { return state->slowDown() < 1; });
    EXPECT_NEAR(show * DT, 1, 2 * DT);
    EXPECT_EQ(events("HudVfxBossName"), std::vector<std::string>{"ZAV BRINGS TODAY"});
    ASSERT_GT(runUntil([&] { return c().isHoldingCamera(); }), 0);
    // Half a second lets the held camera settle into following before it is compared.
    run(30);
    // Held in each frame before the cart drives on: a frame's travel behind at most.
    EXPECT_NEAR(state->cameraDirector().y(), c().y() - 48, 90 * DT);
    // The camera is set before the cart moves, so it may lag by one frame of travel, 90/64 or
    // about 1.4 px, but it must not run ahead.
    EXPECT_LE(state->cameraDirector().y(), c().y() - 48);
    // It sways between 55 and 105.
    double lo = 1e9, hi = -1e9;
    // About 23 s. At 45 px/s one way across the 50 px takes 1.1 s, so both turning points are
    // reached many times. The loop stops if the cart leaves its driving phase, as its sway would
    // then mean nothing.
    for (int i = 0; i < 1500; ++i) {
        run(1);
        lo = std::min(lo, c().x());
        hi = std::max(hi, c().x());
        if (c().phase() != Phase::Driving) break;
    }
    EXPECT_NEAR(lo, 55, 1.5);
    EXPECT_NEAR(hi, 105, 1.5);
}

// The shot clock warns as it passes 2.5 s and fires as it passes 3 s, then starts again from 0.
// The tolerances of one and a half frames allow for the frame in which a limit is noticed.
TEST_F(RockMachine, TheShotgunWarnsAfterTwoAndAHalfSecondsAndFiresSevenShotsAfterThree) {
    pastTheShow();
    const char* warning = DaddyRockMachine::SHOT_WARNING_SOUND;
    ASSERT_GT(runUntil([&] { return requests(warning) == 1; }), 0);
    EXPECT_NEAR(c().timeSinceLastShot(), 2.5 + DT, 1.5 * DT);
    EXPECT_EQ(c().daddy()->view(), game::DaddyHimself::View::Recharging);
    EXPECT_TRUE(madeOf("ProjectileMediumPlasmaShot").empty());
    const int gap = runUntil([&] { return !madeOf("ProjectileMediumPlasmaShot").empty(); });
    EXPECT_NEAR(gap * DT, 0.5, 1.5 * DT);
    EXPECT_EQ(requests(DaddyRockMachine::SHOT_SOUND), 1);
    EXPECT_EQ(c().daddy()->view(), game::DaddyHimself::View::Shoot);
    const auto shots = madeOf("ProjectileMediumPlasmaShot");
    ASSERT_EQ(shots.size(), 7u);
    // The order is that of firing: straight ahead, then one side outwards, then the other, 15
    // degrees apart.
    const std::vector<double> directions = {0, 15, 30, 45, -15, -30, -45};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const auto* shot = dynamic_cast<game::ProjectileMediumPlasmaShot*>(shots[i].object);
        ASSERT_TRUE(shot);
        EXPECT_DOUBLE_EQ(shot->direction, directions[i]);
        EXPECT_EQ(shot->group(), DaddyRockMachine::GROUP);
        // The muzzle, as the cart stood when it fired.
        EXPECT_NEAR(shots[i].x, shots[i].cartX - 6, 1e-9);
        EXPECT_NEAR(shots[i].y, shots[i].cartY + 15, 1e-9);
    }
    // The next warning comes 2.5 s of driving later.
    const int next = runUntil([&] { return requests(warning) == 2; });
    // Not 3 s after the shot: the clock was reset when it fired, so the warning is again the first
    // limit reached.
    EXPECT_NEAR(next * DT, 2.5, 1.5 * DT);
}

// The breakdown stops the cart's own clocks rather than resetting them, so driving and shooting go
// on exactly where they stopped. Both values are taken in the frame between the last wheel's
// breaking and the cart's noticing it.
TEST_F(RockMachine, ABreakdownLastsJustOverSixSecondsWithTheShotClockAndDrivingFrozen) {
    pastTheShow();
    EXPECT_NEAR(c().shield()->opacity(), 0.3, 1e-9) << "faint before the first repair";
    breakWheels(2);
    EXPECT_EQ(c().phase(), Phase::Driving) << "two broken wheels do not expose it";
    // Damage adds up across hits: 3 and then 2 make the 5 that break the wheel.
    c().wheels()[2]->hit(3);
    c().wheels()[2]->hit(2);
    run(1);  // the last wheel breaks
    const double shotClock = c().timeSinceLastShot();
    const double y = c().y();
    run(1);  // the cart breaks down
    ASSERT_EQ(c().phase(), Phase::Broken);
    EXPECT_TRUE(c().isActive()) << "exposed: it has a body";
    EXPECT_FALSE(c().shield()->isActive());
    EXPECT_EQ(c().shield()->opacity(), 0);
    EXPECT_EQ(c().daddy()->view(), game::DaddyHimself::View::Repair);
    // False because the hit did not kill it: 10 of its 90 points go, and the 80 left are checked
    // after the repair.
    EXPECT_FALSE(c().hit(10)) << "damage while broken stays";
    // Starts at 1 because the frame in which the cart broke down already belongs to the breakdown.
    int frames = 1;
    frames += runUntil([&] { return c().phase() == Phase::Driving; });
    EXPECT_GT(frames * DT, 6);
    // Repaired in the first frame past 6 s.
    EXPECT_LT(frames * DT, 6 + 3.5 * DT);
    // Driving resumes in the next frame: nothing of the shot clock or the road went by while broken.
    EXPECT_DOUBLE_EQ(c().timeSinceLastShot(), shotClock);
    EXPECT_DOUBLE_EQ(c().y(), y);
    EXPECT_EQ(c().life(), 80);
    // The shield comes back 0.1 stronger than the 0.3 it had before this first repair.
    EXPECT_NEAR(c().shield()->opacity(), 0.4, 1e-9);
    EXPECT_FALSE(c().isActive());
    for (auto* wheel : c().wheels()) EXPECT_EQ(wheel->functioningLife(), 5);
    EXPECT_EQ(c().daddy()->view(), game::DaddyHimself::View::Laugh);
    EXPECT_TRUE(c().wheels()[0]->isActive()) << "the repaired wheels have their bodies back";
    run(1);
    // Three wheels at 30 px/s each make the 90.
    EXPECT_NEAR(c().y(), y + DT * 90, 1e-9) << "on three wheels again";
    EXPECT_NEAR(c().timeSinceLastShot(), shotClock + DT, 1e-9);
}

// The waves take turns, so the first is expected again at the third breakdown. Both are mirrored
// around x = 80: 176 and -16 are each 96 px away, and further pizzas follow 24 px apart.
TEST_F(RockMachine, BreakdownsAlternateSixPizzasAndFourPizzasWithFourRunners) {
    pastTheShow();
    struct Expect {
        std::map<double, double> pizzas;  // x -> y offset from the cart
        // A list for each x, since two runners share a column, one 60 px and the other 80 px above
        // the cart. They are compared in the order they were made.
        std::map<double, std::vector<double>> runners;
    };
    const Expect first{{{176, 50}, {200, 50}, {224, 50}, {-16, 50}, {-40, 50}, {-64, 50}}, {}};
    const Expect second{{{176, 50}, {200, 50}, {-16, 50}, {-40, 50}}, {{16, {-60, -80}}, {144, {-60, -80}}}};
    for (const Expect* expect : {&first, &second, &first}) {
        // Forgets the earlier waves, whose objects may be gone and must not be followed any more.
        made.clear();
        breakWheels(3);
        ASSERT_EQ(c().phase(), Phase::Broken);
        const double cartY = c().y();
        std::map<double, double> pizzas;
        for (const auto& m : madeOf("RobotoPizza")) {
            const auto* p = dynamic_cast<game::Thing*>(m.object);
            // Placed the frame before; they have walked at most a frame since.
            pizzas[std::round(p->x() / 8) * 8] = p->y() - cartY;
        }
        EXPECT_EQ(pizzas.size(), expect->pizzas.size());
        for (const auto& [x, dy] : expect->pizzas) {
            ASSERT_TRUE(pizzas.count(x)) << x;
            EXPECT_NEAR(pizzas[x], dy, 1) << x;
        }
        std::map<double, std::vector<double>> runners;
        for (const auto& m : madeOf("RobotoPizzaRunner")) {
            const auto* r = dynamic_cast<game::Thing*>(m.object);
            runners[std::round(r->x())].push_back(std::round(r->y() - cartY));
        }
        EXPECT_EQ(runners.size(), expect->runners.size());
        for (const auto& [x, dys] : expect->runners) {
            ASSERT_TRUE(runners.count(x)) << x;
            ASSERT_EQ(runners[x].size(), 2u);
            EXPECT_NEAR(runners[x][0], dys[0], 1);
            EXPECT_NEAR(runners[x][1], dys[1], 1);
        }
        ASSERT_GT(runUntil([&] { return c().phase() == Phase::Driving; }), 0);
        // Pizzas of one wave out of the way before the next.
        for (auto* p : live<game::RobotoPizza>()) p->kill();
    }
}

// The gun waits for the first repair and then for 4 s of driving. Its beams are counted from the
// life at mounting: one above 60, two from 60 down to 31, three from 30 on.
TEST_F(RockMachine, TheLaserGunComesFourSecondsOfDrivingAfterTheFirstRepairWithBeamsByLife) {
    // The count by life, fixed when a gun is mounted.
    for (const auto& [life, beams] :
         std::vector<std::pair<double, int>>{{90, 1}, {61, 1}, {60, 2}, {31, 2}, {30, 3}, {1, 3}}) {
        // No frame runs between these settings, so the cart does not react to them, and the full
        // life is put back before it does.
        c().setLife(life);
        EXPECT_EQ(c().beamsForLife(), beams) << life;
    }
    c().setLife(DaddyRockMachine::LIFE);
    pastTheShow();
    // Longer than the 4 s a gun takes, which shows that driving time before the first repair does
    // not bring one.
    runFor(6);
    EXPECT_EQ(c().laserGun(), nullptr) << "no gun before the first breakdown";
    breakWheels(3);
    ASSERT_GT(runUntil([&] { return c().phase() == Phase::Driving; }), 0);
    EXPECT_EQ(c().laserGun(), nullptr);
    const int mounted = runUntil([&] { return c().laserGun() != nullptr; });
    EXPECT_NEAR(mounted * DT, 4, 2 * DT);
    auto* gun = c().laserGun();
    EXPECT_EQ(c().daddy()->view(), game::DaddyHimself::View::Replace);
    ASSERT_EQ(gun->laserBeams().size(), 1u);
    EXPECT_EQ(gun->laserBeams()[0]->currentState(), game::PowerLaserBeam::STATE_CHARGING);
    EXPECT_EQ(gun->group(), DaddyRockMachine::GROUP);
    EXPECT_EQ(gun->laserBeams()[0]->group(), DaddyRockMachine::GROUP);
    // Read right after mounting. After 1.5 s at 70 degrees a second the beam has turned by 105,
    // with two frames of turning as tolerance.
    const double angle = gun->laserBeams()[0]->rotation();
    runFor(1.5);
    EXPECT_EQ(gun->laserBeams()[0]->currentState(), game::PowerLaserBeam::STATE_FIRING);
    EXPECT_NEAR(gun->laserBeams()[0]->rotation(), angle - 70 * 1.5, 70 * 2 * DT)
        << "turning towards smaller angles";
    EXPECT_NEAR(gun->laserBeams()[0]->x(), gun->x(), 1e-9);
    EXPECT_EQ(gun->internalRotation(), 0) << "upright whatever the tilt";

    // A gun mounted keeps its count; a lost gun reads as an empty slot and is replaced 4 s of driving later.
    c().setLife(60);
    run(5);
    EXPECT_EQ(c().laserGun()->laserBeams().size(), 1u);
    auto beams = gun->laserBeams();
    // Handles for the beams, because the plain pointers must not be followed once the gun is gone.
    std::vector<eng::Ref<game::PowerLaserBeam>> beamRefs;
    for (auto* b : beams)
        beamRefs.emplace_back(std::static_pointer_cast<game::PowerLaserBeam>(b->ref().lock()));
    // One point destroys the gun. Its pointer may not be used after the frames that follow; the
    // slot is read from the cart again.
    gun->hit(1);
    run(2);
    EXPECT_EQ(c().laserGun(), nullptr);
    for (const auto& b : beamRefs) EXPECT_FALSE(b.get()) << "the beams went with the gun";
    const int replaced = runUntil([&] { return c().laserGun() != nullptr; });
    EXPECT_NEAR(replaced * DT, 4, 3 * DT);
    EXPECT_EQ(c().laserGun()->laserBeams().size(), 2u);
    const auto& two = c().laserGun()->laserBeams();
    // The 720 keeps the difference positive, as fmod takes the sign of its first argument: -180
    // becomes 540 and then 180, not -180.
    EXPECT_NEAR(std::fmod(two[1]->rotation() - two[0]->rotation() + 720, 360), 180, 1e-6) << "spread evenly";
}

// Nine seconds in four phases: 1 s of shock, 3 s of lights, 1 s of pause and 4 s of explosions.
// The field is cleared once at the start, and the cart and its puppet go together at the end.
TEST_F(RockMachine, TheDeathShowShakesShinesPausesExplodesAndOnlyThenRemovesTheCart) {
    int clears = 0;
    state->globalSignals()->everyoneShouldDieSignal.add([&clears] { ++clears; });
    pastTheShow();
    // The wheels are broken first because the hit has to land on the cart itself, which has a body
    // only while broken; this also brings out the pizzas that the clearing should remove.
    breakWheels(3);
    // Handles, since the cart can no longer be asked for its pieces once they or the cart itself
    // are gone.
    auto daddy =
        eng::Ref<game::DaddyHimself>(std::static_pointer_cast<game::DaddyHimself>(c().daddy()->ref().lock()));
    auto wheel = eng::Ref<game::Thing>(c().wheels()[0]->ref());
    ASSERT_FALSE(live<game::RobotoPizza>().empty());
    c().hit(90);
    run(1);
    ASSERT_TRUE(c().isDead());
    EXPECT_EQ(c().phase(), Phase::Dying);
    EXPECT_EQ(clears, 1);
    EXPECT_FALSE(state->playClockRunning());
    EXPECT_EQ(daddy.get()->chatBox()->currentLine(), "OUCH!!");
    EXPECT_EQ(daddy.get()->view(), game::DaddyHimself::View::RockDying);
    EXPECT_FALSE(c().isActive());
    run(1);
    EXPECT_TRUE(live<game::RobotoPizza>().empty()) << "every other piece died";
    EXPECT_FALSE(wheel.get());
    EXPECT_TRUE(daddy.get()) << "the puppet ignores the clearing";
    EXPECT_EQ(state->scoreBuffer(), 0) << "without reward";

    std::map<DeathPhase, int> framesIn;
    int pillars = 0, maxPerFrame = 0, firstExplosionFrame = -1, secondExplosionFrame = -1, frame = 0;
    const int pillarsBefore = static_cast<int>(madeOf("VFXPillarOfLight").size());
    // The bound of 2000 frames is about 31 s, more than three times the show, and stops a cart
    // that would not go.
    while (cart.get() && frame < 2000) {
        const int before = c().deathExplosions();
        // Read before the frame, so that each frame counts for the phase in which it began. The
        // explosions are compared the same way, which gives the number made in that one frame.
        const DeathPhase phase = c().deathPhase();
        // About 1.6 s in, during the lights; had it restarted the show, the phase lengths and the
        // pillar count below would be off.
        if (frame == 100) c().die(true);  // a second death does nothing
        run(1);
        ++frame;
        ++framesIn[phase];
        // The cart may have been removed in this very frame, and it must not be asked for its
        // explosions then.
        if (!cart.get()) break;
        const int now = c().deathExplosions() - before;
        maxPerFrame = std::max(maxPerFrame, now);
        if (now && firstExplosionFrame < 0)
            firstExplosionFrame = frame;
        else if (now && secondExplosionFrame < 0)
            secondExplosionFrame = frame;
    }
    pillars = static_cast<int>(madeOf("VFXPillarOfLight").size()) - pillarsBefore;
    EXPECT_EQ(clears, 1);
    // One frame shorter, as the frame run before the loop already belonged to the shock.
    EXPECT_NEAR(framesIn[DeathPhase::Shock] * DT, 1 - DT, 2 * DT);
    EXPECT_NEAR(framesIn[DeathPhase::Lights] * DT, 3, 2 * DT);
    EXPECT_NEAR(framesIn[DeathPhase::Pause] * DT, 1, 2 * DT);
    EXPECT_NEAR(framesIn[DeathPhase::Explosions] * DT, 4, 2 * DT);
    // They come at 0, 0.3, 0.6 and so on up to 2.7 s, which makes ten.
    EXPECT_EQ(pillars, 10) << "one every 0.3 s of the 3 s, the first at once";
    EXPECT_EQ(maxPerFrame, 1) << "never more than one explosion a frame";
    EXPECT_NEAR((secondExplosionFrame - firstExplosionFrame) * DT, 0.4, 1.5 * DT);
    EXPECT_FALSE(cart.get()) << "removed at the end of the show";
    EXPECT_FALSE(daddy.get()) << "the puppet goes with it";
    EXPECT_EQ(state->scoreBuffer(), 0) << "the boss adds no points";
    ASSERT_FALSE(shown.flashes.empty());
    EXPECT_EQ(shown.flashes.back().color, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(shown.flashes.back().seconds, 0.8);
}

}  // namespace

namespace {

// In its own level: the boss entry makes the cart at 1 s, its removal at the end of the death show ends the
// burst and wins the level.
class RockMachineLevel : public bosstest::BossFixture {
  protected:
    void SetUp() override {
        BossFixture::SetUp();
        auto entry = std::make_shared<game::LevelEntry>("RockMachine", "BossRockMachine",
                                                        "img_menu_icon_test", -2, nullptr, 1, 3);
        // Replaces the fixture's state with one that plays the machine's real level, so the
        // level's own entry makes the cart and its end is followed through to the win.
        state = std::make_shared<game::FingerState>(entry, 3, eng::ClassRef{}, eng::ClassRef{}, 0, 0);
        engine.setState(state);
        run(1);
    }
};

// The cart is the burst's single minion and the level's boss. Its death alone does not end the
// burst: the level waits until the show has removed it, about 9 s later, and then goes to win
// mode.
TEST_F(RockMachineLevel, TheCartsRemovalEndsTheBurstAndWinsWithoutPoints) {
    ASSERT_FALSE(state->level()->assignedBoss());
    const int made = runUntil([&] { return state->level()->assignedBoss() != nullptr; });
    EXPECT_NEAR(made * DT, 1, 2 * DT);
    // A plain pointer, to be used only until the cart's removal; after that the level itself is
    // asked.
    auto* cart = dynamic_cast<DaddyRockMachine*>(state->level()->assignedBoss());
    ASSERT_TRUE(cart);
    EXPECT_NEAR(cart->x(), 80, 1);
    EXPECT_EQ(state->level()->minionsLeft(), 1);
    ASSERT_TRUE(state->finger()->holdWeapon());
    EXPECT_EQ(state->finger()->holdWeapon()->weaponLevel(), 3);
    // Time for the boss show to pass and the cart to drive before its wheels are broken.
    runFor(6);
    for (auto* wheel : cart->wheels()) wheel->hit(5);
    ASSERT_GT(runUntil([&] { return cart->phase() == Phase::Broken; }), 0);
    cart->hit(90);
    ASSERT_GT(runUntil([&] { return cart->isDead(); }), 0);
    const int removed = runUntil([&] { return !state->level()->assignedBoss(); });
    EXPECT_NEAR(removed * DT, 9, 3 * DT) << "shock, lights, pause and explosions";
    run(2);
    EXPECT_EQ(state->level()->burstsEnded(), 1);
    EXPECT_EQ(state->mode(), game::FingerState::Mode::Win);
    // Points could still be paid after the win, so the score is read only after another 4 s.
    runFor(4);
    EXPECT_EQ(state->scoreLevel(), 0) << "neither the cart nor its puppet pays";
}

}  // namespace
