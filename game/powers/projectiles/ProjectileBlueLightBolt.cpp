/*
 * Supplies the look of one bolt and sets its heading after the base initialization on each draw,
 * so the params cannot steer it.
 */
#include "game/powers/projectiles/ProjectileBlueLightBolt.hpp"

#include "game/vfxs/VFXPowerHit.hpp"

namespace game {

ProjectileBlueLightBolt::ProjectileBlueLightBolt(Key key)
    : PlayerBolt(key, "pe_projectile_blue_light_bolt", "img_projectile_blue_light_bolt", HIT_COLOR,
                 VFXPowerHit::IMG_DEFAULT) {}

void ProjectileBlueLightBolt::initialize(const eng::Params* params) {
    PlayerBolt::initialize(params);
    direction = DIRECTION;
    setRotation(DIRECTION);
}

}  // namespace game
