#include "game/enemies/minions/RobotoPizzaRunner.hpp"

#include <limits>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/enemies/pieces/weapons/RobotoPizzaExplodableGun.hpp"

namespace game {

RobotoPizzaRunner::RobotoPizzaRunner(Key key, bool waitForScreen)
    : BasePizza(key, "pizzaRunner"), waitForScreen_(waitForScreen) {}

void RobotoPizzaRunner::initViews() {
    addView(FingerAssets::getImageOrClip("img_roboto_pizza_runner_happy", FPS));
    addView(FingerAssets::getImageOrClip("img_roboto_pizza_runner_desperate", FPS));
    // No stopped look: a runner never stops.
    stoppedView_ = std::numeric_limits<std::size_t>::max();
}

std::shared_ptr<Piece> RobotoPizzaRunner::makeNosePiece() {
    return Thing::create<RobotoPizzaExplodableGun>();
}

void RobotoPizzaRunner::update(double dt) {
    BasePizza::update(dt);
    if (isSwimming_) return;
    // It has appeared once coming into view armed its removal off the view.
    if (waitForScreen_ && !outOfScreenDestroyEnabled()) return;
    setY(y() + PIZZA_VELOCITY * dt);
    if (!happy_) desperate(0, DESPERATION_ACCELERATION * dt);
}

}  // namespace game
