#pragma once

namespace game {

/// The logical size of the game's picture in stage pixels. The engine receives it (the stage, the renderer's
/// letterbox, the cameras' lens) and every screen lays itself out in it.
struct StageSize final {
    static constexpr double WIDTH = 160;
    static constexpr double HEIGHT = 240;
};

}  // namespace game
