/*
 * Sets up a player bolt with its own name, image and hit mark, and turns it along its path.
 */
#include "game/powers/projectiles/ProjectileYellowElectricBolt.hpp"

#include "game/vfxs/VFXPowerHit.hpp"

namespace game {

ProjectileYellowElectricBolt::ProjectileYellowElectricBolt(Key key)
    : PlayerBolt(key, "pe_projectile_yellow_electric_bolt", "img_projectile_yellow_electric_bolt", HIT_COLOR,
                 VFXPowerHit::IMG_SHOCK) {}

void ProjectileYellowElectricBolt::initialize(const eng::Params* params) {
    PlayerBolt::initialize(params);
    rotationFollowsMovement = true;
    // Turns the bolt at once, so it already points the right way before its first movement.
    setRotation(direction);
}

}  // namespace game
