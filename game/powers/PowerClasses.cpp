/*
 * Registers a maker under a name for each kind of power, so that one can be spawned from a name
 * and a point. Most makers construct the object directly, while four of the player's shots are
 * drawn from their pools. The given point is treated as a world position, and makers whose
 * settings want screen positions convert it through onScreen(). Where a power needs more than a
 * point, the maker fills in fixed spawn values or the constants of the weapon that fires it.
 */
#include "game/powers/PowerClasses.hpp"

#include <memory>

#include "engine/framework/ClassRegistry.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Thing.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/powers/Power.hpp"
#include "game/powers/Power1SquareExplosion.hpp"
#include "game/powers/Power9SquareExplosion.hpp"
#include "game/powers/PowerLaserBeam.hpp"
#include "game/powers/PowerLaserBeamEternalImmediate.hpp"
#include "game/powers/PowerProjectile.hpp"
#include "game/powers/PowerProjectileFunctionFollower.hpp"
#include "game/powers/PowerPunch.hpp"
#include "game/powers/PowerRedExplosion.hpp"
#include "game/powers/PowerRedMissile.hpp"
#include "game/powers/PowerThunderRat.hpp"
#include "game/powers/PowerYellowTempest.hpp"
#include "game/powers/projectiles/ProjectileBlueLightBolt.hpp"
#include "game/powers/projectiles/ProjectileBlueLightWave.hpp"
#include "game/powers/projectiles/ProjectileCircularParty.hpp"
#include "game/powers/projectiles/ProjectileGreenLeaf.hpp"
#include "game/powers/projectiles/ProjectileGrenade.hpp"
#include "game/powers/projectiles/ProjectileMediumPlasmaShot.hpp"
#include "game/powers/projectiles/ProjectileRedFlame.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"
#include "game/powers/projectiles/ProjectileYellowElectricBolt.hpp"
#include "game/weapons/HoldRed.hpp"
#include "game/weapons/TapYellow.hpp"

