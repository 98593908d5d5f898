#pragma once

#include <vector>

#include "tests/support/PilotSenses.hpp"

namespace testsupport {

/// The safe tiles of burning ground as the pilot reads them from one frame: where a touch may go down and
/// where a finger may slide without leaving the stone. Each tile moves on as it moved in the last frame
/// (the camera's climb, a turning ring, a drifting pair, a sinking band), so a point can be judged a moment
/// ahead. Touching tiles make one floor: a seam between two of them bears the finger.
class PilotTiles final {
  public:
    struct Spot {
        double x = 0, y = 0;
    };

    /// The tiles of these senses that lie within `reach` pixels of the screen.
    explicit PilotTiles(const PilotSenses& senses, double reach = 40);
    /// The same tiles, only those within `radius` of the point (a cheaper floor for a slide's steps).
    PilotTiles near(Spot at, double radius) const;

    bool empty() const { return stones_.empty(); }
    /// Whether the point, `t` seconds ahead, stands on stone with `margin` pixels of stone round it on every
    /// side (stone of any tile: across a seam too).
    bool bears(Spot p, double t, double margin) const;
    /// Whether the point lies on a tile's stone `t` seconds ahead.
    bool onStone(Spot p, double t) const;
    /// The points to touch down at: on every tile, the point of its stone nearest the goal (kept `margin`
    /// inside its edges) and its middle.
    std::vector<Spot> footholds(Spot goal, double margin) const;

  private:
    struct Stone {
        double left = 0, top = 0, right = 0, bottom = 0, vx = 0, vy = 0;
    };
    PilotTiles() = default;

    std::vector<Stone> stones_;
};

}  // namespace testsupport
