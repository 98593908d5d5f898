#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Bitmap.hpp"

namespace eng {

/// A system font at one pixel size, through SDL2_ttf (which needs no video, so it works headless). The names
/// the game asks for stand for the DejaVu files: "Verdana" is DejaVu Sans, "Courier New" DejaVu Sans Mono.
class SystemFont final {
  public:
    /// Where the font files are looked for.
    static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";

    /// The file standing for a font name; unknown names fall back to DejaVu Sans.
    static std::string fileFor(std::string_view name, bool bold);
    /// The font of that name and size in px (rounded, at least 1), opened once and shared; null when its file
    /// cannot be opened (an engine-log line says why).
    static std::shared_ptr<SystemFont> get(std::string_view name, double pixelSize, bool bold = false);
    /// Changes the folder of the font files (fonts already open stay).
    static void setDirectory(std::string directory);

    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;
    ~SystemFont();

    int pixelSize() const { return pixelSize_; }
    /// The distance between two baselines, in px.
    int lineHeight() const;
    /// The width of a line of UTF-8 text, in px.
    int measure(std::string_view text) const;
    /// Splits UTF-8 text into lines: at each line feed, and, when maxWidth > 0, between words so that each
    /// line fits (a word too long for a line is cut between characters). Blanks at a break are dropped.
    std::vector<std::string> wrap(std::string_view text, double maxWidth) const;
    /// One line drawn anti-aliased in a 0xRRGGBB colour: straight-alpha RGBA with its top on
    /// the line's top (empty for empty text).
    Bitmap render(std::string_view line, std::uint32_t rgb) const;

  private:
    struct Impl;
    SystemFont(std::unique_ptr<Impl> impl, int pixelSize);

    std::unique_ptr<Impl> impl_;
    int pixelSize_;
};

}  // namespace eng
