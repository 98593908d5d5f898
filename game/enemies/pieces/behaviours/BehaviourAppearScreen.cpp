#include "game/enemies/pieces/behaviours/BehaviourAppearScreen.hpp"

#include <cstdint>
#include <memory>

#include "engine/anim/Tween.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Thing.hpp"

namespace game {

BehaviourAppearScreen::BehaviourAppearScreen(double toX, double toY, double tweenTime)
    : toX_(toX), toY_(toY), tweenTime_(tweenTime) {}

Thing* BehaviourAppearScreen::controlled() const {
    return controlled_.get();
}

void BehaviourAppearScreen::startBehaviour(Thing& thing) {
    controlled_ = thing.ref();
    // The tween is bound to the thing, so it stops once the thing is gone; a thing drawn again from a pool is
    // another generation and no longer moved. The setters hold a pointer and a number: they fit in the
    // functions themselves.
    Thing* const t = &thing;
    const std::uint64_t generation = thing.refGeneration();
    auto tween = CustomRenderer::instance().gameClock().tween(&thing, tweenTime_);
    const auto owner = controlled_.lock();
    if (!owner) return;
    tween->bindTo(std::weak_ptr<const void>(owner));
    tween->to(
        [t, generation](double v) {
            if (t->refGeneration() == generation) t->setScreenX(v);
        },
        [t, generation] { return t->refGeneration() == generation ? t->screenX() : 0.0; }, toX_);
    tween->to(
        [t, generation](double v) {
            if (t->refGeneration() == generation) t->setScreenY(v);
        },
        [t, generation] { return t->refGeneration() == generation ? t->screenY() : 0.0; }, toY_);
}

}  // namespace game
