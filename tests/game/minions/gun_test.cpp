// Enemy guns: how the general gun turns in each movement mode and when it fires, where its muzzle is, and the
// pizza robots' nose guns that fire straight at a target and the one that blows up down the view.
#include "game/enemies/pieces/weapons/Gun.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/enemies/pieces/weapons/OffsetAssistant.hpp"
#include "game/enemies/pieces/weapons/RobotoPizzaExplodableGun.hpp"
#include "game/enemies/pieces/weapons/RobotoPizzaGun.hpp"
#include "game/factories/Factories.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"
#include "tests/game/minions/MinionWorld.hpp"

namespace {

using game::Gun;
using game::Thing;
using miniontest::MinionWorld;

// One simulated frame in seconds, taken from the test world so that waits counted in frames agree
// with what tick() advances.
constexpr double DT = MinionWorld::DT;
// The turn of a single frame. Expected rotations are written as plus or minus this amount, so the
// tables still hold if the gun's speed is tuned.
constexpr double TURN = Gun::ROTATION_SPEED * DT;
/// Frames until a wait of 4/3 s is over: 85 frames are 1.328 s, 86 are 1.344 s.
constexpr int FIRST_SHOT_FRAME = 86;

// Counts draws from the pool, so a shot that has already gone still counts. The tests compare it
// with absolute numbers, which works only because the count starts from zero with each new
// MinionWorld: a row expecting 0 follows a row that fired 3.
std::size_t shotsFired() {
    return game::Factories::smallPlasmaShotFactory->objectPool()->numDraws();
}

// Gives null when no shot is live, so a caller that can't be sure of one must check before reading
// it. The back of the list is taken as the newest.
std::shared_ptr<game::ProjectileSmallPlasmaShot> lastShot(const MinionWorld& world) {
    auto shots = world.live<game::ProjectileSmallPlasmaShot>();
    return shots.empty() ? nullptr : shots.back();
}

// Nothing hands the gun to a world, yet world.tick() updates it, so a MinionWorld must exist
// before this is called. Movement comes before shooting, and as both are plain unsigned a swapped
// pair still compiles.
std::shared_ptr<Gun> gunAt(double x, double y, double rotation, unsigned movement, unsigned shooting) {
    auto gun = Thing::create<Gun>();
    gun->setPosition(x, y);
    gun->setRotation(rotation);
    gun->setMovementMode(movement);
    gun->setShootingMode(shooting);
    return gun;
}

// Each row runs one frame and checks the sign and size of the turn. Rotation 90 points left and
// -90 right, so from 300 a target on the left differs by 90 - 300 = -210, which wraps to +150, and
// the rotation grows. Keeping -300 from 350 differs by -650; a single correction of 360 leaves
// -290, so it falls although +70 would be shorter.
TEST(GunMovement, EachModeTurnsTowardItsAimOnceAFrame) {
    enum class Target { FingerIn, FingerOut, None };
    struct Row {
        const char* what;
        unsigned mode;
        double baseOfRotation, rotation, keep;
        Target target;
        double targetX, targetY;  // the avatar's place
        double turned;            // rotation after the frame minus before
        bool onTarget;
    };
    // The gun stands at (80, 120); at rotation 0 it points down, so a target below is straight ahead.
    const std::vector<Row> table = {
        {"seek: on target below does not turn", Gun::MOVEMENT_SEEK_TARGET, 0, 0, 0, Target::FingerIn, 80, 160,
         0, true},
        {"seek: 5 off turns back and counts as on target", Gun::MOVEMENT_SEEK_TARGET, 0, 5, 0,
         Target::FingerIn, 80, 160, -TURN, true},
        {"seek: 10 off is off target", Gun::MOVEMENT_SEEK_TARGET, 0, 10, 0, Target::FingerIn, 80, 160, -TURN,
         false},
        {"seek: 300 against a target to its left grows", Gun::MOVEMENT_SEEK_TARGET, 0, 300, 0,
         Target::FingerIn, 40, 120, TURN, false},
        {"seek: a target to its right from 0 falls", Gun::MOVEMENT_SEEK_TARGET, 0, 0, 0, Target::FingerIn,
         120, 120, -TURN, false},
        {"seek: the avatar out and no townsperson: still", Gun::MOVEMENT_SEEK_TARGET, 0, 30, 0,
         Target::FingerOut, 80, 160, 0, false},
        {"world: 8 inside the band of 10 stays", Gun::MOVEMENT_KEEP_WORLD_ROTATION, 0, 8, 0, Target::FingerIn,
         80, 160, 0, true},
        {"world: 12 turns back", Gun::MOVEMENT_KEEP_WORLD_ROTATION, 0, 12, 0, Target::FingerIn, 80, 160,
         -TURN, false},
        {"world: -12 turns back", Gun::MOVEMENT_KEEP_WORLD_ROTATION, 0, -12, 0, Target::FingerIn, 80, 160,
         TURN, false},
        {"world: 370 to keep is 10", Gun::MOVEMENT_KEEP_WORLD_ROTATION, 0, 15, 370, Target::FingerIn, 80, 160,
         0, true},
        {"world: the difference is corrected once, the long way round", Gun::MOVEMENT_KEEP_WORLD_ROTATION, 0,
         350, -300, Target::FingerIn, 80, 160, -TURN, false},
        {"world: in the band without the avatar is not on target", Gun::MOVEMENT_KEEP_WORLD_ROTATION, 0, 0, 0,
         Target::FingerOut, 80, 160, 0, false},
        {"internal: measured from the base, -25 grows", Gun::MOVEMENT_KEEP_INTERNAL_ROTATION, 30, 5, 0,
         Target::FingerIn, 80, 160, TURN, false},
        {"internal: 35 on a base of 30 stays", Gun::MOVEMENT_KEEP_INTERNAL_ROTATION, 30, 35, 0,
         Target::FingerIn, 80, 160, 0, true},
        {"rotate left", Gun::MOVEMENT_ROTATE_LEFT, 0, 0, 0, Target::FingerIn, 80, 160, -TURN, false},
        {"rotate right", Gun::MOVEMENT_ROTATE_RIGHT, 0, 0, 0, Target::FingerIn, 80, 160, TURN, false},
    };
    // Every row gets its own world, so no avatar, target or gun of an earlier row can be sought.
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        MinionWorld world;
        // fingerAt puts the avatar into the world, while placeFinger only gives it a place and
        // leaves it out. Target::None would do neither.
        if (row.target == Target::FingerIn) world.fingerAt(row.targetX, row.targetY);
        if (row.target == Target::FingerOut) world.placeFinger(row.targetX, row.targetY);
        auto gun = gunAt(80, 120, 0, row.mode, Gun::SHOOT_DISABLED);
        // Set before the rotation, so that the row's own angle is the last one written before the
        // frame.
        gun->setBaseOfRotation(row.baseOfRotation);
        gun->setRotation(row.rotation);
        gun->setRotationToKeep(row.keep);
        // Read back from the gun rather than taken from the row, so the difference below holds
        // only what the tick changed.
        const double before = gun->rotation();
        world.tick();
        // The tolerance is for rounding: adding a small turn to 300 and subtracting 300 again need
        // not give exactly TURN.
        EXPECT_NEAR(gun->rotation() - before, row.turned, 1e-9);
        EXPECT_EQ(gun->aimIsOnTarget(), row.onTarget);
    }
}

