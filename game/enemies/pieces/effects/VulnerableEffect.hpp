#pragma once

#include <cstdint>
#include <memory>

#include "game/enemies/pieces/effects/IEffect.hpp"

namespace game {

/// The green flash that tells the player a touch destroys this piece (the piece's own contact rule does it).
class VulnerableEffect final : public IEffect {
  public:
    static constexpr std::uint32_t FLASH_COLOR = 0x12FF12;

    /// It holds nothing of its own: every piece that flashes so shares this one.
    static const std::shared_ptr<IEffect>& shared() {
        static const std::shared_ptr<IEffect> one = std::make_shared<VulnerableEffect>();
        return one;
    }

    std::shared_ptr<VFX> vfx(double /*x*/, double /*y*/) override { return nullptr; }
    std::uint32_t flashColor() const override { return FLASH_COLOR; }
    void onDieEffect() override {}
};

}  // namespace game
