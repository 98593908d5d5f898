#pragma once

namespace testsupport {

/// One touch event a pilot makes in the gap after a frame, at the screen point (Up ends the touch where it
/// is).
struct PilotTouch {
    enum class Verb { Down, Move, Up };
    Verb verb = Verb::Down;
    double x = 0, y = 0;
};

}  // namespace testsupport
