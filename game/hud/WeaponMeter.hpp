#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/Sprite.hpp"

namespace eng {
class Image;
class Quad;
}  // namespace eng

namespace game {

class HudText;

/// One of the two weapon meters at the top left: the weapon's icon in its colour, the level digit (the hold
/// weapon's charge level, the tap weapon's charges), for the hold meter "/" and the power level, and a
/// one-pixel fill line. A rise of the level flashes the bright overlay; above level 1 the hold digit jitters.
class WeaponMeter final : public eng::Sprite {
  public:
    static constexpr double DIGIT_SIZE = 12;
    static constexpr double POWER_SIZE = 9;
    /// The colour of a weapon at level 0 is dimmed to this share.
    static constexpr double DIM = 0.4;
    static constexpr double BRIGHT_ALPHA = 0.999;
    static constexpr double BRIGHT_FADE = 4;
    static constexpr double GROWTH_SCALE = 1.1;
    /// Hold digit jitter, px either way per level.
    static constexpr double JITTER = 0.375;
    /// An icon's stand-in size when the art is missing.
    static constexpr double DEFAULT_ICON = 12;

    explicit WeaponMeter(bool isTap);

    /// The weapon's state of this frame: power level, colour, level (charge or charges) and fill value.
    void updateMeter(int weaponLevel, std::uint32_t weaponColor, int level, double value);
    void update(double dt);

    /// The icon's height: the texts that reach past it do not count.
    double iconHeight() const;
    double iconWidth() const;
    bool isTap() const { return isTap_; }
    /// When set, a rising fill stretches the icon.
    bool showGrowth() const { return showGrowth_; }
    void setShowGrowth(bool on) { showGrowth_ = on; }

    const eng::Image& instruction() const { return *instruction_; }
    const eng::Image& bright() const { return *bright_; }
    const eng::Quad& fill() const { return *fill_; }
    const HudText& levelText() const { return *levelText_; }
    const HudText& miniLevelText() const { return *miniLevelText_; }

  private:
    std::shared_ptr<eng::Image> instruction_;
    std::shared_ptr<eng::Image> bright_;
    std::shared_ptr<eng::Quad> fill_;
    std::shared_ptr<HudText> levelText_;
    std::shared_ptr<HudText> miniLevelText_;
    int oldLevel_ = 1000;
    bool showGrowth_ = false;
    bool isTap_;
};

}  // namespace game
