#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/hud/vfx/HUDVFX.hpp"

namespace eng {
class Image;
class Texture;
class Tween;
}  // namespace eng

namespace game {

class FingerTextField;

/// The panel of a running challenge. It opens with a shout (shake, flash, "CHALLENGE" zooming in over a
/// darkened screen, the instruction and perhaps a picture crossing it); 2.5 s later the title turns into
/// "DO IT!" and takes the play clock's corner, with the score against par under it and, for a timed one, the
/// time. Each change of the score pops the number large in the middle. Killing it brings the clock back.
class HudVFXChallenge final : public HUDVFX {
  public:
    static constexpr double TIME_TO_APPEAR_TITLE = 0.5;
    static constexpr double TIME_TO_DO_IT_AFTER_TITLE = 2;
    static constexpr double VERTICAL_SPACING_TEXTFIELD = 8;
    static constexpr double RIGHT_MARGIN = 2;
    static constexpr std::uint32_t COLOR = 0xFFFF12;
    static constexpr std::uint32_t WINNING_COLOR = 0x12FF12;
    static constexpr const char* TITLE = "CHALLENGE";
    static constexpr const char* DO_IT = "DO IT!";
    static constexpr const char* SOUND = "sfx_vox_challenge";
    static constexpr double TITLE_X = 80, TITLE_Y = 48;
    /// Where "DO IT!" settles: left of the pause button and above the combo's line, shaking included.
    static constexpr double TITLE_CORNER_X = 123, TITLE_CORNER_Y = 8;
    /// The score against par (and the time under it) below the combo's line, which long combos fill.
    static constexpr double SCORE_LINE_Y = 26;
    static constexpr double TITLE_START_SCALE = 8, TITLE_SCALE = 1.5;
    static constexpr double TITLE_SHAKE = 2, TITLE_SHAKE_FOR_GOOD = 0.8;
    static constexpr double VEIL_ALPHA = 0.5;
    static constexpr double INSTRUCTION_Y = 96;
    static constexpr double CROSSING_TIME = 4;
    static constexpr double PICTURE_Y = 168;
    static constexpr double PICTURE_FPS = 12;
    /// The share of the area under the instruction a picture fills.
    static constexpr double PICTURE_SHARE = 0.6;
    static constexpr double PICTURE_AREA_HEIGHT = 144;
    static constexpr double POP_SIZE = 20;
    static constexpr double POP_TIME = 0.5;
    static constexpr double POP_TREMBLE = 2.5;

    HudVFXChallenge(Key key, std::string instruction, bool hasTimeCounter = true,
                    std::optional<std::string> imgShowTextureName = std::nullopt);
    ~HudVFXChallenge() override;

    /// A stage-sized opaque black texture, made once; the win panel veils with it too.
    static std::shared_ptr<eng::Texture> darkQuadTexture();

    /// Score and par joined by " / " (whole numbers plain, others with one decimal), with a flash and a pop;
    /// from a winning change on both turn green.
    void updatePoints(double score, double scorePar, bool winning = false);
    /// Two-digit minutes and seconds, the separator blinking once a second; nothing without a time line.
    void updateTime(double seconds);
    /// A pop of the number in the middle of the screen.
    void react(double number);
    void update(double dt) override;
    /// Setting it also brings the play clock back.
    void setKill(bool on) override;

    std::string className() const override { return "HudVFXChallenge"; }
    std::string text1() const override { return TITLE; }
    std::string text2() const override { return instruction_; }
    bool hasTimeCounter() const { return static_cast<bool>(textFieldTime_); }
    const std::string& title() const;
    const std::string& pointsText() const;
    /// "" without a time line.
    std::string timeText() const;
    bool winning() const { return conclusion_; }
    double reactionCount() const { return reactionCount_; }
    const FingerTextField& titleField() const { return *textFieldTitle_; }
    const FingerTextField& scoreField() const { return *textFieldScore_; }
    const FingerTextField& popField() const { return *textFieldScoreReaction_; }
    /// Null without a time line.
    const FingerTextField* timeField() const { return textFieldTime_.get(); }
    const eng::Image& veil() const { return *blackQuad_; }

  protected:
    void onAdded() override;

  private:
    void titleLanded();
    void doIt();
    void shake(double strength, bool diminish);

    std::string instruction_;
    std::optional<std::string> imgShowTextureName_;
    double destinyTitleX_;
    double destinyTitleY_;
    std::shared_ptr<FingerTextField> textFieldTitle_;
    double textFieldShakeOriginX_ = 0;
    double textFieldShakeOriginY_ = 0;
    std::shared_ptr<eng::Image> blackQuad_;
    double shakeTitle_ = 0;
    bool diminishShake_ = true;
    std::shared_ptr<FingerTextField> textFieldInstruction_;
    std::shared_ptr<eng::Image> picture_;
    std::shared_ptr<FingerTextField> textFieldTime_;
    std::shared_ptr<FingerTextField> textFieldScore_;
    std::shared_ptr<FingerTextField> textFieldScoreReaction_;
    bool conclusion_ = false;
    double reactionCount_ = 0;
    std::shared_ptr<eng::Tween> reactionTween_;
    double textFieldReactionOriginX_;
    double textFieldReactionOriginY_;
};

}  // namespace game
