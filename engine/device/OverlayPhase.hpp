#pragma once

namespace eng {

/// The phase of a pointer event on the native overlay (the mouse is the finger: a move without a press
/// hovers).
enum class OverlayPhase { Began, Moved, Ended };

}  // namespace eng
