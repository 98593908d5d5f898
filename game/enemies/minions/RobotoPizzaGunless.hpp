#pragma once

#include "game/enemies/minions/RobotoPizza.hpp"

namespace game {

/// A pizza robot without a gun: it walks its distances and stands, never notices anything and so never
/// flees; the avatar's touch or one hit destroys it for its points.
class RobotoPizzaGunless final : public RobotoPizza {
  public:
    explicit RobotoPizzaGunless(Key key) : RobotoPizza(key, {.withGun = false}) {}
    /// The walk of the record; it never has a gun, whatever the record says.
    RobotoPizzaGunless(Key key, Settings settings) : RobotoPizza(key, without(settings)) {}

  private:
    static Settings without(Settings settings) {
        settings.withGun = false;
        return settings;
    }
};

}  // namespace game
