/*
 * Supplies the shared trail with a smoke texture, grey-brown colours and the ground sound; play,
 * stop and die come from VFXFingerMove unchanged.
 */
#include "game/vfxs/VFXFingerMoveGround.hpp"

namespace game {

VFXFingerMoveGround::VFXFingerMoveGround(Key key, unsigned renderGroup)
    : VFXFingerMove(key,
                    {.particleTexture = "img_ps_smoke",
                     .startColor = 0xAEA4A5,
                     .endColor = 0x98857A,
                     .sound = "sfx_finger_move_ground"},
                    renderGroup) {
    setClassName("VFXFingerMoveGround");
}

}  // namespace game
