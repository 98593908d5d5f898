#pragma once

#include "game/weapons/Weapon.hpp"

namespace game {

/// A weapon that fires while the finger is held down.
class HoldWeapon : public Weapon {
  public:
    using Weapon::Weapon;

    /// Starts holding: after the charge time the weapon generates its powers.
    virtual void startHold();
    /// Ends holding: no generation, the meter back to level 1.
    virtual void stopHold();
    bool isHolding() const { return holding_; }

  private:
    bool holding_ = false;
};

}  // namespace game
