#pragma once

#include "game/enemies/minions/BasePizza.hpp"

namespace game {

/// A gunless pizza robot drifting at a fixed velocity (also on the water): no points, no edge warning.
class RobotoPizzaPointless final : public BasePizza {
  public:
    explicit RobotoPizzaPointless(Key key, double velocityX = 0, double velocityY = 0);

    void update(double dt) override;
    double velocityX() const { return velocityX_; }
    double velocityY() const { return velocityY_; }

  protected:
    void initThing() override;
    void initViews() override;
    void registerWarning() override {}

  private:
    double velocityX_;
    double velocityY_;
};

}  // namespace game
