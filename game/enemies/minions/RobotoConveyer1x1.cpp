#include "game/enemies/minions/RobotoConveyer1x1.hpp"

#include <memory>

#include "game/enemies/pieces/behaviours/BehaviourAppearScreen.hpp"

namespace game {

RobotoConveyer1x1::RobotoConveyer1x1(Key key, double x, double y, double toX, double toY, double tweenTime)
    : RobotoConveyer(key, 1, 1, x, y, std::make_shared<BehaviourAppearScreen>(toX, toY, tweenTime),
                     "pe_roboto_conveyer_1x1", "img_roboto_conveyer_1x1") {}

}  // namespace game
