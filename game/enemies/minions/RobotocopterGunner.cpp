#include "game/enemies/minions/RobotocopterGunner.hpp"

#include <utility>

namespace game {

RobotocopterGunner::RobotocopterGunner(Key key, std::vector<Vector2D> trail, double velocity)
    : Robotocopter(key, std::move(trail), velocity) {}

}  // namespace game
