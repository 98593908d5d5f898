#pragma once

#include <cstdint>
#include <string>

#include "game/weapons/Weapon.hpp"

namespace game {

/// A weapon that fires one charge per tap.
class TapWeapon : public Weapon {
  public:
    static constexpr int MAX_CHARGES = 3;

    TapWeapon(std::string name, std::uint32_t color, std::string icon = {});

    /// With a charge left creates the power at (x, y), spends the charge and returns true; else false.
    virtual bool tap();
    /// One charge less (no lower bound) and the meter emptied.
    virtual void loseAmmo();
    /// The meter full while a charge remains, else empty; the amount is not used.
    virtual void augmentForce(double amount);

  protected:
    /// Creates the weapon's power at (x, y); the weapon kinds fill it.
    virtual void createPower() {}
};

}  // namespace game
