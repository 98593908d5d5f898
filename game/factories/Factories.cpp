#include "game/factories/Factories.hpp"

#include "game/Shadow.hpp"
#include "game/factories/PooledEffectStandIn.hpp"
#include "game/factories/PooledShotStandIn.hpp"

namespace game {

namespace {

eng::ClassRef shotStandIn(const char* name) {
    return Thing::classOf<PooledShotStandIn>(name);
}

eng::ClassRef effectStandIn(const char* name) {
    return eng::ClassRef::of<PooledEffectStandIn>(name);
}

Factories::PooledClasses standIns() {
    Factories::PooledClasses c;
    c.smallPlasmaShot = shotStandIn("ProjectileSmallPlasmaShot");
    c.blueShot = shotStandIn("ProjectileBlueLightBolt");
    c.redShot = shotStandIn("ProjectileRedFlame");
    c.yellowShot = shotStandIn("ProjectileYellowElectricBolt");
    c.greenShot = shotStandIn("ProjectileGreenLeaf");
    c.explosion = effectStandIn("VFXMediumExplosion");
    c.score = effectStandIn("VFXScore");
    c.hit = effectStandIn("VFXPowerHit");
    c.tapFeedback = effectStandIn("VFXTapFeedback");
    c.foregroundProp = effectStandIn("ForegroundProp");
    return c;
}

}  // namespace

std::unique_ptr<ProjectileFactory> Factories::smallPlasmaShotFactory;
std::unique_ptr<ProjectileFactory> Factories::blueShotFactory;
std::unique_ptr<ProjectileFactory> Factories::redShotFactory;
std::unique_ptr<ProjectileFactory> Factories::yellowShotFactory;
std::unique_ptr<ProjectileFactory> Factories::greenShotFactory;
std::unique_ptr<VFXFactory> Factories::vfxExplosionFactory;
std::unique_ptr<VFXFactory> Factories::vfxScoreFactory;
std::unique_ptr<VFXFactory> Factories::vfxHitFactory;
std::unique_ptr<VFXFactory> Factories::vfxTapFeedbackFactory;
std::unique_ptr<VariousTexturesFactory> Factories::shadowFactory;
std::unique_ptr<VariousTexturesFactory> Factories::foregroundFactory;
std::unique_ptr<VariousSafeGroundsFactory> Factories::safeGroundFactory;

Factories::PooledClasses& Factories::pooledClasses() {
    static PooledClasses classes = standIns();
    return classes;
}

void Factories::initStaticFactories(eng::State& s) {
    const auto& c = pooledClasses();
    smallPlasmaShotFactory =
        std::make_unique<ProjectileFactory>(c.smallPlasmaShot, s, "smallPlasmaShotFactory");
    blueShotFactory = std::make_unique<ProjectileFactory>(c.blueShot, s, "blueShotFactory");
    redShotFactory = std::make_unique<ProjectileFactory>(c.redShot, s, "redShotFactory");
    yellowShotFactory = std::make_unique<ProjectileFactory>(c.yellowShot, s, "yellowShotFactory");
    greenShotFactory = std::make_unique<ProjectileFactory>(c.greenShot, s, "greenShotFactory");
    vfxExplosionFactory = std::make_unique<VFXFactory>(c.explosion, s, "vfxExplosionFactory");
    vfxScoreFactory = std::make_unique<VFXFactory>(c.score, s, "vfxScoreFactory");
    vfxHitFactory = std::make_unique<VFXFactory>(c.hit, s, "vfxHitFactory");
    vfxTapFeedbackFactory = std::make_unique<VFXFactory>(c.tapFeedback, s, "vfxTapFeedbackFactory");
    shadowFactory =
        std::make_unique<VariousTexturesFactory>(eng::ClassRef::of<Shadow>("Shadow"), s, "shadowFactory");
    foregroundFactory = std::make_unique<VariousTexturesFactory>(c.foregroundProp, s, "foregroundFactory");
    safeGroundFactory = std::make_unique<VariousSafeGroundsFactory>(s);
}

void Factories::disposeWeaponFactories() {
    for (auto* f :
         {blueShotFactory.get(), redShotFactory.get(), yellowShotFactory.get(), greenShotFactory.get()})
        if (f) f->clearPool();
}

void Factories::reset() {
    smallPlasmaShotFactory.reset();
    blueShotFactory.reset();
    redShotFactory.reset();
    yellowShotFactory.reset();
    greenShotFactory.reset();
    vfxExplosionFactory.reset();
    vfxScoreFactory.reset();
    vfxHitFactory.reset();
    vfxTapFeedbackFactory.reset();
    shadowFactory.reset();
    foregroundFactory.reset();
    safeGroundFactory.reset();
}

void Factories::forEachPool(const std::function<void(const std::string&, std::size_t, std::size_t)>& fn) {
    auto one = [&](const char* name, const Factory* f) {
        if (f) fn(name, f->objectPool()->numDraws(), f->objectPool()->numFree());
    };
    one("smallPlasmaShotFactory", smallPlasmaShotFactory.get());
    one("blueShotFactory", blueShotFactory.get());
    one("redShotFactory", redShotFactory.get());
    one("yellowShotFactory", yellowShotFactory.get());
    one("greenShotFactory", greenShotFactory.get());
    one("vfxExplosionFactory", vfxExplosionFactory.get());
    one("vfxScoreFactory", vfxScoreFactory.get());
    one("vfxHitFactory", vfxHitFactory.get());
    one("vfxTapFeedbackFactory", vfxTapFeedbackFactory.get());
    if (shadowFactory) fn("shadowFactory", shadowFactory->numDraws(), shadowFactory->numFree());
    if (foregroundFactory)
        fn("foregroundFactory", foregroundFactory->numDraws(), foregroundFactory->numFree());
    if (safeGroundFactory)
        fn("safeGroundFactory", safeGroundFactory->numDraws(), safeGroundFactory->numFree());
}

}  // namespace game
