/*
 * Sends a wave along a fixed heading that strikes what it passes without being stopped. The
 * heading given to the constructor waits in startDirection_ until afterConstruct applies it.
 */
#include "game/powers/projectiles/ProjectileBlueLightWave.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/vfxs/VFXPowerHit.hpp"

namespace game {

ProjectileBlueLightWave::ProjectileBlueLightWave(Key key, double x, double y, double direction)
    : PowerProjectile(key, x, y), startDirection_(direction) {}

void ProjectileBlueLightWave::initThing() {
    PowerProjectile::initThing();
    chooseSide(true);
    setPeName("pe_projectile_blue_light_wave");
    setDamage(DAMAGE);
    // Its hits add no charge.
    chargePerHit = 0;
    unstoppable = true;
}

void ProjectileBlueLightWave::initViews() {
    addView(FingerAssets::getImageOrClip("img_projectile_blue_light_wave"));
}

void ProjectileBlueLightWave::afterConstruct() {
    PowerProjectile::afterConstruct();
    direction = startDirection_;
    setRotation(startDirection_);
    speed = SPEED;
    lifeSpan = LIFE_SPAN;
}

void ProjectileBlueLightWave::update(double dt) {
    PowerProjectile::update(dt);
    // Comes after the base update so that this rotation is the one that stays. A direction of 180
    // gives 360, which shows the image unturned.
    setRotation(direction + 180);
}

void ProjectileBlueLightWave::onHitVfx(double xEnemy, double yEnemy) {
    drawHitMark(xEnemy, yEnemy, HIT_COLOR, VFXPowerHit::IMG_CUT);
}

}  // namespace game
