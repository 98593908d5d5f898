#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/TextField.hpp"

namespace eng {

class BitmapFont;

/// How a control writes its text: bitmap font, size, colour and alignment.
struct TextFormat {
    static constexpr double kDefaultSize = 8;

    std::shared_ptr<BitmapFont> font;
    double size = kDefaultSize;
    std::uint32_t color = 0xFFFFFF;
    TextField::HAlign align = TextField::HAlign::Center;
    TextField::VAlign vAlign = TextField::VAlign::Center;

    /// A copy at another size.
    TextFormat withSize(double s) const;
    /// Puts font, size, colour and alignment on a field (the font only when one is set).
    void applyTo(TextField& field) const;
};

}  // namespace eng
