#pragma once

namespace game {

/// What the pools and the avatar need to know of a safe-ground tile: that it is one, and its contour.
class SafeGroundTile {
  public:
    virtual ~SafeGroundTile() = default;
    /// Hides the tile's contour sprite; called each time a tile goes back to its pool.
    virtual void disableContour() = 0;
};

}  // namespace game
