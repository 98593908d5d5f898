// How shots move: straight in screen space, along a path, lobbed, circling and zig-zagging.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/Shadow.hpp"
#include "game/adornments/Adornment.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/factories/Factories.hpp"
#include "game/powers/Power1SquareExplosion.hpp"
#include "game/powers/PowerProjectile.hpp"
#include "game/powers/PowerProjectileFunctionFollower.hpp"
#include "game/powers/PowerThunderRat.hpp"
#include "game/powers/projectiles/ProjectileCircularParty.hpp"
#include "game/powers/projectiles/ProjectileGreenLeaf.hpp"
#include "game/powers/projectiles/ProjectileGrenade.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"
#include "tests/game/fight/FightWorld.hpp"

namespace {

using fighttest::at;
using fighttest::FightWorld;
using game::Thing;

// Moves projectiles through simulated time and compares their screen positions, rotation and end
// with values worked out beforehand. x and y are world coordinates, while screenX, screenY, fixedX
// and fixedY are relative to the camera, so a shot with the right screen path has to be carried
// along when the camera moves. Pooled shots take their start from a PoolObjectParams record, the
// others from constructor arguments, and some fields are set after creation but before the first
// tick. SECOND turns durations into update counts, so 64 px/s is 1 px an update.
constexpr int SECOND = 64;  // frames of the fixtures' dt

// A direction d gives the step (-sin d, cos d) with y growing downward: 0 is down, 90 left, 180 up
// and 270 right. For 45 at 50 px/s both parts measure 50 * 0.7071, about 35.36.
TEST(StraightShots, DirectionsFollowThePowersConventionWhileTheCameraMoves) {
    struct Row {
        double direction;
        double dx, dy;  // screen pixels in one second
    };
    const std::vector<Row> table = {
        {0, 0, 50}, {90, -50, 0}, {180, 0, -50}, {270, 50, 0}, {45, -35.355339, 35.355339}};
    FightWorld world;
    // The pools come with the world, so the reference is taken after the world is built. One world
    // serves the whole table, which lets the pool's counts add up over the rows.
    auto& pool = *game::Factories::smallPlasmaShotFactory;
    for (const auto& row : table) {
        SCOPED_TRACE("direction " + std::to_string(row.direction));
        game::PoolObjectParams record;
        // The camera keeps drifting from row to row, so the start is set relative to it, at screen
        // point (80, 120).
        record.x = world.camera.x + 80;
        record.y = world.camera.y + 120;
        record.direction = row.direction;
        auto shot = pool.getAs<game::ProjectileSmallPlasmaShot>(record);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->speed, 50) << "at every draw";
        for (int i = 0; i < SECOND; ++i) {
            // Over 64 updates the camera goes 32 px right and 48 px up, and the shot's world
            // position has to follow.
            world.camera.x += 0.5;
            world.camera.y -= 0.75;
            world.tick();
        }
        EXPECT_NEAR(shot->screenX(), 80 + row.dx, 1e-6);
        EXPECT_NEAR(shot->screenY(), 120 + row.dy, 1e-6);
        EXPECT_NEAR(shot->x(), world.camera.x + 80 + row.dx, 1e-6) << "the camera carries it";
        // The kill and the extra update let the shot return to its pool before the next row draws,
        // which is what keeps numCreated at 1.
        shot->kill();
        world.tick();
    }
    EXPECT_EQ(pool.objectPool()->numDraws(), table.size());
    EXPECT_EQ(pool.objectPool()->numCreated(), 1u) << "one shot, drawn again each time";
}

