#pragma once

namespace eng {

/// Something a `Clock` advances: clips, particle systems, tweens, delayed calls.
class Animatable {
  public:
    virtual ~Animatable() = default;
    /// Advances by dt seconds of the clock it belongs to.
    virtual void advanceTime(double dt) = 0;
};

}  // namespace eng
