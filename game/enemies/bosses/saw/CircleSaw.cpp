/*
 * Pins the spin at 350 degrees per second by discarding the speed given to constructor and setter
 * alike.
 */
#include "game/enemies/bosses/saw/CircleSaw.hpp"

namespace game {

CircleSaw::CircleSaw(Key key, double /*rotationSpeed*/) : DaddySaw(key, ROTATION_SPEED, BODY, CLIP, FPS) {}

void CircleSaw::setRotationSpeed(double /*degreesPerSecond*/) {
    storeRotationSpeed(ROTATION_SPEED);
}

}  // namespace game
