#pragma once

#include <memory>
#include <vector>

#include "engine/device/Timer.hpp"

namespace eng {

/// The main loop's timers: made here, advanced together by `update(dt)` between frames.
class Timers final {
  public:
    /// A timer advanced by this hub for as long as the caller keeps it.
    std::shared_ptr<Timer> make(double delaySeconds, int repeatCount = 0);
    /// Advances every live timer by dt seconds (the frame's real time).
    void update(double dt);
    /// Live timers.
    std::size_t size() const;

  private:
    std::vector<std::weak_ptr<Timer>> timers_;
};

}  // namespace eng
