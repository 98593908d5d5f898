#pragma once

#include <cstdint>
#include <memory>

namespace game {

class VFX;

/// A status effect of enemies: its world effect kept over the piece, the colour of the piece's periodic
/// flash, and its action when the piece dies for points.
class IEffect {
  public:
    virtual ~IEffect() = default;
    /// The world effect to keep over the piece, made at (x, y), or none.
    virtual std::shared_ptr<VFX> vfx(double x, double y) = 0;
    /// 24-bit RGB.
    virtual std::uint32_t flashColor() const = 0;
    /// Runs once when the piece dies with reward, before its points are paid.
    virtual void onDieEffect() = 0;
};

}  // namespace game
