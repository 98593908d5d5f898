#pragma once

namespace game {

class Thing;

/// What the owner of a laser beam drives: it places, turns and layers the beam through getThing() every frame
/// and switches it between charging, firing and off.
class ILaserBeam {
  public:
    virtual ~ILaserBeam() = default;
    virtual void startFiring() = 0;
    virtual void startCharging() = 0;
    virtual void stop() = 0;
    /// The beam itself.
    virtual Thing& getThing() = 0;
    virtual void die(bool reward) = 0;
};

}  // namespace game
