#include "game/CameraView.hpp"

#include "engine/framework/Camera.hpp"
#include "game/StageSize.hpp"

namespace game {

CameraView::CameraView(const eng::Camera& camera, std::shared_ptr<eng::Point> target)
    : camera_(camera), target_(std::move(target)) {}

const Vector2D& CameraView::position() {
    if (dirty_) {
        position_ = topLeft(camera_, *target_);
        dirty_ = false;
    }
    return position_;
}

Vector2D CameraView::screenToWorld(double sx, double sy) {
    const auto& c = position();
    const double zoom = camera_.zoom();
    return {c.x + sx / zoom, c.y + sy / zoom};
}

Vector2D CameraView::topLeft(const eng::Camera& camera, const eng::Point& target) {
    const double zoom = camera.zoom();
    return {target.x - camera.center().x * camera.lensWidth() / zoom,
            target.y - camera.center().y * camera.lensHeight() / zoom};
}

bool CameraView::contains(const Vector2D& c, double x, double y, double margin, double parallaxX,
                          double parallaxY) {
    return !(x < c.x * parallaxX - margin || x > c.x * parallaxX + StageSize::WIDTH + margin ||
             y < c.y * parallaxY - margin || y > c.y * parallaxY + StageSize::HEIGHT + margin);
}

}  // namespace game
