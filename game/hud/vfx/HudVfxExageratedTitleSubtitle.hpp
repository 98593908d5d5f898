#pragma once

#include <memory>
#include <string>

#include "game/hud/vfx/HUDVFX.hpp"

namespace eng {
class Image;
}

namespace game {

class HudText;

/// The chapter's title at its start: a band slides in from the right near the top, opens out of a white
/// flash, the title and subtitle cross it from left to right lingering at the centre, and the band fades.
/// About 4.3 s of real time.
class HudVfxExageratedTitleSubtitle final : public HUDVFX {
  public:
    static constexpr const char* BAND = "img_hud_level_title_bg_blue";
    static constexpr const char* BAND_WHITE = "img_hud_level_title_bg_white";
    static constexpr double BAND_FPS = 20;
    static constexpr double BAND_ALPHA = 0.85;
    static constexpr double BAND_START_X = 240;
    static constexpr double BAND_Y = 40;
    /// Half the band's vertical jitter.
    static constexpr double BAND_JITTER = 1.5;
    static constexpr double START_SCALE_Y = 0.1;
    static constexpr double TEXT_Y = 20;
    static constexpr double TITLE_SIZE = 17;
    static constexpr double SUBTITLE_SIZE = 12;
    static constexpr double TEXT_HEIGHT = 40;
    static constexpr double GROWING_DELAY = 0.5;
    /// Vertical scale per second of the opening band.
    static constexpr double GROW_RATE = 3;
    static constexpr double SUBTITLE_FADE_IN = 0.75;
    static constexpr double BAND_FADE_OUT = 2;
    /// Within this share of the width around the centre the texts crawl.
    static constexpr double SLOW_SHARE = 0.05;
    static constexpr double SLOW_SPEED = 10;
    static constexpr double FAST_SPEED = 250;
    static constexpr double BG_SPEED = 600;

    HudVfxExageratedTitleSubtitle(Key key, std::string title, std::string subtitle);
    ~HudVfxExageratedTitleSubtitle() override;
    void update(double dt) override;

    std::string className() const override { return "HudVfxExageratedTitleSubtitle"; }
    std::string text1() const override { return title_; }
    std::string text2() const override { return subtitle_; }
    bool textPhase() const { return start_; }
    const eng::Sprite& textContainer() const { return *textContainer_; }
    const HudText& titleText() const { return *titleText_; }
    const HudText& subtitleText() const { return *subtitleText_; }
    const eng::Image& band() const { return *bg_; }
    const eng::Image& bandWhite() const { return *bgWhite_; }

  private:
    std::string title_;
    std::string subtitle_;
    double w_;
    std::shared_ptr<eng::Sprite> textContainer_;
    std::shared_ptr<HudText> titleText_;
    std::shared_ptr<HudText> subtitleText_;
    std::shared_ptr<eng::Image> bg_;
    std::shared_ptr<eng::Image> bgWhite_;
    double slowSpeedDistance_;
    bool start_ = false;
    double growingDelay_ = 0;
};

}  // namespace game
