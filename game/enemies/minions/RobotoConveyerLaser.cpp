#include "game/enemies/minions/RobotoConveyerLaser.hpp"

#include <algorithm>
#include <utility>

#include "game/enemies/minions/LaseRobotoControlled.hpp"
#include "game/enemies/pieces/behaviours/BehaviourCycle.hpp"

namespace game {

RobotoConveyerLaser::RobotoConveyerLaser(Key key) : RobotoConveyerLaser(key, Settings{}) {}

RobotoConveyerLaser::RobotoConveyerLaser(Key key, Settings settings)
    : RobotoConveyer(key,
                     {.x = settings.screenX,
                      .y = settings.screenY,
                      .behaviour = BehaviourCycle::make(true, std::move(settings.cycle), settings.tweenTime,
                                                        BehaviourCycle::DEFAULT_TRANSITION)}),
      chargeTime_(settings.chargeTime),
      shootingPoints_(std::move(settings.shootingPoints)) {}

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
