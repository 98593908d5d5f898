#pragma once

#include <cstdint>

namespace game {

/// A status effect of enemies: its world effect, its flash colour and its action when the enemy dies for
/// points.
class IEffect {
  public:
    virtual ~IEffect() = default;
    virtual void vfx(double x, double y) = 0;
    virtual std::uint32_t flashColor() const = 0;
    virtual void onDieEffect() = 0;
};

}  // namespace game
