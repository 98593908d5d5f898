#pragma once

#include <cstdint>

#include "game/vfxs/VFXStandardCharging.hpp"

namespace game {

/// An altar button's glow while the finger holds it, with "sfx_button_charging".
class VFXButtonCharging final : public VFXStandardCharging {
  public:
    explicit VFXButtonCharging(Key key, unsigned renderGroup = RenderOrderGroup::FRONTMOST_GROUND_OBJECT,
                               std::uint32_t startColor = DEFAULT_COLOR,
                               std::uint32_t endColor = DEFAULT_COLOR);
};

}  // namespace game
