#include "game/enemies/pieces/behaviours/BehaviourAppearScreen.hpp"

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
    const eng::Ref<Thing> ref = controlled_;
    auto tween = CustomRenderer::instance().gameClock().tween(&thing, tweenTime_);
    tween->to(
        [ref](double v) {
            if (auto* t = ref.get()) t->setScreenX(v);
        },
        [ref] { return ref.get() ? ref.get()->screenX() : 0.0; }, toX_);
    tween->to(
        [ref](double v) {
            if (auto* t = ref.get()) t->setScreenY(v);
        },
        [ref] { return ref.get() ? ref.get()->screenY() : 0.0; }, toY_);
}

}  // namespace game
