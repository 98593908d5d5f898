#pragma once

#include "app/FrameDriver.hpp"

namespace app {

/// Real time from the process's steady clock, for the window loop.
class SteadyClock final : public FrameClock {
  public:
    double now() override;
    void sleepFor(double seconds) override;
};

}  // namespace app
