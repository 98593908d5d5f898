#include "game/enemies/minions/RobotoPizzaPointlessGun.hpp"

#include <limits>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/enemies/pieces/weapons/RobotoPizzaExplodableGun.hpp"
#include "game/enemies/pieces/weapons/RobotoPizzaGun.hpp"

namespace game {

RobotoPizzaPointlessGun::RobotoPizzaPointlessGun(Key key, double velocityX, double velocityY, bool breakable)
    : BasePizza(key, "pointless"), velocityX_(velocityX), velocityY_(velocityY), breakable_(breakable) {}

void RobotoPizzaPointlessGun::initThing() {
    BasePizza::initThing();
    setPointsForKill(0);
}

void RobotoPizzaPointlessGun::initViews() {
    addView(FingerAssets::getImageOrClip("img_roboto_pizza_pointless", FPS));
    addView(FingerAssets::getImageOrClip("img_roboto_pizza_pointless", FPS));
    stoppedView_ = std::numeric_limits<std::size_t>::max();
}

std::shared_ptr<Piece> RobotoPizzaPointlessGun::makeNosePiece() {
    if (breakable_) return Thing::create<RobotoPizzaExplodableGun>();
    return Thing::create<RobotoPizzaGun>();
}

void RobotoPizzaPointlessGun::update(double dt) {
    BasePizza::update(dt);
    setPosition(x() + velocityX_ * dt, y() + velocityY_ * dt);
}

}  // namespace game
