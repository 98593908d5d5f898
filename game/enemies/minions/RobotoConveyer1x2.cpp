#include "game/enemies/minions/RobotoConveyer1x2.hpp"

#include <memory>

#include "game/enemies/pieces/behaviours/BehaviourAppearScreen.hpp"

namespace game {

RobotoConveyer1x2::RobotoConveyer1x2(Key key, double x, double y, double toX, double toY, double tweenTime)
    : RobotoConveyer(key, 1, 2, x, y, std::make_shared<BehaviourAppearScreen>(toX, toY, tweenTime),
                     "pe_roboto_conveyer_1x2", "img_roboto_conveyer_1x2") {}

}  // namespace game
