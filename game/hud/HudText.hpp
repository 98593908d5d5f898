#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Sprite.hpp"
#include "engine/display/TextField.hpp"

namespace game {

/// A one-line text of the HUD in the game's bitmap font, in a box, shrunk to fit it. It keeps its text and
/// colour without the font (nothing is drawn then), so the HUD works before or without assets.
class HudText : public eng::Sprite {
  public:
    using HAlign = eng::TextField::HAlign;
    using VAlign = eng::TextField::VAlign;

    /// The box, the text and its look, by name.
    struct Settings {
        double width = 0;
        double height = 0;
        std::string text{};
        double size = 12;
        /// 0xRRGGBB.
        std::uint32_t color = 0xFFFFFF;
        HAlign hAlign = HAlign::Center;
        VAlign vAlign = VAlign::Top;
    };

    explicit HudText(Settings settings);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    /// 0xRRGGBB.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);
    double boxWidth() const { return width_; }
    double boxHeight() const { return height_; }
    /// The field drawing the text; null when the font is missing.
    eng::TextField* field() const { return field_.get(); }

  private:
    std::string text_;
    std::uint32_t color_;
    double width_;
    double height_;
    std::shared_ptr<eng::TextField> field_;
};

}  // namespace game
