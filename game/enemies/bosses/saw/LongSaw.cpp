/*
 * Hands the shared saw base this blade's body, clip and frame rate.
 */
#include "game/enemies/bosses/saw/LongSaw.hpp"

namespace game {

LongSaw::LongSaw(Key key, double rotationSpeed) : DaddySaw(key, rotationSpeed, BODY, CLIP, FPS) {}

}  // namespace game
