#pragma once

#include <memory>
#include <string>

#include "game/levels/Level.hpp"

namespace eng {
class GameObject;
}

namespace game {

class VFX;
class VFXDangerIncoming;
class VFXPointingSign;

/// A test level that plays the whole effects library, a few effects at a time on the empty field, and wins
/// once the boss-death show at its end is over. Each scene has the screen to itself.
class VfxCatalogue final : public Level {
  public:
    /// When each scene starts, in seconds of the level's timeline.
    static constexpr double POOLED_AT = 0.25;
    static constexpr double WORLD_AT = 1;
    static constexpr double SIGNS_AT = 1.75;
    static constexpr double EXPLOSION_AT = 2.75;
    static constexpr double BOSS_AT = 4.25;

    /// Where the boss of the closing show stands, and the rectangle its explosions cover.
    static constexpr double BOSS_X = 80, BOSS_Y = 90;
    static constexpr double BOSS_LEFT = 55, BOSS_TOP = 75, BOSS_WIDTH = 50, BOSS_HEIGHT = 30;

    std::string chapterTitle() const override { return "Effects"; }
    std::string chapterSubtitle() const override { return "Every one of them"; }
    void initLevel() override;
    void fillMinionTimeline() override;

  private:
    void playPooledEffects();
    void playWorldEffects();
    void playSignsAndGlows();
    void endSignsAndGlows();
    void playBossDeath();

    // Effects that last until the level ends them; held weakly, they may be gone already.
    std::weak_ptr<VFX> groundTrail_, waterTrail_, thunder_, buttonGlow_, laserGlow_;
    std::weak_ptr<VFXPointingSign> sign_;
    std::weak_ptr<VFXDangerIncoming> marker_;
    std::weak_ptr<eng::GameObject> rocket_, boss_;
    double markerTime_ = 0;
};

}  // namespace game
