#pragma once

#include "game/enemies/minions/RobotoPizza.hpp"

namespace game {

/// An armed pizza robot that stands where it is put, showing its stopped clip; disarmed it flees sideways.
class RobotoPizzaStopped final : public RobotoPizza {
  public:
    explicit RobotoPizzaStopped(Key key)
        : RobotoPizza(key, {.distance = 0, .distanceSide = 0, .runUp = false}) {}

  protected:
    void afterConstruct() override;
};

}  // namespace game
