#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game::factory {

/// One room of the factory's column. Its y is the world y of the view's top edge at the room's start (where
/// the camera climbs to); the room function authors the room's entries from it.
struct FactoryRoom {
    /// A new room starts this far above the end of the one before it, unless it says otherwise.
    static constexpr double SCREEN = 240;

    /// The room function's name, as the room list and its tests read it.
    std::string name{};
    /// How far the room reaches above its start (0 for a room of one screen).
    double startToEndDistance = 0;
    std::function<void(double y)> levelFunction{};
    /// The room's background names (after the theme's prefix), bottom first.
    std::vector<std::string> textures{};
    /// How far the camera climbs from the end of the room before to this room's start.
    double startPoint = SCREEN;
};

}  // namespace game::factory
