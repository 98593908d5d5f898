#include "game/enemies/minions/RobotoPizzaPointless.hpp"

#include <limits>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"

namespace game {

RobotoPizzaPointless::RobotoPizzaPointless(Key key, double velocityX, double velocityY)
    : BasePizza(key, "pointless"), velocityX_(velocityX), velocityY_(velocityY) {
    needsAttachedPiece_ = false;
}

void RobotoPizzaPointless::initThing() {
    BasePizza::initThing();
    setPointsForKill(0);
}

void RobotoPizzaPointless::initViews() {
    addView(FingerAssets::getImageOrClip("img_roboto_pizza_pointless", FPS));
    addView(FingerAssets::getImageOrClip("img_roboto_pizza_pointless", FPS));
    stoppedView_ = std::numeric_limits<std::size_t>::max();
}

void RobotoPizzaPointless::update(double dt) {
    BasePizza::update(dt);
    setPosition(x() + velocityX_ * dt, y() + velocityY_ * dt);
}

}  // namespace game
