#pragma once

#include <cstdint>

namespace game {

/// A status effect of enemies: its world effect, its flash colour and what it does when its piece dies.
class IEffect {
  public:
    virtual ~IEffect() = default;
    /// Makes the effect's world effect at (x, y).
    virtual void vfx(double x, double y) = 0;
    virtual std::uint32_t flashColor() const = 0;
    /// Runs when the piece carrying the effect is killed with reward.
    virtual void onDieEffect() = 0;
};

}  // namespace game
