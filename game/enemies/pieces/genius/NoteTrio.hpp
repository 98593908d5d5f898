#pragma once

#include <cstdint>

namespace game {

/// One note of the memory game's tune: its colour, the wait after the note before it (or after the start),
/// and how long its buttons stay lit.
struct NoteTrio {
    std::uint32_t noteColor = 0;
    double deltaTime = 1;
    double duration = 0.5;
};

}  // namespace game