// The remainder takes the sign of the angle set, as std::fmod does: -400 leaves -40, not 320. That
// sign reaches the turning code, where -300 and 60 can lead to opposite turns.
TEST(GunMovement, TheKeptAngleIsStoredModuloAFullTurnWithItsSign) {
    MinionWorld world;
    auto gun = Thing::create<Gun>();
    for (auto [set, read] :
         std::vector<std::pair<double, double>>{{370, 10}, {-30, -30}, {-400, -40}, {720, 0}}) {
        // The same gun takes all four angles, so each one must replace the last and not add to it.
        gun->setRotationToKeep(set);
        EXPECT_DOUBLE_EQ(gun->rotationToKeep(), read) << set;
    }
}

// Follows one gun through three states: nobody in view, a townsperson in view, then the avatar in
// the world. The steps build on each other, so their order and the number of ticks between them
// matter.
TEST(GunMovement, ASeekingGunWithTheAvatarOutTakesATownspersonInView) {
    MinionWorld world;
    world.placeFinger(80, 200);
    auto gun = gunAt(80, 120, 0, Gun::MOVEMENT_SEEK_TARGET, Gun::SHOOT_DISABLED);
    // The view is 240 px high, so 400 is well outside it although the townsperson stands straight
    // ahead of the gun.
    auto away = Thing::create<miniontest::Bystander>(80, 400);
    world.tick();
    EXPECT_EQ(gun->seekTarget(), nullptr) << "the only townsperson is beyond the view";

    // Level with the gun and 40 px to its right, an aim of -90, so the first turn toward it must
    // be negative.
    away->setPosition(120, 120);
    world.tick();
    EXPECT_EQ(gun->seekTarget(), away.get());
    EXPECT_DOUBLE_EQ(gun->rotation(), 0) << "no turn in the frame it chose";
    world.tick();
    EXPECT_DOUBLE_EQ(gun->rotation(), -TURN) << "then toward it, on its right";

    // The townsperson is still alive and in view here, so the change of target comes from
    // precedence and not from losing the old one.
    world.avatar->enterScreen();
    world.tick();
    EXPECT_EQ(gun->seekTarget(), world.avatar.get()) << "the avatar in the world comes first";
}

