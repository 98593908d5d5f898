/*
 * Keeps the world position of the view's top-left corner and converts screen points with it; the
 * corner is read from the camera again only after moved() has marked it stale.
 */
#include "game/CameraView.hpp"

#include "engine/framework/Camera.hpp"
#include "game/StageSize.hpp"

namespace game {

CameraView::CameraView(const eng::Camera& camera, std::shared_ptr<eng::Point> target)
    : camera_(camera), target_(std::move(target)) {}

const Vector2D& CameraView::position() {
    if (dirty_) {
        position_ = topLeft(camera_);
        dirty_ = false;
    }
    return position_;
}

Vector2D CameraView::screenToWorld(double sx, double sy) {
    const auto& c = position();
    const double zoom = camera_.zoom();
    // Screen distances shrink by the zoom: with the corner at (100, 50) and zoom 2, screen point
    // (80, 40) is world point (140, 70).
    return {c.x + sx / zoom, c.y + sy / zoom};
}

Vector2D CameraView::topLeft(const eng::Camera& camera) {
    const eng::Point goal = camera.goal();
    return {goal.x, goal.y};
}

bool CameraView::contains(const Vector2D& c, double x, double y, double margin, double parallaxX,
                          double parallaxY) {
    return eng::Camera::contains({c.x, c.y}, {StageSize::WIDTH, StageSize::HEIGHT}, x, y, margin, parallaxX,
                                 parallaxY);
}

}  // namespace game