namespace game {

namespace {

/// A draw from a pool at the point, the record filled by `fill`; null without the pool.
template <typename T, typename Fill>
std::shared_ptr<T> drawn(ProjectileFactory* pool, const Vector2D& p, Fill fill) {
    // A missing pool gives null instead of a shot, so callers that touch the result must check it
    // first.
    if (!pool) return nullptr;
    PoolObjectParams record;
    record.x = p.x;
    record.y = p.y;
    // The filler runs after the point is stored, so it adds to the record and could also override
    // the position.
    fill(record);
    return pool->getAs<T>(record);
}

// Subtracts the camera position: with the camera at (0, 200), the world point (100, 250) becomes
// (100, 50). Without a current world the camera counts as (0, 0) and the point comes back
// unchanged.
Vector2D onScreen(const Vector2D& world) {
    auto* w = GameplayWorld::current();
    const Vector2D camera = w ? w->cameraPosition() : Vector2D{};
    return {world.x - camera.x, world.y - camera.y};
}

}  // namespace

// The makers capture nothing and look up the pools and the world when they run, so registration
// can come before either exists.
void PowerClasses::registerClasses() {
    Thing::registerClass<Power>("Power");
    Thing::registerMaker<PowerProjectile>(
        "PowerProjectile", [](const Vector2D& p) { return Thing::create<PowerProjectile>(p.x, p.y); });
    Thing::registerMaker<PowerProjectileFunctionFollower>(
        "PowerProjectileFunctionFollower", [](const Vector2D& p) {
            auto follower = Thing::create<PowerProjectileFunctionFollower>(
                PowerProjectileFunctionFollower::Settings{.x = p.x, .y = p.y});
            // The follower is created at the world point, but the zero point of its function is
            // given in screen coordinates. Both describe the same spot, so the conversion has to
            // stay in step with the position above.
            const auto s = onScreen(p);
            follower->functionZeroX = s.x;
            follower->functionZeroY = s.y;
            return follower;
        });
    Thing::registerMaker<ProjectileSmallPlasmaShot>("ProjectileSmallPlasmaShot", [](const Vector2D& p) {
        return ProjectileSmallPlasmaShot::fire(p.x, p.y, 0);
    });
    Thing::registerMaker<ProjectileMediumPlasmaShot>("ProjectileMediumPlasmaShot", [](const Vector2D& p) {
        return Thing::create<ProjectileMediumPlasmaShot>(p.x, p.y);
    });
    Thing::registerMaker<ProjectileGrenade>("ProjectileGrenade", [](const Vector2D& p) {
        // The target shares the start's x and lies SPAWN_THROW further along y, so the throw is
        // purely vertical.
        return Thing::create<ProjectileGrenade>(
            ProjectileGrenade::Settings{.x = p.x, .y = p.y, .targetX = p.x, .targetY = p.y + SPAWN_THROW});
    });
    Thing::registerMaker<ProjectileCircularParty>("ProjectileCircularParty", [](const Vector2D& p) {
        // Start and centre must be in the same coordinates. The centre is a fixed screen point, so
        // the start is converted to the screen too.
        const auto s = onScreen(p);
        return Thing::create<ProjectileCircularParty>(ProjectileCircularParty::Settings{
            .x = s.x, .y = s.y, .xCenter = SPAWN_PARTY_CENTER_X, .yCenter = SPAWN_PARTY_CENTER_Y});
    });
    Thing::registerMaker<PowerThunderRat>("PowerThunderRat", [](const Vector2D& p) {
        // The settings mix two systems: the start stays in world coordinates and the destination
        // is on the screen. With the camera at (0, 200), a rat made at (100, 250) heads for screen
        // y 50 + SPAWN_RAT_LEAP.
        const auto s = onScreen(p);
        return Thing::create<PowerThunderRat>(PowerThunderRat::Settings{
            .x = p.x, .y = p.y, .xDestScreen = s.x, .yDestScreen = s.y + SPAWN_RAT_LEAP});
    });
    Thing::registerMaker<Power1SquareExplosion>("Power1SquareExplosion", [](const Vector2D& p) {
        return Thing::create<Power1SquareExplosion>(p.x, p.y);
    });
    Thing::registerMaker<Power9SquareExplosion>("Power9SquareExplosion", [](const Vector2D& p) {
        return Thing::create<Power9SquareExplosion>(p.x, p.y);
    });
    Thing::registerMaker<PowerPunch>("PowerPunch",
                                     [](const Vector2D& p) { return Thing::create<PowerPunch>(p.x, p.y); });

    // The player's shots, drawn as their weapons draw them (straight up; the leaf wavy, the flame splitting
    // to both sides with the reach of charge level 1).
    Thing::registerMaker<ProjectileBlueLightBolt>("ProjectileBlueLightBolt", [](const Vector2D& p) {
        // The filler is empty, so apart from the point the bolt flies with the record's default
        // values.
        return drawn<ProjectileBlueLightBolt>(Factories::blueShotFactory, p, [](PoolObjectParams&) {});
    });
    Thing::registerMaker<ProjectileYellowElectricBolt>("ProjectileYellowElectricBolt", [](const Vector2D& p) {
        return drawn<ProjectileYellowElectricBolt>(Factories::yellowShotFactory, p,
                                                   [](PoolObjectParams& r) { r.direction = 180; });
    });
    Thing::registerMaker<ProjectileGreenLeaf>("ProjectileGreenLeaf", [](const Vector2D& p) {
        // Amplitude, frequency and speed are set together here because no weapon is involved to
        // supply them.
        return drawn<ProjectileGreenLeaf>(Factories::greenShotFactory, p, [](PoolObjectParams& r) {
            r.direction = 180;
            r.xAmplitude = SPAWN_LEAF_AMPLITUDE;
            r.sinFrequence = SPAWN_LEAF_FREQUENCY;
            r.speed = SPAWN_LEAF_SPEED;
            r.targeted = false;
        });
    });
    Thing::registerMaker<ProjectileRedFlame>("ProjectileRedFlame", [](const Vector2D& p) {
        auto flame = drawn<ProjectileRedFlame>(Factories::redShotFactory, p, [](PoolObjectParams& r) {
            r.direction = 180;
            r.generationsToCreate = 1;
            r.lifeSpan = HoldRed::FLAME_LIFE;
            r.multiplyToRight = true;
            r.multiplyToLeft = true;
        });
        // The reach is set on the drawn flame rather than through the record, and the check covers
        // a missing pool. One REACH_PER_LEVEL on top of the base matches charge level 1.
        if (flame) flame->maxDistance = HoldRed::BASE_REACH + HoldRed::REACH_PER_LEVEL;
        return flame;
    });
    Thing::registerMaker<ProjectileBlueLightWave>("ProjectileBlueLightWave", [](const Vector2D& p) {
        // Unlike the bolts above, the wave is constructed directly, so it does not depend on a
        // pool; its direction is the same 180.
        return Thing::create<ProjectileBlueLightWave>(p.x, p.y, 180.0);
    });
    Thing::registerMaker<PowerRedMissile>("PowerRedMissile", [](const Vector2D& p) {
        return Thing::create<PowerRedMissile>(PowerRedMissile::Settings{.x = p.x, .y = p.y});
    });
    Thing::registerMaker<PowerRedExplosion>(
        "PowerRedExplosion", [](const Vector2D& p) { return Thing::create<PowerRedExplosion>(p.x, p.y); });
    Thing::registerMaker<PowerYellowTempest>("PowerYellowTempest", [](const Vector2D& p) {
        // Size and speed come from the weapon's own constants, so a change made there reaches
        // tempests spawned by name as well.
        return Thing::create<PowerYellowTempest>(PowerYellowTempest::Settings{
            .x = p.x, .y = p.y, .size = TapYellow::TEMPEST_SIZE, .speed = TapYellow::TEMPEST_SPEED});
    });
    // The switched beam fires at once, hanging down from the point.
    Thing::registerMaker<PowerLaserBeam>("PowerLaserBeam", [](const Vector2D&) {
        auto beam = Thing::create<PowerLaserBeam>();
        // Started before it is returned, so the caller receives a beam that has already been told
        // to fire.
        beam->startFiring();
        return beam;
    });
    // This beam gets no start call, unlike the switched one above; the maker returns it just as it
    // was constructed.
    Thing::registerMaker<PowerLaserBeamEternalImmediate>(
        "PowerLaserBeamEternalImmediate",
        [](const Vector2D&) { return Thing::create<PowerLaserBeamEternalImmediate>(); });
}

}  // namespace game
