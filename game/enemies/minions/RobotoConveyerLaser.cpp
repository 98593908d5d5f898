#include "game/enemies/minions/RobotoConveyerLaser.hpp"

#include <algorithm>
#include <utility>

#include "game/enemies/minions/LaseRobotoControlled.hpp"
#include "game/enemies/pieces/behaviours/BehaviourCycle.hpp"

namespace game {

RobotoConveyerLaser::RobotoConveyerLaser(Key key, double screenX, double screenY, double chargeTime,
                                         std::vector<Vector2D> cycle, double tweenTime,
                                         std::vector<int> shootingPoints)
    : RobotoConveyer(
          key, 1, 1, screenX, screenY,
          BehaviourCycle::make(true, std::move(cycle), tweenTime, BehaviourCycle::DEFAULT_TRANSITION)),
      chargeTime_(chargeTime),
      shootingPoints_(std::move(shootingPoints)) {}

void RobotoConveyerLaser::afterConstruct() {
    RobotoConveyer::afterConstruct();
    auto rider = Thing::create<LaseRobotoControlled>(chargeTime_, false, false);
    rider_ = eng::Ref<LaseRobotoControlled>(rider);
    attachPiece(0, 0, rider);
}

void RobotoConveyerLaser::update(double dt) {
    RobotoConveyer::update(dt);
    auto* cycle = dynamic_cast<BehaviourCycle*>(behaviour());
    if (!cycle) return;
    const int index = cycle->indexSettingOffTo();
    if (index == lastIndex_) return;
    if (auto* laser = rider_.get()) {
        if (std::find(shootingPoints_.begin(), shootingPoints_.end(), index) != shootingPoints_.end())
            laser->fire();
        else
            laser->stop();
    }
    lastIndex_ = index;
}

}  // namespace game
