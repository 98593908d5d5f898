/*
 * Forwards its render group and colours unchanged to the standard charging effect and sets the
 * sound's name.
 */
#include "game/vfxs/VFXButtonCharging.hpp"

namespace game {

VFXButtonCharging::VFXButtonCharging(Key key, unsigned renderGroup, std::uint32_t startColor,
                                     std::uint32_t endColor)
    : VFXStandardCharging(key, renderGroup, startColor, endColor) {
    setClassName("VFXButtonCharging");
    soundName = "sfx_button_charging";
}

}  // namespace game
