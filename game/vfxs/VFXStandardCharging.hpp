#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/vfxs/VFX.hpp"

namespace game {

/// Charging particles swirling in on a point (altar buttons, laser robots), with a looping sound when one is
/// named. Lasts until its owner ends it; the owner keeps it on itself.
class VFXStandardCharging : public VFX {
  public:
    static constexpr std::uint32_t DEFAULT_COLOR = 0xB4D0DE;

    explicit VFXStandardCharging(Key key, unsigned renderGroup = RenderOrderGroup::FRONTMOST_GROUND_OBJECT,
                                 std::uint32_t startColor = DEFAULT_COLOR,
                                 std::uint32_t endColor = DEFAULT_COLOR);

    void play() override;
    void stop() override;
    void die() override;

    /// The looping sound, or none for a silent glow.
    std::optional<std::string> soundName;
};

}  // namespace game
