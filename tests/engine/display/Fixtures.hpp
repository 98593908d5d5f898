#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/BitmapFont.hpp"
#include "engine/display/Texture.hpp"
#include "tests/support/LogCapture.hpp"

namespace testfx {

// A font made in code: native size 10, line height 10; every glyph of "A-Za-z0-9.!" is a white 4 x 8 block
// placed 1 px down, advancing 5; the space advances 5 and draws nothing. Kerning "AV" is -1.
inline std::string fontXml() {
    std::string chars;
    const std::string set = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.!";
    for (std::size_t i = 0; i < set.size(); ++i) {
        const int x = static_cast<int>(i % 16) * 4, y = static_cast<int>(i / 16) * 8;
        chars += "<char id=\"" + std::to_string(static_cast<int>(set[i])) + "\" x=\"" + std::to_string(x) +
                 "\" y=\"" + std::to_string(y) +
                 "\" width=\"4\" height=\"8\" xoffset=\"0\" yoffset=\"1\" xadvance=\"5\" page=\"0\"/>";
    }
    chars +=
        "<char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"5\" "
        "page=\"0\"/>";
    return "<?xml version=\"1.0\"?><font><info face=\"Test\" size=\"10\"/>"
           "<common lineHeight=\"10\" base=\"8\" scaleW=\"64\" scaleH=\"32\" pages=\"1\"/>"
           "<pages><page id=\"0\" file=\"test.png\"/></pages><chars count=\"65\">" +
           chars + "</chars><kernings><kerning first=\"65\" second=\"86\" amount=\"-1\"/></kernings></font>";
}

inline std::shared_ptr<eng::Texture> fontPage() {
    return eng::Texture::fromBitmap(eng::Bitmap(64, 32, 0xFFFFFFFF));
}

inline std::shared_ptr<eng::BitmapFont> makeFont() {
    return std::make_shared<eng::BitmapFont>(
        fontXml(), [](const std::string&) { return fontPage(); }, "test.fnt");
}

using TempDir = testsupport::TempDir;

}  // namespace testfx
