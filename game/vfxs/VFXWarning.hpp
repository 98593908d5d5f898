#pragma once

#include <memory>
#include <string>

#include "game/hud/vfx/HUDVFX.hpp"

namespace eng {
class SoundInstance;
}

namespace game {

/// A small warning sign on the HUD's back layer that blinks with beeps at a point of the screen, then goes.
/// Its steps wait on the game clock, so it stops in a pause. Make it with HUDVFX::make.
class VFXWarning final : public HUDVFX {
  public:
    /// Where it blinks and how often, by name.
    struct Settings {
        double screenX = 0;
        double screenY = 0;
        double delayBetweenHorns = 0.1;
        int numHorns = 3;
    };

    VFXWarning(Key key, const Settings& settings);

    /// One step of the blinking: a beep when the sign comes up, a count when it goes down.
    void horn();
    void die() override;
    std::string className() const override { return "VFXWarning"; }

    int numHorns() const { return numHorns_; }
    double delayBetweenHorns() const { return delayBetweenHorns_; }
    const std::shared_ptr<eng::SoundInstance>& sound() const { return sound_; }
    /// Beeps so far.
    int beeps() const { return beeps_; }

  protected:
    void onAdded() override;

  private:
    double delayBetweenHorns_;
    int numHorns_;
    std::shared_ptr<eng::SoundInstance> sound_;
    int beeps_ = 0;
};

}  // namespace game
