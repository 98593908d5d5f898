#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/StageSize.hpp"
#include "game/hud/vfx/HUDVFX.hpp"

namespace eng {
class Image;
class Label;
}  // namespace eng

namespace game {

/// The pattern of the score pop-ups: a one-time clip near the top of the screen on the HUD clock with the
/// number over it, its digits grouped in threes with dots. It dies when the clip has played its last frame.
class HudVfxScorePopUp : public HUDVFX {
  public:
    static constexpr double CLIP_FPS = 20;
    static constexpr double CLIP_X = 80;
    static constexpr double CLIP_Y = 25;
    static constexpr double LABEL_SIZE = 12;
    static constexpr double LABEL_WIDTH = StageSize::WIDTH;
    static constexpr double LABEL_HEIGHT = 50;
    static constexpr double LABEL_Y = 15;

    /// The label's text: the number grouped in threes.
    const std::string& text() const { return text_; }
    std::uint32_t color() const { return color_; }
    std::string text1() const override { return text_; }

  protected:
    /// score is the number as decimal text; sound "" plays none.
    HudVfxScorePopUp(Key key, const std::string& score, const std::string& clipPrefix, std::uint32_t color,
                     std::string sound);
    void onAdded() override;

  private:
    std::string text_;
    std::uint32_t color_;
    std::string clipPrefix_;
    std::string sound_;
    std::shared_ptr<eng::Image> mc_;
    std::shared_ptr<eng::Label> label_;
};

}  // namespace game
