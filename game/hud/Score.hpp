#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/hud/HudText.hpp"

namespace game {

/// The banked score of the level as seven digits at the top of the HUD, or "NO POINTS" in red once the par
/// time has run out. It can also count up to a new value step by step, with a tick every fifth step (the
/// results screen does). Step sizes are 64-bit, so any stored 32-bit score counts without overflow.
class Score : public HudText {
  public:
    /// A count covers the difference in about this many seconds.
    static constexpr double SECONDS_TO_WIN = 5;
    static constexpr int DIGITS = 7;
    static constexpr double FONT_SIZE = 12;
    static constexpr double PULSE_SCALE = 1.25;
    static constexpr double PULSE_SHRINK = 0.5;
    static constexpr int TICK_EVERY = 5;
    static constexpr std::uint32_t TOO_SLOW_COLOR = 0xFF1212;
    static constexpr double TOO_SLOW_FADE = 2;
    static constexpr const char* TOO_SLOW_TEXT = "NO POINTS";
    static constexpr const char* TICK_SOUND = "sfx_hud_score";

    /// White text scaled down into the box, centred, top-aligned, pivoted at the top centre.
    Score(double width, double height, std::string text = "0000000");

    /// The new target (ignored once too slow); immediate shows it at once with a pulse.
    void updateScore(std::int32_t amount, bool immediate = true);
    void addScore(std::int32_t amount, bool immediate = true);
    /// Counting, pulse and colour.
    void update(double dt);
    /// Shows 0, then "NO POINTS" turning red over 2 s of real time; later updates are ignored.
    void tooSlow();
    bool isTooSlow() const { return isTooSlow_; }
    /// The number in decimal, "0" in front to at least width characters; a sign stays in front.
    static std::string zeroPad(std::int64_t number, int width);
    /// Shown = target at once, no pulse.
    void immediateUpdate();
    /// 1 when the target is 0 or less, else shown / target.
    double scoreCompletionRatio() const;
    std::int32_t scoreBeingShownRightNow() const { return nowScore_; }
    std::int32_t targetScore() const { return targetScore_; }
    bool isShowingCorrectPoints() const { return nowScore_ == targetScore_; }
    /// Blends the colour to newColor over time seconds on the HUD clock.
    void changeColor(std::uint32_t newColor, double time, const char* transition = "easeOut");
    /// Counting steps taken over the widget's life.
    std::int64_t stepsTaken() const { return scoreDelayer_; }

    /// Seconds per counting step.
    double scoreDelay() const { return scoreDelay_; }
    void setScoreDelay(double seconds) { scoreDelay_ = seconds; }
    /// Position 0..1 of the colour change, which the HUD clock tweens.
    double colorTweener() const { return colorTweener_; }

  private:
    void showNumber(std::int64_t value);

    std::int32_t nowScore_ = 0;
    std::int32_t targetScore_ = 0;
    double scoreDelay_ = 0.01;
    double colorTweener_ = 0;
    std::int64_t scoreDelayer_ = 0;
    double scoreCount_ = 0;
    bool isTooSlow_ = false;
    std::int64_t pointsGainRandom_ = 0;
    std::int64_t pointsGainMinimum_ = 0;
    std::uint32_t beginColor_ = 0xFFFFFF;
    std::uint32_t endColor_ = 0xFFFFFF;
    std::optional<double> colorTweenerBefore_;
};

}  // namespace game
