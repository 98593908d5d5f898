#include "game/powers/projectiles/ProjectileBlueLightBolt.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/FingerAssets.hpp"
#include "game/vfxs/VFXPowerHit.hpp"

namespace game {

ProjectileBlueLightBolt::ProjectileBlueLightBolt(Key key) : PowerProjectile(key, 0, 0, 10, Adding::Later) {}

void ProjectileBlueLightBolt::initThing() {
    PowerProjectile::initThing();
    setPeName("pe_projectile_blue_light_bolt");
}

void ProjectileBlueLightBolt::initViews() {
    addView(FingerAssets::getImageOrClip("img_projectile_blue_light_bolt"));
}

void ProjectileBlueLightBolt::afterConstruct() {
    PowerProjectile::afterConstruct();
    setAlly(true);
}

void ProjectileBlueLightBolt::initialize(const eng::Params* params) {
    PowerProjectile::initialize(params);
    direction = DIRECTION;
    speed = SPEED;
    setRotation(DIRECTION);
    // A stream does not flicker in step (a pool filling ahead draws nothing).
    if (!pool()) return;
    if (auto clip = std::dynamic_pointer_cast<eng::MovieClip>(shownView()))
        clip->setCurrentFrame(eng::randomIndex(clip->numFrames()));
}

void ProjectileBlueLightBolt::onHitVfx(double /*xEnemy*/, double /*yEnemy*/) {
    drawHitMark(x(), y(), HIT_COLOR, VFXPowerHit::IMG_DEFAULT);
}

}  // namespace game