// Runs each gun for a set number of frames and compares the total of shots. 300 frames are about
// 4.69 s, room for three waits of 86 frames, so a row expecting 0 there can't pass merely by
// stopping early. The margin includes its edge: 20 px outside fires, 21 px does not.
TEST(GunShooting, ModesRateAndTheMarginAroundTheView) {
    struct Row {
        const char* what;
        unsigned movement, shooting;
        double x, y;  // of the gun; the view is 160 x 240 from (0, 0)
        int frames;
        std::size_t shots;
    };
    const std::vector<Row> table = {
        {"constant: not before 4/3 s", Gun::MOVEMENT_ROTATE_LEFT, Gun::SHOOT_CONSTANT, 80, 120,
         FIRST_SHOT_FRAME - 1, 0},
        {"constant: at 4/3 s", Gun::MOVEMENT_ROTATE_LEFT, Gun::SHOOT_CONSTANT, 80, 120, FIRST_SHOT_FRAME, 1},
        {"constant: every 4/3 s", Gun::MOVEMENT_ROTATE_LEFT, Gun::SHOOT_CONSTANT, 80, 120,
         3 * FIRST_SHOT_FRAME, 3},
        {"on target: aimed at the avatar", Gun::MOVEMENT_SEEK_TARGET, Gun::SHOOT_ON_TARGET, 80, 120,
         FIRST_SHOT_FRAME, 1},
        {"on target: turning away never fires", Gun::MOVEMENT_ROTATE_RIGHT, Gun::SHOOT_ON_TARGET, 80, 120,
         300, 0},
        {"disabled", Gun::MOVEMENT_SEEK_TARGET, Gun::SHOOT_DISABLED, 80, 120, 300, 0},
        {"20 px left of the view still fires", Gun::MOVEMENT_ROTATE_LEFT, Gun::SHOOT_CONSTANT, -20, 120,
         FIRST_SHOT_FRAME, 1},
        {"20 px below the view still fires", Gun::MOVEMENT_ROTATE_LEFT, Gun::SHOOT_CONSTANT, 80, 260,
         FIRST_SHOT_FRAME, 1},
        {"21 px above the view never fires", Gun::MOVEMENT_ROTATE_LEFT, Gun::SHOOT_CONSTANT, 80, -21, 300, 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        MinionWorld world;
        // Straight below a gun at (80, 120), so a seeking gun at rotation 0 is on target from the
        // start and its row measures the wait alone.
        world.fingerAt(80, 200);
        auto gun = gunAt(row.x, row.y, 0, row.movement, row.shooting);
        // Some rows stand outside the view for the whole run. The wider distance keeps the gun
        // from being removed there, so a missing shot means that it held its fire.
        gun->setOutOfScreenDestructionDistance(100);
        world.tickFor(row.frames);
        EXPECT_EQ(shotsFired(), row.shots);
    }
}

// The wait and the margin are separate conditions: outside, time goes on adding up without a shot.
// After 300 frames it stands at about 4.69 s, enough for three waits, yet coming inside yields one
// shot and not a burst.
TEST(GunShooting, AGunOutsideTheMarginFiresOnItsFirstUpdateInside) {
    MinionWorld world;
    world.fingerAt(80, 200);
    auto gun = gunAt(80, -40, 0, Gun::MOVEMENT_ROTATE_LEFT, Gun::SHOOT_CONSTANT);
    gun->setOutOfScreenDestructionDistance(100);
    world.tickFor(300);
    EXPECT_EQ(shotsFired(), 0u);
    EXPECT_GT(gun->timeSinceLastShot(), 4.0) << "the wait kept growing";
    // Exactly on the edge of the 20 px margin, which counts as inside.
    gun->setY(-20);
    world.tick();
    EXPECT_EQ(shotsFired(), 1u);
}

// The avatar's place lies straight below the gun, where a real target would be on aim at once.
// With the avatar out of the world that place must neither turn the gun nor release a shot.
TEST(GunShooting, ASeekingGunWithNoOneToAimAtNeverFires) {
    MinionWorld world;
    world.placeFinger(80, 200);
    auto gun = gunAt(80, 120, 0, Gun::MOVEMENT_SEEK_TARGET, Gun::SHOOT_ON_TARGET);
    world.tickFor(300);
    EXPECT_EQ(shotsFired(), 0u);
    EXPECT_DOUBLE_EQ(gun->rotation(), 0);
}

// Turning (x, y) by 90 degrees gives (-y, x): the offset x = 4, y = 12 becomes (-12, 4), which
// from (80, 120) is (68, 124). That last row is the one that would expose the two offsets being
// exchanged.
TEST(GunShooting, ShotsLeaveTheMuzzleInTheGunsDirection) {
    struct Row {
        double rotation, yOffset, xOffset;
        double shotX, shotY;
    };
    // The muzzle is (x, y) offset from the gun at rotation 0, turned with it; a shot flies in the rotation.
    const std::vector<Row> table = {
        {0, 12, 0, 80, 132},   {90, 12, 0, 68, 120}, {180, 12, 0, 80, 108},
        {-90, 12, 0, 92, 120}, {90, 12, 4, 68, 124},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.rotation);
        MinionWorld world;
        // The constructor takes the y offset before the x offset.
        auto gun = Thing::create<Gun>(std::string{}, std::string{}, row.yOffset, row.xOffset);
        gun->setPosition(80, 120);
        gun->setRotation(row.rotation);
        // Called directly and with no tick after it, so neither the wait nor the modes play a
        // part, and the shot is read before it has flown.
        gun->shoot();
        auto shot = lastShot(world);
        ASSERT_TRUE(shot);
        EXPECT_NEAR(shot->x(), row.shotX, 1e-9);
        EXPECT_NEAR(shot->y(), row.shotY, 1e-9);
        EXPECT_NEAR(shot->direction, row.rotation, 1e-9);
    }
}

