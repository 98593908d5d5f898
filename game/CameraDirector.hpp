#pragma once

#include <memory>
#include <string>

#include "engine/anim/Transition.hpp"
#include "engine/core/SignalGuard.hpp"
#include "engine/display/Point.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class Camera;
class Tween;
}  // namespace eng

namespace game {

/// The only mover of the camera target: timed moves, a scrolling velocity, and zooming in on a point and
/// back. Every tween runs on the game clock, so it slows down with the game and stands still while it is
/// paused.
class CameraDirector final {
  public:
    /// Keeps the shared target (only its x and y change) and the camera whose zoom and centre it tweens.
    CameraDirector(std::shared_ptr<eng::Point> target, eng::Camera& camera);
    /// A gameplay's director: a new target at the top middle of a view `width` wide, which the camera follows
    /// at once (centre (0.5, 0), no easing, zoom 1).
    static std::unique_ptr<CameraDirector> takeCamera(eng::Camera& camera, double width);
    ~CameraDirector();
    CameraDirector(const CameraDirector&) = delete;
    CameraDirector& operator=(const CameraDirector&) = delete;

    /// The target's present velocity, px/s; eased toward velocityTarget while no move runs.
    Vector2D velocity;
    /// The velocity callers ask for.
    Vector2D velocityTarget;

    const std::shared_ptr<eng::Point>& target() const { return target_; }
    double x() const { return target_->x; }
    double y() const { return target_->y; }
    /// Cancels (as stop), then sets the coordinate.
    void setX(double value);
    void setY(double value);
    double zoom() const;
    void setZoom(double value);
    /// Where a world point shows on the screen, the zoom counted.
    Vector2D worldToScreen(double x, double y) const;

    /// Velocity to (0, 0) and the current move off the clock; velocityTarget stays.
    void stop();
    /// One frame with the slowed frame time: a running move wins over the velocity.
    void update(double timeDelta);
    /// Cancels, then moves the target to (x, y) over time seconds; this becomes the current move.
    void tweenTo(double x, double y, double time, eng::Transition transition = {});
    /// Cancels, remembers the target, then tweens the target to (x, y), the centre to the middle of the view
    /// and the zoom to the factor given.
    void zoomIn(double x, double y, double zoom, double time, eng::Transition transition = "easeInOut");
    /// Tweens the target back to where the last zoomIn found it, the centre to (0.5, 0) and the zoom to 1.
    void zoomOut(double time, eng::Transition transition = "easeInOut");
    /// The timeline's velocity change: velocityTarget.y at once, velocity.y at once or linearly over time.
    void changeVelocityY(double value, double time = 0);

    /// Whether a move started by tweenTo is still running.
    bool moving() const;

  private:
    std::shared_ptr<eng::Tween> tweenOnClock(double time, eng::Transition transition);

    std::shared_ptr<eng::Point> target_;
    eng::Camera& camera_;
    std::shared_ptr<eng::Tween> move_;
    // Tweens are bound to this: none reaches a director that is gone.
    eng::SignalGuard guard_;
    double zoomFromX_ = 0;
    double zoomFromY_ = 0;
    bool zoomed_ = false;
};

}  // namespace game
