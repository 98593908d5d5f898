#pragma once

#include <optional>
#include <string>

#include "game/hud/vfx/HUDVFX.hpp"

namespace game {

/// The panel of a running challenge: "CHALLENGE", after 2.5 s "DO IT!", with the instruction, a score field
/// and, when asked, a time field.
class HudVFXChallenge final : public HUDVFX {
  public:
    static constexpr double DO_IT_DELAY = 2.5;
    static constexpr std::uint32_t WINNING_COLOR = 0x00FF00;

    HudVFXChallenge(Key key, std::string instruction, bool hasTimeCounter = true,
                    std::optional<std::string> imgShowTextureName = std::nullopt);

    /// Score and par joined by " / " (whole numbers plain, others with one decimal).
    void updatePoints(double score, double scorePar, bool winning = false);
    /// Two-digit minutes and two-digit seconds.
    void updateTime(double seconds);
    void update(double dt) override;

    std::string className() const override { return "HudVFXChallenge"; }
    std::string text1() const override { return instruction_; }
    std::string text2() const override { return imgShowTextureName_.value_or(""); }
    const std::string& title() const { return title_; }
    const std::string& pointsText() const { return pointsText_; }
    const std::string& timeText() const { return timeText_; }
    bool winning() const { return winning_; }
    bool hasTimeCounter() const { return hasTimeCounter_; }

  protected:
    void onAdded() override;

  private:
    std::string instruction_;
    bool hasTimeCounter_;
    std::optional<std::string> imgShowTextureName_;
    std::string title_ = "CHALLENGE";
    std::string pointsText_;
    std::string timeText_;
    bool winning_ = false;
    double time_ = 0;
};

}  // namespace game