TEST(StraightShots, ALifeSpanEndsTheShotAtTheUpdateThatReachesIt) {
    struct Row {
        double lifeSpan;
        int diesAt;  // -1: never (within 200 frames)
    };
    // A life span of 0 means no limit, not death at the first update.
    for (const auto& row : std::vector<Row>{{0.25, 16}, {1, 64}, {0, -1}}) {
        SCOPED_TRACE("life span " + std::to_string(row.lifeSpan));
        FightWorld world;
        auto shot = Thing::create<game::PowerProjectile>(80, 20);
        shot->lifeSpan = row.lifeSpan;
        // The direction stays at its default, which heads down, so a life span of 0.25 ends at
        // update 16 with y = 36. The shot without a limit stands still, so its position cannot end
        // it within the 200 updates.
        shot->speed = row.lifeSpan > 0 ? 64 : 0;  // a pixel a frame
        const int frame = world.tickUntil([&] { return shot->killed(); }, 200);
        // tickUntil returns -1 when its limit passes without the condition coming true, which is
        // what the endless row expects.
        EXPECT_EQ(frame, row.diesAt);
        if (frame > 0) {
            EXPECT_DOUBLE_EQ(shot->fixedY, 20 + frame) << "it still moves in its last update";
        }
    }
}

/// A path of (5, 10) px a second.
class SlantedFollower final : public game::PowerProjectileFunctionFollower {
  public:
    SlantedFollower(Key key, double direction)
        : PowerProjectileFunctionFollower(key, {.direction = direction}) {}

  protected:
    // Writes the unturned path's offset from its zero point into result; the first argument is not
    // needed. Turning by the direction is left to the base class. The sideways part matters: on a
    // path straight down, a flip of y and a half turn would look the same, while here only the
    // half turn gives (-5, -10).
    void followedFunction(double, double time, game::Vector2D& result) override {
        result.x = 5 * time;
        result.y = 10 * time;
    }
};

TEST(PathFollowers, TheDirectionTurnsThePathAndTheViewFollowsTheSteps) {
    struct Row {
        double direction;
        bool slanted;
        double dx, dy;  // screen pixels in one second
        double rotation;
    };
    // The rotation is the angle of movement plus 90: down is 90 + 90 = 180, left 180 + 90 = 270.
    // The slanted path turned by 180 moves at about -116.57 degrees, so its view shows -26.57; the
    // value is not wrapped into 0 to 360.
    const std::vector<Row> table = {
        {0, false, 0, 10, 180},    // the base path runs straight down
        {180, false, 0, -10, 0},   // mirrored: up, and up shows rotation 0
        {90, false, -10, 0, 270},  // turned to the left, and the view with it
        {180, true, -5, -10, std::atan2(-10.0, -5.0) * 180 / std::numbers::pi + 90},
    };
    for (const auto& row : table) {
        SCOPED_TRACE("direction " + std::to_string(row.direction));
        FightWorld world;
        std::shared_ptr<game::PowerProjectileFunctionFollower> f;
        if (row.slanted)
            f = Thing::create<SlantedFollower>(row.direction);
        else
            f = Thing::create<game::PowerProjectileFunctionFollower>(
                game::PowerProjectileFunctionFollower::Settings{.direction = row.direction});
        f->rotationFollowsMovement = true;
        // The zero point is a screen point, so placing the camera at y 300 leaves the expected
        // screen values unchanged.
        f->functionZeroX = 80;
        f->functionZeroY = 120;
        world.camera = {0, 300};
        world.tickFor(SECOND);
        EXPECT_NEAR(f->screenX(), 80 + row.dx, 1e-9);
        EXPECT_NEAR(f->screenY(), 120 + row.dy, 1e-9);
        EXPECT_NEAR(f->rotation(), row.rotation, 1e-9);
        EXPECT_DOUBLE_EQ(f->currentTime(), 1);
    }
}

