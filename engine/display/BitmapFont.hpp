#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Texture;

/// A bitmap font from an AngelCode XML description and its page textures. Metrics are logical px at the
/// font's native size.
class BitmapFont final {
  public:
    /// One character: its region of a page and how it sits on the line.
    struct Glyph {
        std::shared_ptr<Texture> texture;
        double xOffset = 0, yOffset = 0, xAdvance = 0, width = 0, height = 0;
    };
    /// Gives the texture of a page file named in the XML (relative to the font file).
    using PageLoader = std::function<std::shared_ptr<Texture>(const std::string& file)>;

    /// The largest code point.
    static constexpr double kMaxCodePoint = 0x10FFFF;
    /// No metric may be larger in size, in page px: beyond it a value is a typo.
    static constexpr double kMaxMetric = 65536;
    /// How many skipped entries the warning spells out.
    static constexpr std::size_t kNamedProblems = 4;

    /// Parses the XML; `source` names the file in error messages. Throws std::runtime_error on malformed XML,
    /// missing attributes, unknown pages or glyphs outside their page. A char or kerning pair with a value
    /// out of range (an id that is no code point, a metric beyond kMaxMetric) is skipped; those, and a font
    /// left without chars, give one "WARNING:" debug line naming the file.
    BitmapFont(std::string_view xml, const PageLoader& pages, const std::string& source);
    /// Loads the XML file and its PNG pages (beside it) at a scale factor.
    static std::shared_ptr<BitmapFont> load(const std::string& xmlPath, double scale = 1);

    const std::string& face() const { return face_; }
    /// The native size: text at this size draws the glyphs 1:1.
    double size() const { return size_; }
    double lineHeight() const { return lineHeight_; }
    double baseline() const { return base_; }
    /// The glyph of a code point, or null when the font lacks it.
    const Glyph* glyph(std::uint32_t codePoint) const;
    /// Extra advance between two code points (0 when none is given).
    double kerning(std::uint32_t first, std::uint32_t second) const;
    std::size_t numGlyphs() const { return glyphs_.size(); }

  private:
    // One line for everything skipped, and for a font left without chars.
    void warnOnce(const std::string& source, const std::vector<std::string>& skipped) const;

    std::string face_;
    double size_ = 0, lineHeight_ = 0, base_ = 0;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, double> kernings_;
};

}  // namespace eng
