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
#include "game/powers/PowerProjectile.hpp"
#include "game/powers/PowerProjectileFunctionFollower.hpp"
#include "game/powers/PowerPunch.hpp"
#include "game/powers/PowerThunderRat.hpp"
#include "game/powers/projectiles/ProjectileCircularParty.hpp"
#include "game/powers/projectiles/ProjectileGrenade.hpp"
#include "game/powers/projectiles/ProjectileMediumPlasmaShot.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"

namespace game {

namespace {

template <typename T, typename Make>
void add(const char* name, Make make) {
    eng::ClassRegistry<eng::GameObject>::instance().add(eng::ClassRef::of<T>(
        name, [make] { return std::static_pointer_cast<eng::GameObject>(make(Thing::spawnPoint())); }));
}

Vector2D onScreen(const Vector2D& world) {
    auto* w = GameplayWorld::current();
    const Vector2D camera = w ? w->cameraPosition() : Vector2D{};
    return {world.x - camera.x, world.y - camera.y};
}

}  // namespace

void PowerClasses::registerClasses() {
    Thing::registerClass<Power>("Power");
    add<PowerProjectile>("PowerProjectile",
                         [](const Vector2D& p) { return Thing::create<PowerProjectile>(p.x, p.y); });
    add<PowerProjectileFunctionFollower>("PowerProjectileFunctionFollower", [](const Vector2D& p) {
        auto follower = Thing::create<PowerProjectileFunctionFollower>(p.x, p.y, 0);
        const auto s = onScreen(p);
        follower->functionZeroX = s.x;
        follower->functionZeroY = s.y;
        return follower;
    });
    add<ProjectileSmallPlasmaShot>("ProjectileSmallPlasmaShot", [](const Vector2D& p) {
        std::shared_ptr<ProjectileSmallPlasmaShot> shot;
        if (Factories::smallPlasmaShotFactory) {
            PoolObjectParams record;
            record.x = p.x;
            record.y = p.y;
            record.direction = 0;
            shot = Factories::smallPlasmaShotFactory->getAs<ProjectileSmallPlasmaShot>(record);
        }
        return shot;
    });
    add<ProjectileMediumPlasmaShot>("ProjectileMediumPlasmaShot", [](const Vector2D& p) {
        return Thing::create<ProjectileMediumPlasmaShot>(p.x, p.y);
    });
    add<ProjectileGrenade>("ProjectileGrenade", [](const Vector2D& p) {
        return Thing::create<ProjectileGrenade>(p.x, p.y, p.x, p.y + SPAWN_THROW);
    });
    add<ProjectileCircularParty>("ProjectileCircularParty", [](const Vector2D& p) {
        const auto s = onScreen(p);
        return Thing::create<ProjectileCircularParty>(s.x, s.y, SPAWN_PARTY_CENTER_X, SPAWN_PARTY_CENTER_Y);
    });
    add<PowerThunderRat>("PowerThunderRat", [](const Vector2D& p) {
        const auto s = onScreen(p);
        return Thing::create<PowerThunderRat>(p.x, p.y, s.x, s.y + SPAWN_RAT_LEAP);
    });
    add<Power1SquareExplosion>("Power1SquareExplosion", [](const Vector2D& p) {
        return Thing::create<Power1SquareExplosion>(p.x, p.y);
    });
    add<Power9SquareExplosion>("Power9SquareExplosion", [](const Vector2D& p) {
        return Thing::create<Power9SquareExplosion>(p.x, p.y);
    });
    add<PowerPunch>("PowerPunch", [](const Vector2D& p) { return Thing::create<PowerPunch>(p.x, p.y); });
}

}  // namespace game