TEST(GunOffsetAssistant, PutsAThingOnTheTurnedOffset) {
    MinionWorld world;
    auto gun = Thing::create<Gun>();
    gun->setPosition(50, 50);
    gun->setRotation(90);
    // Here x comes before y, the reverse of the Gun constructor. The offset (0, 10) turned by 90
    // is (-10, 0), hence (40, 50), and the extra 30 adds to the gun's 90 for a rotation of 120.
    game::OffsetAssistant muzzle(*gun, 0, 10, 30);
    auto marker = Thing::create<miniontest::Bystander>(0, 0);
    muzzle.update(marker.get());
    EXPECT_NEAR(marker->x(), 40, 1e-9);
    EXPECT_NEAR(marker->y(), 50, 1e-9);
    EXPECT_NEAR(marker->rotation(), 120, 1e-9);
}

TEST(PizzaGun, FiresStraightAtItsTargetEveryFourThirdsOfASecond) {
    MinionWorld world;
    // Leaves the avatar out of the world, so that the townsperson is the one chosen.
    world.placeFinger(80, 230);
    // A townsperson, whom the shots do not hurt, so that the target stays.
    auto dude = Thing::create<miniontest::Bystander>(120, 160);
    auto gun = Thing::create<game::RobotoPizzaGun>();
    gun->setPosition(80, 120);
    world.tickFor(FIRST_SHOT_FRAME - 1);
    EXPECT_EQ(shotsFired(), 0u);
    world.tick();
    ASSERT_EQ(shotsFired(), 1u);
    // From the gun to (120, 160): 45 degrees down to the right, which is the powers' -45.
    EXPECT_NEAR(lastShot(world)->direction, -45, 1e-9);
    // Two further waits of 86 frames, 258 in all, bring the total to three.
    world.tickFor(2 * FIRST_SHOT_FRAME);
    EXPECT_EQ(shotsFired(), 3u);
    EXPECT_EQ(gun->pointsForKill(), 0);

    // The townsperson it has been firing at is still alive, so this shows the avatar displacing a
    // target already held.
    world.avatar->enterScreen();
    world.tick();
    EXPECT_EQ(gun->seekTarget(), world.avatar.get()) << "the avatar in the world comes first";
}