TEST(Grenade, ThrownAHundredPixelsItLandsAfterTwoSecondsAndBursts) {
    FightWorld world;
    auto grenade = Thing::create<game::ProjectileGrenade>(
        game::ProjectileGrenade::Settings{.x = 80, .y = 60, .targetX = 80, .targetY = 160});
    EXPECT_EQ(grenade->throwDistance(), 100);
    EXPECT_FALSE(grenade->visible());
    world.tickFor(2);
    EXPECT_TRUE(grenade->visible()) << "shown from its second frame";
    // This completes the first of the two seconds: at 50 px/s the grenade has covered half of its
    // 100 px.
    world.tickFor(SECOND - 2);
    EXPECT_DOUBLE_EQ(grenade->userScaleX(), 1) << "full size at mid-throw";
    ASSERT_TRUE(grenade->shadow());
    EXPECT_DOUBLE_EQ(grenade->shadow()->objectDistFromGround(), 40);
    world.tickFor(SECOND);
    // After 128 updates exactly 100 px are covered, and the burst needs more than that. Update 129
    // brings it to about 100.8 px, hence the tolerance of 1 on the landing point.
    EXPECT_FALSE(grenade->killed()) << "100 px covered, not yet more";
    EXPECT_EQ(world.state.all<game::Power1SquareExplosion>().size(), 0u);
    world.tick();
    EXPECT_TRUE(grenade->killed());
    const auto bursts = world.state.all<game::Power1SquareExplosion>();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_NEAR(bursts[0]->x(), 80, 1e-9);
    EXPECT_NEAR(bursts[0]->y(), 160, 1);
}

TEST(Grenade, ItBurstsOnAPropOnTheWayAndInTheAvatarsHit) {
    {
        // The braces give the two cases separate worlds, and the first is gone before the second
        // is built, so their explosions are not counted together.
        FightWorld world;
        Thing::create<game::Adornment>("prop", at(80, 110));
        auto grenade = Thing::create<game::ProjectileGrenade>(
            game::ProjectileGrenade::Settings{.x = 80, .y = 60, .targetX = 80, .targetY = 160});
        world.tickUntil([&] { return grenade->killed(); }, 200);
        const auto bursts = world.state.all<game::Power1SquareExplosion>();
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_LT(bursts[0]->y(), 110) << "where it met the prop";
    }
    {
        FightWorld world;
        auto& finger = world.fingerAt(80, 100);
        auto grenade = Thing::create<game::ProjectileGrenade>(
            game::ProjectileGrenade::Settings{.x = 80, .y = 60, .targetX = 80, .targetY = 160});
        // Contact and damage come in separate updates. The contact shows in numHittingThings
        // first; within the next 5 updates the avatar loses a life, and that hit ends the grenade.
        const int touch = world.tickUntil([&] { return finger.numHittingThings() > 0; }, 200);
        ASSERT_GT(touch, 0);
        EXPECT_FALSE(grenade->killed()) << "the contact alone does not end it";
        world.tickUntil([&] { return finger.life() < 3; }, 5);
        EXPECT_TRUE(grenade->killed()) << "the avatar's hit does";
        EXPECT_EQ(world.state.all<game::Power1SquareExplosion>().size(), 1u);
    }
}

TEST(PartyShot, ItDriftsToItsCentreAndCirclesItUntilSwept) {
    // Locals are destroyed in reverse order, so a callback that ran while the world is torn down
    // would still write to a live counter.
    int destroyed = 0;  // outlives the world
    FightWorld world;
    const game::Vector2D shooter{20, 40}, centre{80, 140};
    auto shot = Thing::create<game::ProjectileCircularParty>(
        game::ProjectileCircularParty::Settings{.x = shooter.x,
                                                .y = shooter.y,
                                                .xCenter = centre.x,
                                                .yCenter = centre.y,
                                                .revolutionsPerSecond = 0.2,
                                                .radiusVariance = 2});
    shot->onDestroy = [&] { ++destroyed; };
    // The centre is about 116.6 px from the shooter, so the orbit radius is about 75.8, and
    // radiusVariance lets the distance swing by up to 2 around it.
    const double orbit = 0.65 * shooter.distance(centre);
    // The drift needs about 3 s. Before it reaches 1 the circle is still on its way to the centre,
    // so distances are checked afterwards.
    world.tickFor(3 * SECOND + 2);
    EXPECT_DOUBLE_EQ(shot->drift(), 1);
    // 17 s at 0.2 revolutions a second make 3.4 turns, so the full circle is covered more than
    // once.
    for (int i = 0; i < 17 * SECOND; ++i) {
        world.tick();
        const double r = game::Vector2D(shot->screenX(), shot->screenY()).distance(centre);
        ASSERT_NEAR(r, orbit, 2 + 1e-9) << "at frame " << i;
    }
    EXPECT_FALSE(shot->killed()) << "it never leaves by itself";
    game::Power::destroyAll();
    world.tick();
    EXPECT_EQ(destroyed, 1) << "the sweep's removal calls onDestroy once";
}

