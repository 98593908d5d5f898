/*
 * Passes one colour as both colours of the standard charging effect, which does the rest.
 */
#include "game/vfxs/VFXLaserCharging.hpp"

namespace game {

VFXLaserCharging::VFXLaserCharging(Key key, unsigned renderGroup)
    : VFXStandardCharging(key, renderGroup, LASER_COLOR, LASER_COLOR) {
    setClassName("VFXLaserCharging");
}

}  // namespace game
