#pragma once

#include <cstdint>
#include <string>

#include "game/hud/HudText.hpp"

namespace game {

/// The points waiting in the score buffer with the multiplier reached ("150 x1.2"), under the score. It
/// pulses while the buffer is about to pay out and fades at once when it pays out or is lost.
class ComboScore : public HudText {
  public:
    static constexpr double FONT_SIZE = 12;
    static constexpr double PULSE_SCALE = 1.25;
    static constexpr double PULSE_SHRINK = 0.5;
    static constexpr double FADE_RATE = 10;
    /// Just under 1: the opacity of a combo shown steadily.
    static constexpr double SHOWN_ALPHA = 0.999;

    /// White text scaled down into the box, centred, top-aligned, pivoted at the top centre.
    ComboScore(double width, double height, std::string text = "");

    /// Shows amount and the multiplier with one decimal, opaque, at its home y, with a pulse.
    void updateScoreNow(std::int32_t amount, double multiplier);
    void fade() { fading_ = true; }
    bool fading() const { return fading_; }
    void update(double dt);
    /// Moves it and makes that y its home.
    void setHomeY(double y);
    double homeY() const { return homeY_; }

    /// While set (and not fading) the opacity pulses once a second between 0.5 and 1.
    bool disappearing() const { return disappearing_; }
    void setDisappearing(bool on) { disappearing_ = on; }

  private:
    bool disappearing_ = false;
    double disappearingCount_ = 0;
    double homeY_ = 0;
    bool fading_ = false;
};

}  // namespace game
