#pragma once

#include <memory>
#include <string>

#include "game/hud/vfx/HUDVFX.hpp"

namespace eng {
class Quad;
}

namespace game {

class HudText;

/// A boss's entrance: a black band opens across the lower half of the screen, a small grey title fades in
/// with a white flash, the boss's name follows large, both tremble, and the band closes in the last half
/// second. It runs in real time, so the show's slow motion leaves its pace alone.
class HudVfxBossName final : public HUDVFX {
  public:
    static constexpr double HEIGHT = 50;
    static constexpr double TIME_TO_CLOSE = 0.5;
    static constexpr double Y = 120;
    static constexpr double BAND_ALPHA = 0.9;
    static constexpr double TITLE_SIZE = 15;
    static constexpr double SUBTITLE_SIZE = 30;
    static constexpr double SUBTITLE_HEIGHT = 37.5;
    static constexpr double SUBTITLE_Y = 7.5;
    static constexpr double TITLE_Y = 1;
    static constexpr std::uint32_t TITLE_COLOR = 0x888888;
    /// Opacity per second of the title, then of the name; the band's scale per second.
    static constexpr double TITLE_FADE = 2;
    static constexpr double SUBTITLE_FADE = 4;
    static constexpr double OPEN_RATE = 2;
    static constexpr double FLASH_TIME = 0.05;

    HudVfxBossName(Key key, std::string title, std::string subTitle, double duration);
    ~HudVfxBossName() override;
    void update(double dt) override;

    std::string className() const override { return "HudVfxBossName"; }
    std::string text1() const override { return titleText_; }
    std::string text2() const override { return subTitleText_; }
    double delay() const { return delay_; }
    const eng::Quad& blackQuad() const { return *blackQuad_; }
    const HudText& title() const { return *title_; }
    const HudText& subTitle() const { return *subTitle_; }

  private:
    std::string titleText_;
    std::string subTitleText_;
    std::shared_ptr<eng::Quad> blackQuad_;
    std::shared_ptr<HudText> title_;
    std::shared_ptr<HudText> subTitle_;
    double delay_;
};

}  // namespace game
