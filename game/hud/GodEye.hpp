#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/anim/Transition.hpp"
#include "engine/display/Sprite.hpp"

namespace eng {
class Quad;
}

namespace game {

/// Two black eyelids that close over the screen from above and below, a red tint for a hurt avatar and a
/// white light for waking up. Every movement runs on the HUD clock, so it goes on through slow motion, hit
/// freezes and pauses. The lowest child of the HUD: the effects and end screens draw over closed lids.
class GodEye final : public eng::Sprite {
  public:
    /// Share of a hurt blink spent closing; the rest reopens.
    static constexpr double HURT_CLOSE_SHARE = 0.7;
    /// The three stages of the closing on death, as shares of its duration, and where each leaves the lids.
    static constexpr double LOSE_STAGE1 = 0.3, LOSE_STAGE2 = 0.6, LOSE_STAGE3 = 0.1;
    static constexpr double LOSE_UPPER1 = 0.2, LOSE_LOWER1 = 0.3;
    static constexpr double LOSE_UPPER2 = 0.5, LOSE_LOWER2 = 0.6;
    /// The light outlasts the opening by this much.
    static constexpr double OPEN_LIGHT_EXTRA = 0.1;
    /// The prologue's trembling loop between two half-closed places, then the last closing.
    static constexpr double ULTRA_FIRST = 0.3, ULTRA_SECOND = 0.2;
    static constexpr double ULTRA_FIRST_TIME = 0.5, ULTRA_SECOND_TIME = 0.8;
    static constexpr double ULTRA_END_TIME = 1, ULTRA_SHUT_TIME = 0.2;
    static constexpr std::uint32_t HURT_COLOR = 0xFF0000;
    static constexpr double LID_MARGIN = 20;

    /// Open lids and hidden overlays over a stage of that size.
    GodEye(double stageWidth, double stageHeight);
    ~GodEye() override;

    void instantOpen();
    void instantClose();
    /// The blink of a lost life: red tint, shut at 0.7 x duration (every power but the exempt ones goes
    /// then), open again at the end. Leaves running lid tweens alone.
    void dramaHurt(double duration = 0.6);
    /// The closing of the last life, in three stages; the lids stay shut.
    void dramaLose(double duration = 3);
    /// From shut lids under a white light to open ones; the light goes 0.1 s later.
    void dramaOpen(double duration = 3);
    /// The prologue's trembling half-closed loop; the player controller is switched off.
    void startDramaHurtUltra();
    /// Ends the loop with a last closing; control is not given back.
    void endDramaHurtUltra();

    /// How far each lid is closed: 0 open, 1 shut.
    double upperClosed() const;
    double lowerClosed() const;
    const eng::Quad& upperLid() const { return *upperLid_; }
    const eng::Quad& bottomLid() const { return *bottomLid_; }
    const eng::Quad& hurtQuad() const { return *hurtQuad_; }
    const eng::Quad& lightQuad() const { return *lightQuad_; }

  private:
    double upperAt(double closed) const { return upperOpenY_ + (upperCloseY_ - upperOpenY_) * closed; }
    double lowerAt(double closed) const { return bottomOpenY_ + (bottomCloseY_ - bottomOpenY_) * closed; }
    void hideOverlays();
    void cancelLidTweens();
    /// Both lids to their fractions over duration; onDone when the lower lid's tween completes.
    void moveLids(double upper, double lower, double duration, eng::Transition upperEase,
                  eng::Transition lowerEase, std::function<void()> onDone);
    void ultraLoop();

    double stageW_;
    double stageH_;
    double upperCloseY_;
    double upperOpenY_;
    double bottomCloseY_;
    double bottomOpenY_;
    std::shared_ptr<eng::Quad> upperLid_;
    std::shared_ptr<eng::Quad> bottomLid_;
    std::shared_ptr<eng::Quad> hurtQuad_;
    std::shared_ptr<eng::Quad> lightQuad_;
};

}  // namespace game
