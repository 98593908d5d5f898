#include "game/enemies/minions/RobotoPizza.hpp"

#include "game/GameplayWorld.hpp"
#include "game/StageSize.hpp"
#include "game/enemies/pieces/weapons/RobotoPizzaExplodableGun.hpp"
#include "game/enemies/pieces/weapons/RobotoPizzaGun.hpp"

namespace game {

namespace {

/// Takes one step off the distance left; a distance that would change sign becomes 0.
double walkAxis(double& left, double step) {
    if (left == 0) return 0;
    const double moved = left > 0 ? step : -step;
    const double after = left - moved;
    left = (after > 0) == (left > 0) && after != 0 ? after : 0;
    return moved;
}

}  // namespace

RobotoPizza::RobotoPizza(Key key) : RobotoPizza(key, Settings{}) {}

RobotoPizza::RobotoPizza(Key key, const Settings& settings)
    : BasePizza(key, "pizza"),
      walkingDistanceX_(settings.distanceSide),
      walkingDistanceY_(settings.distance),
      desperationAxisY_(settings.runUp),
      withGun_(settings.withGun) {
    needsAttachedPiece_ = settings.withGun;
}

std::shared_ptr<Piece> RobotoPizza::makeNosePiece() {
    if (!withGun_) return nullptr;
    auto* world = GameplayWorld::current();
    if (world && world->isInfinityRun()) return Thing::create<RobotoPizzaExplodableGun>();
    return Thing::create<RobotoPizzaGun>();
}

void RobotoPizza::walk(double dt) {
    const double step = PIZZA_VELOCITY * dt;
    const double dx = walkAxis(walkingDistanceX_, step);
    const double dy = walkAxis(walkingDistanceY_, step);
    setPosition(x() + dx, y() + dy);
}

void RobotoPizza::update(double dt) {
    BasePizza::update(dt);
    if (isSwimming_) return;
    if (happy_) {
        walk(dt);
        if (walkingDistanceX_ == 0 && walkingDistanceY_ == 0) stop();
        return;
    }
    const double a = DESPERATION_ACCELERATION * dt;
    if (desperationAxisY_)
        desperate(0, -a);
    else
        desperate(screenX() > StageSize::WIDTH / 2 ? a : -a, 0);
}

}  // namespace game
