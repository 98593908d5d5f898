#include "game/enemies/minions/RobotoConveyer3x1.hpp"

#include <memory>

#include "game/enemies/pieces/behaviours/BehaviourAppearScreen.hpp"

namespace game {

RobotoConveyer3x1::RobotoConveyer3x1(Key key, double x, double y, double toX, double toY, double tweenTime)
    : RobotoConveyer(key, 3, 1, x, y, std::make_shared<BehaviourAppearScreen>(toX, toY, tweenTime),
                     "pe_roboto_conveyer_3x1", "img_roboto_conveyer_3x1") {}

}  // namespace game
