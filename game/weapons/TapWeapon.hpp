#pragma once

#include <string>

#include "game/weapons/Weapon.hpp"

namespace game {

/// A pack of three charges: its charge level is the charges left, each tap that fires spends one, and it is
/// never refilled (a new one picked up replaces it). The meter is full while charges remain and a hit
/// anywhere refills it; it empties at each tap.
class TapWeapon : public Weapon {
  public:
    static constexpr int MAX_CHARGES = 3;
    static constexpr double LEVEL_LENGTH = 20;
    static constexpr const char* ICON = "img_button_icon_tap";

    /// The object is named `name` followed by "_tap_weapon"; it starts full.
    explicit TapWeapon(const std::string& name = "");

    std::string itemIcon() const override { return ICON; }
    /// The amount is not used: the meter full while a charge remains, else empty.
    void augmentForce(double amount) override;

    /// Power level 3, three charges and a full meter.
    void goToFullAmmo();
    /// With a charge left: the weapon's power, one charge less, true; otherwise nothing and false.
    virtual bool tap();
    /// One charge less (callers keep it above 0) and the meter empty.
    void loseAmmo();
};

}  // namespace game
