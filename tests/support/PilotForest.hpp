#pragma once

#include <vector>

#include "tests/support/Pilot.hpp"
#include "tests/support/PilotSaucer.hpp"
#include "tests/support/PilotSenses.hpp"
#include "tests/support/PilotTouch.hpp"

namespace testsupport {

/// A player of the whole Forest: the careful pilot plays the bursts, and once the flying saucer comes into
/// view the player who knows the saucer takes the finger for the rest of the chapter. Nothing is random.
class PilotForest final {
  public:
    PilotForest();
    /// The careful pilot's settings, for the bursts and for the saucer player's own pilot.
    explicit PilotForest(const Pilot::Settings& settings);

    std::vector<PilotTouch> decide(const PilotSenses& senses);
    const Pilot& pilot() const { return pilot_; }
    const PilotSaucer& saucer() const { return saucer_; }
    /// Whether the saucer player has the finger; the frame it took it (-1: not yet).
    bool atTheSaucer() const { return saucerFrame_ >= 0; }
    long saucerFrame() const { return saucerFrame_; }

  private:
    Pilot pilot_;
    PilotSaucer saucer_;
    long saucerFrame_ = -1;
    /// The careful pilot's finger is down (to lift when the saucer player takes over).
    bool down_ = false;
    double x_ = 0, y_ = 0;
};

}  // namespace testsupport
