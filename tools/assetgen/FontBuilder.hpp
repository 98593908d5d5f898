#pragma once

#include <string>

#include "tools/assetgen/Canvas.hpp"
#include "tools/assetgen/Manifest.hpp"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

/// Hard-edged text from a face (TTF_RenderGlyph_Solid: no smoothing), and the AngelCode bitmap font built
/// from a pixel font at its native size.
class FontBuilder final {
  public:
    /// Opens the face file (TrueType, or a bitmap font such as a .pcf.gz) at the pixel size; throws
    /// std::runtime_error when it cannot.
    FontBuilder(const std::string& fontFile, int size);
    ~FontBuilder();
    FontBuilder(const FontBuilder&) = delete;
    FontBuilder& operator=(const FontBuilder&) = delete;

    /// White text, no outline, tight to its pixels' rows of the line.
    Canvas text(const std::string& s) const;
    /// Writes "<name>.fnt" (AngelCode XML) and "<name>.png": printable ASCII, white glyphs with a black
    /// shadow 1 px right and down, advances as the face gives them and one more row between lines; a period
    /// the face does not draw as a dot becomes one. Throws when the face is not a pixel font of that size,
    /// lacks a glyph, draws two characters alike or a mark on the baseline that reads as another character.
    void writeBitmapFont(const Entry& e, const std::string& dir) const;

  private:
    Canvas glyph(char ch) const;
    TTF_Font* font_ = nullptr;
    int size_;
};

}  // namespace assetgen
