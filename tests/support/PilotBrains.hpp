#pragma once

#include "tests/support/Pilot.hpp"
#include "tests/support/PilotHost.hpp"
#include "tests/support/PilotSenses.hpp"

namespace testsupport {

/// The chapter players more than one run plays with: the pilot with a chapter's own habit on top.
class PilotBrains {
  public:
    /// The Ruins' player: a prize offer is left to slide into place and then power is taken; the stronger
    /// hold weapon clears the laser robots standing at the sides of the later bursts.
    static PilotHost::Brain powerFirst(Pilot& pilot);
    /// The factory's eyes: a shut door is a target like an enemy (it takes the shots and is the room's key);
    /// an open one or a wreck stays a prop to keep off.
    static PilotSenses shutDoorsAsEnemies(const PilotSenses& senses);
    /// The pilot with the factory's eyes.
    static PilotHost::Brain doorBreaker(Pilot& pilot);
};

}  // namespace testsupport
