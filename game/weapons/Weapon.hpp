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

}  // namespace game
