#pragma once

namespace eng {

/// The mouse standing in for the one finger, in device px. Hover is a move with no button held.
struct PointerEvent final {
    enum class Phase { Down, Move, Up, Hover };
    Phase phase = Phase::Hover;
    double x = 0;
    double y = 0;
};

}  // namespace eng
