/*
 * Supplies the shared trail with white to pale blue particles and the water sound, in a fixed
 * render group, and adds no behaviour.
 */
#include "game/vfxs/VFXFingerMoveWater.hpp"

namespace game {

VFXFingerMoveWater::VFXFingerMoveWater(Key key)
    : VFXFingerMove(key,
                    {.particleTexture = "basic_particle",
                     .startColor = 0xFFFFFF,
                     .endColor = 0xAAAAEE,
                     .sound = "sfx_finger_move_water"},
                    RenderOrderGroup::BACKMOST_AIR_OBJECT) {
    setClassName("VFXFingerMoveWater");
}

}  // namespace game