// Unlike the general gun outside its margin, this gun does not save up a wait that ends with
// nobody to shoot: the time goes back to zero. A target that appears later therefore faces a full
// wait.
TEST(PizzaGun, WithNoTargetItRestartsItsWaitAndKeepsATownspersonItChose) {
    MinionWorld world;
    world.placeFinger(80, 200);
    auto gun = Thing::create<game::RobotoPizzaGun>();
    gun->setPosition(80, 120);
    world.tickFor(FIRST_SHOT_FRAME);
    EXPECT_EQ(shotsFired(), 0u);
    EXPECT_LT(gun->timeSinceLastShot(), DT) << "the wait starts again without a shot";

    auto dude = Thing::create<miniontest::Bystander>(40, 120);
    world.tick();
    EXPECT_EQ(gun->seekTarget(), dude.get());
    // Far below the view. Being in view matters for choosing a townsperson, not for keeping one.
    dude->setPosition(40, 600);
    world.tickFor(FIRST_SHOT_FRAME);
    EXPECT_EQ(gun->seekTarget(), dude.get()) << "kept off the view while it lives";
    EXPECT_EQ(shotsFired(), 1u);
    // The angle is that of the line from the target to the gun, plus 90: atan2(-480, 40) is about
    // -85.24, giving about 4.76, almost straight down and slightly to the left.
    EXPECT_NEAR(lastShot(world)->direction, std::atan2(120 - 600.0, 40.0) * 180 / std::numbers::pi + 90,
                1e-9);

    // The test still holds the object, so the gun must drop it because it is dead and not because
    // it has vanished.
    dude->die(false);
    world.tick();
    EXPECT_EQ(gun->seekTarget(), nullptr) << "a dead townsperson is no target";
}

// The comparison is strict: a gun at 100 stays and one at 100.5 blows up. It happens within one
// frame, with one explosion and no entry in the scores.
TEST(PizzaGun, TheExplodableOneBlowsUpBelowTheLineWithoutPoints) {
    struct Row {
        double y;
        bool blows;
    };
    for (const auto& row : std::vector<Row>{{100, false}, {100.5, true}, {200, true}, {20, false}}) {
        SCOPED_TRACE(row.y);
        MinionWorld world;
        // Taken before the gun exists, so that only this row's explosion is in the difference.
        const auto explosions = game::Factories::vfxExplosionFactory->objectPool()->numDraws();
        auto gun = Thing::create<game::RobotoPizzaExplodableGun>();
        gun->setPosition(80, row.y);
        world.tick();
        EXPECT_EQ(gun->killed(), row.blows);
        EXPECT_EQ(game::Factories::vfxExplosionFactory->objectPool()->numDraws() - explosions,
                  row.blows ? 1u : 0u);
        EXPECT_TRUE(world.scores.empty());
    }
}

}  // namespace
