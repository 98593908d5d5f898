#pragma once

#include <cstdint>

#include "game/vfxs/VFXStandardCharging.hpp"

namespace game {

/// A laser robot's silent glow while its laser charges.
class VFXLaserCharging final : public VFXStandardCharging {
  public:
    static constexpr std::uint32_t LASER_COLOR = 0xC14052;
    explicit VFXLaserCharging(Key key, unsigned renderGroup = RenderOrderGroup::FRONTMOST_GROUND_OBJECT);
};

}  // namespace game
