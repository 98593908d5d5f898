#pragma once

#include <memory>

#include "engine/display/Point.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class Camera;
}

namespace game {

/// Where the view of a gameplay state lies in the world: the world point at its top-left corner, where the
/// camera heads for the point it follows, cached until the camera moves; whether a world point is in view of
/// the stage's size; where a screen point lies in the world. The formulas are the engine camera's.
class CameraView final {
  public:
    /// The camera and the target it follows (the middle of the view's top edge, shared with the director).
    /// The camera must follow the target.
    CameraView(const eng::Camera& camera, std::shared_ptr<eng::Point> target);

    /// The top-left corner, computed at the first call after the camera moved.
    const Vector2D& position();
    /// The corner as last computed (also while the state changes and the camera must not be read).
    const Vector2D& cachedPosition() const { return position_; }
    /// The camera may have moved: the next read computes the corner anew.
    void moved() { dirty_ = true; }
    const std::shared_ptr<eng::Point>& target() const { return target_; }

    /// The world point under a screen point (stage pixels), with the camera's zoom.
    Vector2D screenToWorld(double sx, double sy);

    /// The top-left corner of the view of a camera on its target.
    static Vector2D topLeft(const eng::Camera& camera);
    /// Whether a world point lies in the view whose corner is `topLeft` grown by `margin` on every side
    /// (edges inside); with parallax factors the corner is scaled first, as a layer that scrolls slower sees
    /// it.
    static bool contains(const Vector2D& topLeft, double x, double y, double margin = 0, double parallaxX = 1,
                         double parallaxY = 1);

  private:
    const eng::Camera& camera_;
    std::shared_ptr<eng::Point> target_;
    Vector2D position_;
    bool dirty_ = true;
};

}  // namespace game
