#pragma once

#include <set>
#include <utility>

namespace assetgen {

/// The shape checks of a pixel font's marks: the period is a dot, and no mark on the baseline reads as
/// another character at text size.
class GlyphMarks final {
  public:
    GlyphMarks() = delete;

    /// A glyph's lit pixels, each at its (x, y) in the character cell.
    using Cell = std::set<std::pair<int, int>>;
    /// The marks on the baseline that text and numbers are read by ("1.8", "a, b", "5:00").
    static constexpr const char* BASELINE_MARKS = ".,:;";

    /// A solid block of at most 2 x 2 whose lowest row is the one above the baseline `base`.
    static bool isDot(const Cell& lit, int base);
    /// The period as a 2 x 2 dot on the baseline, at the left of where the face put its mark.
    static Cell dotFor(const Cell& lit, int base);
    /// Whether the mark reads as the glyph: a shrunken copy of it (every pixel of the mark where the glyph,
    /// scaled down to the mark's size, has one) on rows the two share. A solid block reads as a dot only.
    static bool readsAs(const Cell& mark, const Cell& glyph);
};

}  // namespace assetgen
