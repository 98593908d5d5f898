#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/Pilot.hpp"
#include "tests/support/PilotSenses.hpp"
#include "tests/support/PilotTouch.hpp"

namespace testsupport {

/// A player who knows the flying saucer: the careful pilot fights the minions and shoots the engines, seeing
/// the saucer's wide rings as ground it cannot fire from; this player takes over for what the pilot cannot
/// know. It lifts the finger when the spin-up sound warns of a dive, listens to the tune the buttons play and
/// touches buttons of those colours in order, and then touches the exposed cockpit again and again until the
/// saucer stands up. Nothing is random.
class PilotSaucer final {
  public:
    /// What it did, for the tests' checks.
    struct Log {
        int tunes = 0;
        int answers = 0;
        int cockpitTouches = 0;
        int dives = 0;
        std::size_t longestTune = 0;
        /// When a life was lost, in seconds of the run.
        std::vector<double> hurt;
    };

    PilotSaucer() = default;
    /// The careful pilot's settings for the minions and the engines.
    explicit PilotSaucer(const Pilot::Settings& settings) : settings_(settings), pilot_(settings) {}

    std::vector<PilotTouch> decide(const PilotSenses& senses);
    const Log& log() const { return log_; }
    const Pilot& pilot() const { return pilot_; }

    /// The colour of a button's tint: 0 yellow, 1 green, 2 red, 3 blue.
    static int colourOf(std::uint32_t tint);
    /// The colour of a note sound, or -1.
    static int colourOfSound(const std::string& name);

  private:
    enum class Mode { Pilot, Out, Answer, Smash };
    using Sight = PilotSenses::Sight;

    void listen(const PilotSenses& senses);
    /// The senses as the careful pilot should see them: the rings as ground, the saucer's body no target.
    PilotSenses forPilot(const PilotSenses& senses) const;
    std::vector<PilotTouch> answer(const PilotSenses& senses);
    std::vector<PilotTouch> smash(const PilotSenses& senses);
    /// Takes the finger from the careful pilot (lifting it if it is down) and back.
    std::vector<PilotTouch> takeOver();
    PilotTouch down(double x, double y);
    PilotTouch up();

    Pilot::Settings settings_{};
    Pilot pilot_;
    Log log_;
    Mode mode_ = Mode::Pilot;
    bool pilotDown_ = false;
    bool down_ = false;
    double x_ = 0, y_ = 0;
    long heldFrames_ = 0;
    bool buttonsSeen_ = false;
    std::vector<int> tune_;
    double lastNote_ = -1e9;
    double lastNoteFrame_ = -1;
    bool answered_ = true;
    std::size_t next_ = 0;
    double outUntil_ = -1;
    double smashUntil_ = -1;
    int lives_ = -1;
};

}  // namespace testsupport
