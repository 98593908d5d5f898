#pragma once

#include <cstdint>
#include <string>

#include "engine/framework/GameObject.hpp"
#include "game/weapons/IItem.hpp"

namespace game {

/// The base of the avatar's weapons and of what altars give: a framework object updated every frame that
/// creates its powers at (x, y), which the avatar keeps on itself. It has a power level (weaponLevel, 1 to 3)
/// and a charge level (level) with a meter counted in "level lengths".
class Weapon : public eng::GameObject, public IItem {
  public:
    static constexpr int LEVEL_LIMIT = 3;
    /// The meter count of one charge level until a kind sets its own.
    static constexpr double DEFAULT_LEVEL_LENGTH = 5;
    static constexpr std::uint32_t DEFAULT_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t DEFAULT_PALETTE_COLOR = 0xAEA4A5;
    static constexpr const char* DEFAULT_ICON = "img_enemy_shot0000";

    /// The object is named `name` followed by "_weapon".
    explicit Weapon(const std::string& name = "");

    // ---- what a kind fills --------------------------------------------------------------------------------
    /// Makes one shot or one tap's power at (x, y); nothing here.
    virtual void generatePower() {}
    std::string itemIcon() const override { return DEFAULT_ICON; }
    std::uint32_t itemColor() const override { return DEFAULT_COLOR; }
    std::uint32_t itemPaletteColor() const override { return DEFAULT_PALETTE_COLOR; }
    std::string itemName() const override { return name(); }

    // ---- levels -------------------------------------------------------------------------------------------
    /// The power level up by one; false, and no change, at the limit.
    virtual bool levelUp();
    /// The power level down by one; false, and no change, at 1.
    virtual bool levelDown();
    /// The meter step: below the power level the count grows by amount and every full length over one
    /// raises the charge level (the overshoot carries); at the power level the meter stays full.
    virtual void augmentForce(double amount);

    // ---- queries ------------------------------------------------------------------------------------------
    /// The charge level.
    int level() const { return level_; }
    /// The power level.
    int weaponLevel() const { return maxLevel_; }
    /// Writes the power level as it is, unchecked.
    void setWeaponLevel(int level) { maxLevel_ = level; }
    int weaponMaxLevel() const { return levelLimit_; }
    bool isAtMaxLevel() const { return maxLevel_ >= levelLimit_; }
    /// The count over one level length; above 1 at times (the meters clamp it).
    double meterValue() const { return powerCount_ / levelLengthAmount_; }
    double powerCount() const { return powerCount_; }
    double levelLengthAmount() const { return levelLengthAmount_; }

    /// Registers the eight colour weapons under their names, so that a state can make a carried one anew.
    static void registerClasses();

  protected:
    /// Runs each time the meter raises the charge level; nothing here.
    virtual void chargeLevelUpEffect() {}
    /// Count 0 and charge level 0.
    virtual void resetMeter();
    void setLevel(int level) { level_ = level; }
    void setPowerCount(double count) { powerCount_ = count; }
    void setLevelLengthAmount(double length) { levelLengthAmount_ = length; }

  private:
    int levelLimit_ = LEVEL_LIMIT;
    int maxLevel_ = 1;
    double levelLengthAmount_ = DEFAULT_LEVEL_LENGTH;
    int level_ = 0;
    double powerCount_ = 0;
};

}  // namespace game
