#pragma once

#include <cstdint>
#include <unordered_map>

#include "tests/support/PilotSenses.hpp"

namespace eng {
class SoundManager;
}

namespace game {
class Thing;
}

namespace testsupport {

/// Looks at the running game as a player would: the pictures of the things on screen, the avatar, the HUD's
/// hearts, meter, boss bar and end screens, and the sounds that start. It reads no level's own state. It
/// remembers the last frame's pictures to tell how things move.
class PilotEyes final {
  public:
    explicit PilotEyes(eng::SoundManager& ears);

    /// What shows after the frame `frame` (its end at `time` seconds).
    PilotSenses look(long frame, double time);

  private:
    struct Memory {
        long id = 0;
        double cx = 0, cy = 0, ux = 1, uy = 0;
        long lastFrame = 0;
        long framesSeen = 0;
        /// The frame a mole began to come out of this hole (-1: none out).
        long moleSince = -1;
    };
    void see(const game::Thing& thing, PilotSenses& senses);

    eng::SoundManager* ears_;
    std::unordered_map<const game::Thing*, Memory> memory_;
    std::uint64_t lastSound_ = 0;
    long nextId_ = 1;
};

}  // namespace testsupport
