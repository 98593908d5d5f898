#pragma once

#include <memory>
#include <string>

#include "game/hud/vfx/HUDVFX.hpp"

namespace game {

class FingerTextField;

/// "NO BONUS" after a lost challenge: it tilts, bounces down to size and fades; about 3 s in all.
class HudVfxChallengeLose final : public HUDVFX {
  public:
    static constexpr const char* TEXT = "NO BONUS";
    static constexpr std::uint32_t COLOR = 0xA0A0FF;
    static constexpr double Y = 84;
    static constexpr double START_SCALE = 5;
    static constexpr double SCALE = 1.5;
    static constexpr double TILT_TIME = 2.5;
    static constexpr double BOUNCE_TIME = 2;
    static constexpr double FADE_TIME = 1;

    explicit HudVfxChallengeLose(Key key);
    ~HudVfxChallengeLose() override;
    std::string className() const override { return "HudVfxChallengeLose"; }
    std::string text1() const override { return TEXT; }
    const FingerTextField& text() const { return *text_; }

  protected:
    void onAdded() override;

  private:
    std::shared_ptr<FingerTextField> text_;
};

}  // namespace game
