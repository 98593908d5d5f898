/*
 * Declares three self-ending HUD effects, two for score changes and one for a boss's name. Each
 * keeps its finished text, hands it out through the text getters and measures its life by the dt
 * passed to update. The score effects count up to a fixed DURATION, while the banner counts down
 * from a time its caller chooses.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/hud/vfx/HUDVFX.hpp"

namespace game {

/// Short HUD effect of paid-out points, in green, with "sfx_win_points".
class HudVfxWinScore final : public HUDVFX {
  public:
    static constexpr std::uint32_t COLOR = 0x00FF00;
    // Seconds of update time before the effect ends; the first update that reaches this total
    // calls die().
    static constexpr double DURATION = 1;
    explicit HudVfxWinScore(std::int64_t score);
    void update(double dt) override;
    std::string className() const override { return "HudVfxWinScore"; }
    std::string text1() const override { return text_; }

  protected:
    void onAdded() override;

  private:
    // The score after separateScoreString, made once in the constructor; later changes to the
    // score do not reach it.
    std::string text_;
    double time_ = 0;
};

/// Short HUD effect of lost points, in red, with "sfx_lose_points" unless silenced.
class HudVfxLoseScore final : public HUDVFX {
  public:
    static constexpr std::uint32_t COLOR = 0xFF0000;
    static constexpr double DURATION = 1;
    explicit HudVfxLoseScore(std::int64_t score, bool withSound = true);
    void update(double dt) override;
    std::string className() const override { return "HudVfxLoseScore"; }
    std::string text1() const override { return text_; }
    bool withSound() const { return withSound_; }

  protected:
    void onAdded() override;

  private:
    std::string text_;
    double time_ = 0;
    // Read when the effect is added, so it decides on the sound only and leaves the text and the
    // duration alone.
    bool withSound_;
};

/// The boss-name banner, shown for duration seconds.
class HudVfxBossName final : public HUDVFX {
  public:
    HudVfxBossName(std::string title, std::string subTitle, double duration);
    void update(double dt) override;
    std::string className() const override { return "HudVfxBossName"; }
    std::string text1() const override { return title_; }
    std::string text2() const override { return subTitle_; }

  private:
    std::string title_;
    std::string subTitle_;
    // Seconds still to show, lowered by each update; the banner dies once this is zero or below.
    double timeLeft_;
};

}  // namespace game
