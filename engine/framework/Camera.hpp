#pragma once

#include <memory>

#include "engine/display/Point.hpp"

namespace eng {

/// Follows a shared target point. The target is changed in place by whoever moves it (the game's director);
/// update() computes the position (the world point at the view's top-left) once per frame.
class Camera final {
  public:
    Camera();

    /// Follows this point (shared; the camera never replaces it). Null stops following.
    void setTarget(std::shared_ptr<Point> target) { target_ = std::move(target); }
    const std::shared_ptr<Point>& target() const { return target_; }
    /// Where the target sits in the view, in fractions of the lens: (0.5, 0) is the middle of the top edge.
    void setCenter(double x, double y) { center_ = {x, y}; }
    const Point& center() const { return center_; }
    /// Fraction of the remaining distance covered each frame; (1, 1) sits on the target at once.
    void setEasing(double x, double y) { easing_ = {x, y}; }
    const Point& easing() const { return easing_; }
    /// Zoom factor (1 none); ignored while zooming is not allowed.
    void setZoom(double zoom) { zoom_ = zoom; }
    double zoom() const { return zoomAllowed_ ? zoom_ : 1.0; }
    void setZoomAllowed(bool on) { zoomAllowed_ = on; }
    bool zoomAllowed() const { return zoomAllowed_; }
    /// The view size in screen pixels at zoom 1 (the game's stage size; none until set).
    void setLensSize(double width, double height) { lens_ = {width, height}; }
    double lensWidth() const { return lens_.x; }
    double lensHeight() const { return lens_.y; }

    /// One frame's step: eases the position toward the target (no target: the position stays).
    void update();
    /// Puts the position on the target at once.
    void snap();
    /// The top-left of the view in world pixels, as of the last update.
    const Point& position() const { return position_; }
    /// The top-left the position eases to: the target at its place in the lens. Needs a target.
    Point goal() const;

    /// A screen point (stage pixels) to world pixels, with the zoom.
    Point screenToWorld(double sx, double sy) const;
    /// A world point to screen pixels, with the zoom.
    Point worldToScreen(double wx, double wy) const;
    /// Whether a world point is within the view grown by margin on every side; edges count as inside.
    /// The view is always the lens size whatever the zoom; parallax scales the camera position.
    bool isInCamera(double x, double y, double margin = 0, double parallaxX = 1, double parallaxY = 1) const;
    /// The same test for a view of that top-left corner and size.
    static bool contains(const Point& topLeft, const Point& lens, double x, double y, double margin = 0,
                         double parallaxX = 1, double parallaxY = 1);

  private:
    std::shared_ptr<Point> target_;
    Point center_{0.5, 0.5};
    Point easing_{1, 1};
    Point lens_{};
    Point position_{};
    double zoom_ = 1;
    bool zoomAllowed_ = true;
};

}  // namespace eng