TEST(PartyShot, TheAvatarTouchingItIsHurtAndTheShotGoes) {
    int destroyed = 0;  // outlives the world
    FightWorld world;
    auto& finger = world.fingerAt(80, 140);
    // Launch point and centre coincide, so the orbit's base radius is 0.65 * 0 = 0 and the shot
    // stays near the avatar.
    auto shot = Thing::create<game::ProjectileCircularParty>(
        game::ProjectileCircularParty::Settings{.x = 80, .y = 140, .xCenter = 80, .yCenter = 140});
    shot->onDestroy = [&] { ++destroyed; };
    world.tickFor(3);
    EXPECT_EQ(finger.life(), 2);
    EXPECT_EQ(destroyed, 1);
}

TEST(ThunderRat, ItLeapsRestsAndZigZagsDownInDashes) {
    FightWorld world;
    auto rat = Thing::create<game::PowerThunderRat>(
        game::PowerThunderRat::Settings{.x = 80, .y = 20, .xDestScreen = 80, .yDestScreen = 100});
    EXPECT_EQ(rat->group(), 11);
    world.tickFor(16);  // 0.25 s of the game clock
    EXPECT_FALSE(rat->jumping());
    world.tick();
    EXPECT_DOUBLE_EQ(rat->screenX(), 80);
    EXPECT_DOUBLE_EQ(rat->screenY(), 100);
    // Counting starts one update after the landing, so the rest of 0.75 s, 48 updates, may be off
    // by up to 1.5.
    const int firstDash = world.tickUntil([&] { return rat->dashing(); });
    EXPECT_NEAR(firstDash / double(SECOND), 0.75, 1.5 / SECOND) << "the first rest";
    // The drop of 10 px is added to the shown y alone. fixedY does not contain it, so the dashes
    // below are measured with fixedX and fixedY.
    EXPECT_DOUBLE_EQ(rat->y(), world.camera.y + rat->fixedY + 10)
        << "the drop shows in the dash's first frame";
    world.tick();
    EXPECT_DOUBLE_EQ(rat->y(), world.camera.y + rat->fixedY) << "and is gone the next";
    // Its screen point, without the one-frame drop.
    double x = rat->fixedX, y = rat->fixedY;
    // A dash is a straight line, so its angle comes out the same from whatever point the measuring
    // starts. The first is measured from its second update, the later ones from their first.
    for (int side : {1, -1, 1}) {
        world.tickUntil([&] { return !rat->dashing(); });
        const double dx = rat->fixedX - x, dy = rat->fixedY - y;
        EXPECT_GT(dx * side, 0) << "the first dash goes right, then they alternate";
        // This is the angle away from straight down; the absolute value lets left and right dashes
        // share the expected 20 degrees.
        EXPECT_NEAR(std::atan2(std::abs(dx), dy) * 180 / std::numbers::pi, 20, 1e-6);
        const int rest = world.tickUntil([&] { return rat->dashing(); });
        EXPECT_LE(rest, 2) << "short rests between dashes";
        x = rat->fixedX, y = rat->fixedY;
    }
}

TEST(ThunderRat, ItHurtsAtTheAvatarsNextUpdateAlreadyWhileItLeaps) {
    FightWorld world;
    auto& finger = world.fingerAt(80, 20);
    auto rat = Thing::create<game::PowerThunderRat>(
        game::PowerThunderRat::Settings{.x = 80, .y = 20, .xDestScreen = 80, .yDestScreen = 100});
    // The rat leaps from the avatar's own position, so the contact is there from the first update,
    // and the damage does not wait for the landing.
    world.tick();
    EXPECT_TRUE(rat->jumping());
    EXPECT_EQ(finger.life(), 2);
    EXPECT_TRUE(rat->killed()) << "a stoppable shot dies in the hit it caused";
}

}  // namespace

