#pragma once

#include <string>

#include "tools/assetgen/Canvas.hpp"
#include "tools/assetgen/Manifest.hpp"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

/// Hard-edged text from a TrueType face (TTF_RenderGlyph_Solid: no smoothing), and the AngelCode bitmap font.
class FontBuilder final {
  public:
    /// Opens the face file at the pixel size; throws std::runtime_error when it cannot.
    FontBuilder(const std::string& fontFile, int size);
    ~FontBuilder();
    FontBuilder(const FontBuilder&) = delete;
    FontBuilder& operator=(const FontBuilder&) = delete;

    /// White text, no outline, tight to its pixels' rows of the line.
    Canvas text(const std::string& s) const;
    /// Writes "<name>.fnt" (AngelCode XML) and "<name>.png": printable ASCII, white glyphs with a black
    /// outline.
    void writeBitmapFont(const Entry& e, const std::string& dir) const;

  private:
    Canvas glyph(char ch) const;
    TTF_Font* font_ = nullptr;
    int size_;
};

}  // namespace assetgen
