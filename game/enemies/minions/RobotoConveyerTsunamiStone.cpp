#include "game/enemies/minions/RobotoConveyerTsunamiStone.hpp"

#include <vector>

#include "engine/anim/Tween.hpp"
#include "game/CustomRenderer.hpp"
#include "game/GameplayWorld.hpp"
#include "game/StageSize.hpp"
#include "game/enemies/minions/MinionParts.hpp"
#include "game/enemies/pieces/behaviours/BehaviourCycle.hpp"

namespace game {

namespace {

std::vector<Vector2D> crossing(double screenY) {
    const double w = StageSize::WIDTH;
    return {{RobotoConveyerTsunamiStone::RIGHT_POINT * w, screenY},
            {RobotoConveyerTsunamiStone::LEFT_POINT * w, screenY}};
}

}  // namespace

RobotoConveyerTsunamiStone::RobotoConveyerTsunamiStone(Key key, double screenY, double tweenTime)
    : RobotoConveyer(key, {.x = ENTRY_X,
                           .y = screenY,
                           .behaviour = BehaviourCycle::make(true, crossing(screenY), tweenTime,
                                                             BehaviourCycle::DEFAULT_TRANSITION)}) {}

void RobotoConveyerTsunamiStone::afterConstruct() {
    RobotoConveyer::afterConstruct();
    auto stone = MinionParts::tsunamiStone(x(), y());
    stone_ = stone->ref();
    attachThing(0, 0, stone);
}

void RobotoConveyerTsunamiStone::die(bool reward) {
    auto* world = GameplayWorld::current();
    if (!world || world->isInCamera(x(), y(), DIE_MARGIN)) RobotoConveyer::die(reward);
    if (!behaviour()) return;
    dropBehaviour();
    const double toX = x() < MIDDLE_X ? LEAVE_LEFT_X : LEAVE_RIGHT_X;
    const eng::Ref<Thing> self = ref();
    CustomRenderer::instance()
        .gameClock()
        .tween(this, LEAVE_TIME)
        ->to(
            [self](double v) {
                if (auto* t = self.get()) t->setScreenX(v);
            },
            [self] { return self.get() ? self.get()->screenX() : 0.0; }, toX);
}

}  // namespace game
