/*
 * Builds the object pools of a gameplay and makes them reachable through static pointers. The
 * class registry says what most pools make; initStaticFactories reads it, builds a Pools bundle,
 * hands that to the session and then publishes raw pointers into it. The session owns the bundle,
 * and its destruction sets the pointers back to null, so callers have to expect null outside a
 * gameplay. A further pool needs an entry in the bundle, in publish(), in the set-up and in
 * forEachPool.
 */
#include "game/factories/Factories.hpp"

#include "game/Session.hpp"
#include "game/Shadow.hpp"
#include "game/factories/PooledEffectStandIn.hpp"
#include "game/powers/projectiles/ProjectileBlueLightBolt.hpp"
#include "game/powers/projectiles/ProjectileGreenLeaf.hpp"
#include "game/powers/projectiles/ProjectileRedFlame.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"
#include "game/powers/projectiles/ProjectileYellowElectricBolt.hpp"

namespace game {

namespace {

eng::ClassRef effectStandIn(const char* name) {
    return eng::ClassRef::of<PooledEffectStandIn>(name);
}

Factories::PooledClasses defaults() {
    Factories::PooledClasses c;
    c.smallPlasmaShot = Thing::classOf<ProjectileSmallPlasmaShot>("ProjectileSmallPlasmaShot");
    c.blueShot = Thing::classOf<ProjectileBlueLightBolt>("ProjectileBlueLightBolt");
    c.redShot = Thing::classOf<ProjectileRedFlame>("ProjectileRedFlame");
    c.yellowShot = Thing::classOf<ProjectileYellowElectricBolt>("ProjectileYellowElectricBolt");
    c.greenShot = Thing::classOf<ProjectileGreenLeaf>("ProjectileGreenLeaf");
    c.explosion = effectStandIn("VFXMediumExplosion");
    c.score = effectStandIn("VFXScore");
    c.hit = effectStandIn("VFXPowerHit");
    c.tapFeedback = effectStandIn("VFXTapFeedback");
    c.foregroundProp = effectStandIn("ForegroundProp");
    return c;
}

// The pools of one gameplay, owned by the session while it runs; the static pointers reach them meanwhile.
struct Pools {
    std::unique_ptr<ProjectileFactory> smallPlasmaShot, blueShot, redShot, yellowShot, greenShot;
    std::unique_ptr<VFXFactory> explosion, score, hit, tapFeedback;
    std::unique_ptr<VariousTexturesFactory> shadow, foreground;
    std::unique_ptr<VariousSafeGroundsFactory> safeGround;

