/*
 * After the gun's own update, which may still shoot, ends it unrewarded below EXPLODE_LINE.
 */
#include "game/enemies/pieces/weapons/RobotoPizzaExplodableGun.hpp"

namespace game {

void RobotoPizzaExplodableGun::update(double dt) {
    RobotoPizzaGun::update(dt);
    if (!killed() && screenY() > EXPLODE_LINE) die(false);
}

}  // namespace game
