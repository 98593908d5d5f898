#include "game/enemies/minions/Robotocopter.hpp"

#include <cmath>
#include <utility>

namespace game {

Robotocopter::Robotocopter(Key key, std::vector<Vector2D> trail, double velocity)
    : Piece(key, "robotocopter"), trail_(std::move(trail)), velocity_(velocity) {}

void Robotocopter::afterConstruct() {
    Piece::afterConstruct();
    setLifePoints(3);
    setScorePoints(100);
}

void Robotocopter::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    if (trail_.empty()) {
        kill();
        return;
    }
    const Vector2D& target = trail_.front();
    const double dx = target.x - screenX();
    const double dy = target.y - screenY();
    const double dist = std::sqrt(dx * dx + dy * dy);
    const double step = velocity_ * dt;
    if (dist <= step) {
        setScreenPosition(target.x, target.y);
        trail_.erase(trail_.begin());
    } else {
        setScreenPosition(screenX() + dx / dist * step, screenY() + dy / dist * step);
    }
}

}  // namespace game
