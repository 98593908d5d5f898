/*
 * Passes the short saw's body, clip and frame rate to DaddySaw.
 */
#include "game/enemies/bosses/saw/ShortSaw.hpp"

namespace game {

ShortSaw::ShortSaw(Key key, double rotationSpeed) : DaddySaw(key, rotationSpeed, BODY, CLIP, FPS) {}

}  // namespace game
