#pragma once

#include <memory>
#include <string>

#include "game/InvincibilityFeedback.hpp"
#include "game/hud/vfx/HUDVFX.hpp"

namespace eng {
class Image;
}

namespace game {

/// Cracked glass over the screen while the avatar is invincible after a hit: the cracks fade with the square
/// of the time left, and a blocked hit makes them shine white, fading in real time. Under the widgets.
class HudVfxBrokenScreenInvincibilityFeedback final : public HUDVFX, public InvincibilityFeedback {
  public:
    static constexpr const char* CRACKS = "img_glass_break_cut";
    static constexpr const char* SHINE = "img_glass_break_white";
    /// Crack pictures to choose from; their names end in 1 to this.
    static constexpr int NUM_VARIANTS = 1;
    /// Opacity per second the shine loses.
    static constexpr double SHINE_FADE = 2;

    explicit HudVfxBrokenScreenInvincibilityFeedback(Key key);

    /// The cracks' opacity becomes ratio squared; a ratio of 0 or less ends the effect.
    void setInvincibilityDurationRatio(double ratio) override;
    /// The shine at full opacity.
    void shineInvincibility() override;
    bool killed() const override { return kill(); }
    void update(double dt) override;

    std::string className() const override { return "HudVfxBrokenScreenInvincibilityFeedback"; }
    const eng::Image& brokenLines() const { return *brokenLines_; }
    const eng::Image& white() const { return *white_; }

  private:
    std::shared_ptr<eng::Image> brokenLines_;
    std::shared_ptr<eng::Image> white_;
};

}  // namespace game
