#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Sprite.hpp"
#include "game/StageSize.hpp"

namespace eng {
class TextField;
}

namespace game {

/// A text field in the game's bitmap font, centred both ways in its box and pivoted at the box's middle,
/// whose colour can be blended between two colours through `tweenColors`.
class FingerTextField final : public eng::Sprite {
  public:
    static constexpr double DEFAULT_WIDTH = StageSize::WIDTH;
    static constexpr double DEFAULT_HEIGHT = StageSize::HEIGHT;
    static constexpr double DEFAULT_SIZE = 12;
    static constexpr std::uint32_t DEFAULT_COLOR = 0xFFFFFF;

    /// The text, its box and its look, by name; the colour also becomes `tweenColorBegin`.
    struct Settings {
        std::string text{};
        double width = DEFAULT_WIDTH;
        double height = DEFAULT_HEIGHT;
        double fontSize = DEFAULT_SIZE;
        /// 0xRRGGBB.
        std::uint32_t color = DEFAULT_COLOR;
    };

    FingerTextField();
    explicit FingerTextField(Settings settings);

    /// The text shown.
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    /// The text colour, 0xRRGGBB.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);
    /// The font size asked for.
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);
    /// The box size.
    double boxWidth() const { return width_; }
    double boxHeight() const { return height_; }

    /// The colour shown at `tweenColors` 0.
    std::uint32_t tweenColorBegin = DEFAULT_COLOR;
    /// The colour shown at `tweenColors` 1.
    std::uint32_t tweenColorEnd = 0xFFFFFF;
    /// The blend last set.
    double tweenColors() const { return tweenColors_; }
    /// Sets the colour to compose(tweenColorEnd, tweenColorBegin, t).
    void setTweenColors(double t);

    /// The bitmap-font field drawing the text; null when the font is missing (nothing is drawn then).
    eng::TextField* field() const { return field_.get(); }

  private:
    std::string text_;
    double width_;
    double height_;
    double fontSize_;
    std::uint32_t color_;
    double tweenColors_ = 0;
    std::shared_ptr<eng::TextField> field_;
};

}  // namespace game
