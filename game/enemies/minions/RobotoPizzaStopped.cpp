#include "game/enemies/minions/RobotoPizzaStopped.hpp"

namespace game {

void RobotoPizzaStopped::afterConstruct() {
    RobotoPizza::afterConstruct();
    stop();
}

}  // namespace game