    // Copies each owned pointer to its static counterpart, or writes null to all of them when on
    // is false. The statics never own anything.
    void publish(bool on = true) const {
        Factories::smallPlasmaShotFactory = on ? smallPlasmaShot.get() : nullptr;
        Factories::blueShotFactory = on ? blueShot.get() : nullptr;
        Factories::redShotFactory = on ? redShot.get() : nullptr;
        Factories::yellowShotFactory = on ? yellowShot.get() : nullptr;
        Factories::greenShotFactory = on ? greenShot.get() : nullptr;
        Factories::vfxExplosionFactory = on ? explosion.get() : nullptr;
        Factories::vfxScoreFactory = on ? score.get() : nullptr;
        Factories::vfxHitFactory = on ? hit.get() : nullptr;
        Factories::vfxTapFeedbackFactory = on ? tapFeedback.get() : nullptr;
        Factories::shadowFactory = on ? shadow.get() : nullptr;
        Factories::foregroundFactory = on ? foreground.get() : nullptr;
        Factories::safeGroundFactory = on ? safeGround.get() : nullptr;
    }
    // The destructor body runs before the members are destroyed, so the statics are already null
    // when the pools go. It clears them without checking whose pools they point to, so a new
    // bundle must be published only after the one it replaces has been destroyed.
    ~Pools() { publish(false); }
};

// The key under which the session holds the bundle; passing the same slot again is what makes a
// second set-up replace the first.
ServiceSlot<Pools> slot("Factories");

}  // namespace

// These start out null and are written only by Pools::publish.
ProjectileFactory* Factories::smallPlasmaShotFactory = nullptr;
ProjectileFactory* Factories::blueShotFactory = nullptr;
ProjectileFactory* Factories::redShotFactory = nullptr;
ProjectileFactory* Factories::yellowShotFactory = nullptr;
ProjectileFactory* Factories::greenShotFactory = nullptr;
VFXFactory* Factories::vfxExplosionFactory = nullptr;
VFXFactory* Factories::vfxScoreFactory = nullptr;
VFXFactory* Factories::vfxHitFactory = nullptr;
VFXFactory* Factories::vfxTapFeedbackFactory = nullptr;
VariousTexturesFactory* Factories::shadowFactory = nullptr;
VariousTexturesFactory* Factories::foregroundFactory = nullptr;
VariousSafeGroundsFactory* Factories::safeGroundFactory = nullptr;

// The registry is built from the defaults at the first call and handed out by mutable reference.
// An effect has to assign its class before initStaticFactories runs: pools already made keep the
// class they were built with.
Factories::PooledClasses& Factories::pooledClasses() {
    static PooledClasses classes = defaults();
    return classes;
}

void Factories::initStaticFactories(eng::State& s) {
    const auto& c = pooledClasses();
    // The bundle is filled completely before the session gets it, so the statics do not point to
    // any of the new pools while they are being built.
    auto pools = std::make_unique<Pools>();
    pools->smallPlasmaShot =
        std::make_unique<ProjectileFactory>(c.smallPlasmaShot, s, "smallPlasmaShotFactory");
    pools->blueShot = std::make_unique<ProjectileFactory>(c.blueShot, s, "blueShotFactory");
    pools->redShot = std::make_unique<ProjectileFactory>(c.redShot, s, "redShotFactory");
    pools->yellowShot = std::make_unique<ProjectileFactory>(c.yellowShot, s, "yellowShotFactory");
    pools->greenShot = std::make_unique<ProjectileFactory>(c.greenShot, s, "greenShotFactory");
    pools->explosion = std::make_unique<VFXFactory>(c.explosion, s, "vfxExplosionFactory");
    pools->score = std::make_unique<VFXFactory>(c.score, s, "vfxScoreFactory");
    pools->hit = std::make_unique<VFXFactory>(c.hit, s, "vfxHitFactory");
    pools->tapFeedback = std::make_unique<VFXFactory>(c.tapFeedback, s, "vfxTapFeedbackFactory");
    // The shadow class is fixed here rather than read from the registry, so changing
    // pooledClasses() does not affect it.
    pools->shadow =
        std::make_unique<VariousTexturesFactory>(eng::ClassRef::of<Shadow>("Shadow"), s, "shadowFactory");
    pools->foreground = std::make_unique<VariousTexturesFactory>(c.foregroundProp, s, "foregroundFactory");
    pools->safeGround = std::make_unique<VariousSafeGroundsFactory>(s);
    // A set-up again in the same gameplay replaces the pools it made before.
    Session::require().startGameplay(slot, std::move(pools)).publish();
}

// Only the free objects are destroyed. The factories and their static pointers stay in place, and
// shots in flight are left alone. The null test makes a call outside a gameplay do nothing.
void Factories::disposeWeaponFactories() {
    for (auto* f : {blueShotFactory, redShotFactory, yellowShotFactory, greenShotFactory})
        if (f) f->clearPool();
}

void Factories::forEachPool(const std::function<void(const std::string&, std::size_t, std::size_t)>& fn) {
    // Shot and effect factories share the Factory base, so one helper reads their counts through
    // objectPool(). The name is passed on as a fresh string, and a null factory is skipped without
    // calling fn.
    auto one = [&](const char* name, const Factory* f) {
        if (f) fn(name, f->objectPool()->numDraws(), f->objectPool()->numFree());
    };
    one("smallPlasmaShotFactory", smallPlasmaShotFactory);
    one("blueShotFactory", blueShotFactory);
    one("redShotFactory", redShotFactory);
    one("yellowShotFactory", yellowShotFactory);
    one("greenShotFactory", greenShotFactory);
    one("vfxExplosionFactory", vfxExplosionFactory);
    one("vfxScoreFactory", vfxScoreFactory);
    one("vfxHitFactory", vfxHitFactory);
    one("vfxTapFeedbackFactory", vfxTapFeedbackFactory);
    // The last three pools report their own draw and free counts, so they bypass the helper; the
    // null rule is the same.
    if (shadowFactory) fn("shadowFactory", shadowFactory->numDraws(), shadowFactory->numFree());
    if (foregroundFactory)
        fn("foregroundFactory", foregroundFactory->numDraws(), foregroundFactory->numFree());
    if (safeGroundFactory)
        fn("safeGroundFactory", safeGroundFactory->numDraws(), safeGroundFactory->numFree());
}

}  // namespace game