namespace {

// At 64 px/s the leaf goes 1 px an update. The frequency is in radians a second, so pi gives a
// full swing in 2 s; an amplitude of 0 leaves a straight path.
game::PoolObjectParams leafRecord(double x, double y, double amplitude, double frequency, bool targeted) {
    game::PoolObjectParams record;
    record.x = x;
    record.y = y;
    record.direction = 180;  // up the screen, as the green weapons shoot
    record.speed = 64;
    record.xAmplitude = amplitude;
    record.sinFrequence = frequency;
    record.targeted = targeted;
    return record;
}

// The leaf goes up at its speed with a sideways swing that dies away: a damped sine, mirrored like the path.
TEST(GreenLeaf, AWavyLeafSwingsSidewaysLessAndLessAsItGoesUp) {
    FightWorld world;
    auto leaf = game::Factories::greenShotFactory->getAs<game::ProjectileGreenLeaf>(
        leafRecord(80, 220, 10, std::numbers::pi, false));
    ASSERT_TRUE(leaf);
    EXPECT_FALSE(leaf->target());
    double t = 0;
    // The sine is 1, 0, -1 and 1 at these times. At 0.5 s the swing is 10 * e^-0.05, about 9.51,
    // so x is about 70.49; at 1.5 s it is about -8.61, so x is about 88.61. A positive swing goes
    // left because direction 180 turns the path.
    for (const double at : {0.5, 1.0, 1.5, 2.5}) {
        SCOPED_TRACE(at);
        // The times differ by multiples of half a second, so the product is a whole number and the
        // cast cuts nothing off.
        world.tickFor(static_cast<int>((at - t) * SECOND));
        t = at;
        const double swing = 10 * std::sin(at * std::numbers::pi) * std::exp(-at / 10);
        EXPECT_NEAR(leaf->screenY(), 220 - 64 * at, 1e-6);
        EXPECT_NEAR(leaf->screenX(), 80 - swing, 1e-6);
    }
}

// A targeted leaf looks 50 px ahead for the nearest enemy and steers its path toward it at a quarter of its
// speed, going forward at three quarters.
TEST(GreenLeaf, AHomingLeafFindsTheNearestEnemyAheadAndBendsItsPathTowardIt) {
    FightWorld world;
    // From the look-ahead point (80, 170) this piece is about 45 px away and the other about 143.
    auto near = Thing::create<game::Piece>("near", at(120, 150));
    auto far = Thing::create<game::Piece>("far", at(20, 40));
    auto leaf =
        game::Factories::greenShotFactory->getAs<game::ProjectileGreenLeaf>(leafRecord(80, 220, 0, 0, true));
    ASSERT_TRUE(leaf);
    ASSERT_EQ(leaf->target(), near.get()) << "nearest to the point 50 px above the leaf";
    world.tick();
    // The steering points at the target from where the leaf stood.
    EXPECT_NEAR(leaf->steering().x, 40, 1e-6);
    EXPECT_NEAR(leaf->steering().y, -70, 1e-6);
    // With the tick above this makes 32 updates, half a second.
    world.tickFor(SECOND / 2 - 1);
    const double forward = 64 * 0.75 * 0.5;
    const double steered = 64 * 0.25 * 0.5;
    // 8 px of steering along (40, -70), whose length is about 80.6, add roughly 4 px to the right
    // and 7 px up to the 24 px forward. The leaf should be near (84, 189), inside the bounds of
    // 188 to 204 for y and 83.2 to 88 for x.
    EXPECT_NEAR(leaf->screenY(), 220 - forward, steered)
        << "three quarters of its speed up, and some steering";
    EXPECT_GT(leaf->screenX(), 80 + steered * 0.4) << "bent to the right, toward it";
    EXPECT_LT(leaf->screenX(), 80 + steered + 1e-6);
}

}  // namespace
