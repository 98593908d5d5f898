#include "game/powers/projectiles/ProjectileYellowElectricBolt.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/FingerAssets.hpp"
#include "game/vfxs/VFXPowerHit.hpp"

namespace game {

ProjectileYellowElectricBolt::ProjectileYellowElectricBolt(Key key)
    : PowerProjectile(key, 0, 0, 10, Adding::Later) {}

void ProjectileYellowElectricBolt::initThing() {
    PowerProjectile::initThing();
    setPeName("pe_projectile_yellow_electric_bolt");
}

void ProjectileYellowElectricBolt::initViews() {
    addView(FingerAssets::getImageOrClip("img_projectile_yellow_electric_bolt"));
}

void ProjectileYellowElectricBolt::afterConstruct() {
    PowerProjectile::afterConstruct();
    setAlly(true);
}

void ProjectileYellowElectricBolt::initialize(const eng::Params* params) {
    PowerProjectile::initialize(params);
    speed = SPEED;
    rotationFollowsMovement = true;
    setRotation(direction);
    if (!pool()) return;
    if (auto clip = std::dynamic_pointer_cast<eng::MovieClip>(shownView()))
        clip->setCurrentFrame(eng::randomIndex(clip->numFrames()));
}

void ProjectileYellowElectricBolt::onHitVfx(double /*xEnemy*/, double /*yEnemy*/) {
    drawHitMark(x(), y(), HIT_COLOR, VFXPowerHit::IMG_SHOCK);
}

}  // namespace game
