#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Sprite.hpp"

namespace eng {
class Quad;
}

namespace game {

class FingerTextField;
class HudText;
class HudVfxMenuButtons;

/// After the last life of a chapter: "GAME OVER" fades in over the shut eyelids, then one gameplay tip on a
/// dark band, and the choices rise from below: "Retry" and "Give up", or a single "Zav wins..." where the
/// chapter cannot be restarted. Driven by the HUD with the real frame time.
class GameOverScreen final : public eng::Sprite {
  public:
    static constexpr std::size_t NUM_TIPS = 11;
    /// One-line hints, each equally likely.
    static constexpr std::array<const char*, NUM_TIPS> TIPS = {
        "Enemies flashing green can be smashed with your finger!",
        "See an enemy flash green? Touch it and crush it!",
        "Green flash? That enemy is weak: smash it with your finger!",
        "Pick up a hold weapon of your colour to level it up!",
        "Same colour, more power: grab hold weapons that match yours!",
        "There is one more way to level up your hold weapon. Can you find it?",
        "Lift your finger off the screen: nothing can hurt you there!",
        "In trouble? Take your finger off the screen for a moment!",
        "A target is closing on an enemy? Shoot it down fast!",
        "Stuck? Try another weapon!",
        "More power or one more life: which do you need more?",
    };
    static constexpr const char* TITLE = "GAME OVER";
    static constexpr double TITLE_SIZE = 20;
    static constexpr double TITLE_Y = 20;
    static constexpr std::uint32_t TITLE_COLOR = 0xEDEDCD;
    static constexpr std::uint32_t TIP_HEADING_COLOR = 0xCCEECC;
    static constexpr std::uint32_t TIP_COLOR = 0xDDDDDD;
    static constexpr std::uint32_t BAND_COLOR = 0x111111;
    static constexpr double TIP_HEADING_Y = 140;
    static constexpr double TIP_Y = 170;
    static constexpr double BAND_Y = 130;
    static constexpr double BAND_HEIGHT = 80;
    static constexpr double BAND_ALPHA = 0.75;
    static constexpr double TIP_FADE = 1;

    /// Without retryFunc only leaving is offered. The tip is drawn here.
    GameOverScreen(std::function<void()> retryFunc, std::function<void()> leaveFunc);
    ~GameOverScreen() override;

    void update(double timeDelta);

    const HudText& title() const { return *gameOver_; }
    const std::string& tipText() const { return tipText_; }
    const FingerTextField& tip() const { return *tip_; }
    const FingerTextField& tipInstruction() const { return *tipInstruction_; }
    const eng::Quad& tipQuad() const { return *tipQuad_; }
    bool hasRetry() const { return static_cast<bool>(retryFunc_); }
    /// The button effect once made.
    const HudVfxMenuButtons* buttonEffect() const { return buttons_.get(); }

  private:
    std::function<void()> retryFunc_;
    std::function<void()> leaveFunc_;
    std::string tipText_;
    std::shared_ptr<HudText> gameOver_;
    std::shared_ptr<FingerTextField> tipInstruction_;
    std::shared_ptr<FingerTextField> tip_;
    std::shared_ptr<eng::Quad> tipQuad_;
    bool updateDisabled_ = false;
    bool titleShown_ = false;
    std::shared_ptr<HudVfxMenuButtons> buttons_;
};

}  // namespace game
