#pragma once

namespace eng {
class DisplayObject;
}

namespace game {

/// The screen shake of a gameplay state: shakes add their force and keep the longest duration; each frame
/// the display jumps to a random offset within the force, which dies away linearly over the time left.
class ScreenShake final {
  public:
    /// Adds force to the running shake and keeps the longer of the two durations.
    void add(double force, double duration);
    /// One frame: the display's offset, then the force and time that are left.
    void step(double timeDelta, eng::DisplayObject& display);

    double force() const { return force_; }
    double time() const { return time_; }

  private:
    double force_ = 0;
    double time_ = 0;
};

}  // namespace game
