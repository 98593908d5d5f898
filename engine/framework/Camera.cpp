/*
 * Keeps the view's top-left in world px, easing it toward a goal derived from the target, and
 * converts points between world and screen from it.
 */
#include "engine/framework/Camera.hpp"

namespace eng {

Camera::Camera() = default;

Point Camera::goal() const {
    // The lens covers less world when zoomed in: target 500, centre 0.5, lens 800 and zoom 2 give
    // 500 - 200 = 300.
    const double z = zoom();
    return {target_->x - center_.x * lens_.x / z, target_->y - center_.y * lens_.y / z};
}

void Camera::update() {
    if (!target_) return;
    // With easing 0.25, a position of 0 and a goal of 100 go to 25, then 43.75.
    const Point g = goal();
    // Easing 1 assigns the goal outright so the position carries no rounding from the blend.
    position_.x = easing_.x >= 1 ? g.x : position_.x + (g.x - position_.x) * easing_.x;
    position_.y = easing_.y >= 1 ? g.y : position_.y + (g.y - position_.y) * easing_.y;
}

void Camera::snap() {
    if (target_) position_ = goal();
}

Point Camera::screenToWorld(double sx, double sy) const {
    const double z = zoom();
    return {position_.x + sx / z, position_.y + sy / z};
}

Point Camera::worldToScreen(double wx, double wy) const {
    const double z = zoom();
    return {(wx - position_.x) * z, (wy - position_.y) * z};
}

bool Camera::isInCamera(double x, double y, double margin, double parallaxX, double parallaxY) const {
    return contains(position_, lens_, x, y, margin, parallaxX, parallaxY);
}

bool Camera::contains(const Point& topLeft, const Point& lens, double x, double y, double margin,
                      double parallaxX, double parallaxY) {
    // Parallax scales the corner only: position 200 at parallax 0.5 tests from 100, with lens and
    // margin unchanged.
    const double left = topLeft.x * parallaxX;
    const double top = topLeft.y * parallaxY;
    return !(x < left - margin || x > left + lens.x + margin || y < top - margin ||
             y > top + lens.y + margin);
}

}  // namespace eng
