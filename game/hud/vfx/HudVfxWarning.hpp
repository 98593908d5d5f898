#pragma once

#include <memory>
#include <string>

#include "game/hud/vfx/HUDVFX.hpp"

namespace eng {
class DelayedCall;
class SoundInstance;
}  // namespace eng

namespace game {

/// The edge-warning sign: a small picture at the left or right edge of the screen that blinks with beeps,
/// then stays lit. The blinks wait on the game clock, so slow motion stretches them and a pause halts them.
/// The warning master pools the signs; an idle one stays registered with the HUD, hidden.
class HudVfxWarning final : public HUDVFX {
  public:
    static constexpr double LEFT_X = 10;
    static constexpr double RIGHT_X = 150;
    /// An x below this snaps to the left edge, any other to the right.
    static constexpr double MIDDLE_X = 80;
    static constexpr const char* TEXTURE = "img_warning_mini";
    static constexpr const char* BEEP = "sfx_suicide_roboto_bip";

    explicit HudVfxWarning(Key key, double delayBetweenHorns = 0.1);

    /// Blinks numHorns times from the screen point (x snapped to an edge).
    void start(double x, double y, int numHorns);
    /// One blink step: a beep when the sign comes up, a blink used when it goes down.
    void horn();
    /// Back to idle: the beep stopped, hidden, the next step cancelled.
    void recycle();
    void die() override;
    /// Moves the sign: x to the nearer edge, y as given.
    void moveTo(double x, double y);

    std::string className() const override { return "HudVfxWarning"; }
    int numHorns() const { return numHorns_; }
    /// True once the blinks are done and the sign is lit for good.
    bool finishedBipping() const { return finishedBipping_; }

  private:
    void stopSound();

    double delayBetweenHorns_;
    int numHorns_ = 0;
    bool finishedBipping_ = false;
    std::shared_ptr<eng::SoundInstance> sound_;
    std::shared_ptr<eng::DelayedCall> pending_;
};

}  // namespace game
