#pragma once

#include <cstdint>
#include <string>

#include "engine/framework/GameObject.hpp"
#include "game/weapons/IItem.hpp"

namespace game {

/// The base of the avatar's weapons and the item that altars give: a framework object updated every frame,
/// creating its powers at (x, y), which the avatar keeps on itself.
class Weapon : public eng::GameObject, public IItem {
  public:
    static constexpr int MAX_WEAPON_LEVEL = 3;

    /// name: for a hold weapon its colour word followed by "_hold_weapon" (the same name, the same colour);
    /// icon: the texture of the altar's icon.
    Weapon(std::string name, std::uint32_t color, std::string icon = {});

    std::string itemIcon() const override { return icon_; }
    std::uint32_t itemColor() const override { return itemColor_; }
    std::uint32_t itemPaletteColor() const override { return itemColor_; }
    std::string itemName() const override { return name(); }

    /// The weapon's level, 1 to 3.
    int weaponLevel = 1;
    /// The filled charge levels of the meter (for a tap weapon the charges left).
    int level = 1;
    /// The meter's fill, 0 to 1.
    double meterValue = 1;

    bool isAtMaxLevel() const { return weaponLevel >= MAX_WEAPON_LEVEL; }
    /// Registers the weapon classes built so far, so that the next state can make a weapon of a class.
    static void registerClasses();
    /// One level up; false at the limit.
    virtual bool levelUp();
    /// One level down; false at level 1.
    virtual bool levelDown();

  private:
    std::uint32_t itemColor_;
    std::string icon_;
};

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
