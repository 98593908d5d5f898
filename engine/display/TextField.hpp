#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RecyclingAllocator.hpp"
#include "engine/display/DisplayObject.hpp"

namespace eng {

class BitmapFont;
class Texture;

/// Text of a bitmap font in a w x h box: alignment, "\n" breaks, word wrap, optional shrink to fit. The
/// layout is kept until the text or its format changes, so setting the same text every frame costs nothing.
class TextField final : public DisplayObject {
  public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };
    /// One laid-out glyph, in the field's local space.
    struct PlacedGlyph {
        const Texture* texture = nullptr;
        Rect rect;
    };

    /// size <= 0 takes the font's native size.
    TextField(double width, double height, std::string text, std::shared_ptr<BitmapFont> font,
              double size = 0, std::uint32_t color = 0xFFFFFF);
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::shared_ptr<BitmapFont>& font() const { return font_; }
    void setFont(std::shared_ptr<BitmapFont> font);
    /// The size asked for (autoScale may draw smaller: see effectiveSize).
    double size() const { return size_; }
    void setSize(double size);
    std::uint32_t color() const { return color_; }
    /// 0xRRGGBB multiplied into the glyphs.
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    /// Shrinks the size uniformly until the text fits the box; never grows it.
    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool on);
    double boxWidth() const { return w_; }
    double boxHeight() const { return h_; }
    void setBoxSize(double width, double height);

    /// The size the text is drawn at.
    double effectiveSize() const;
    /// The area the glyphs cover, in local space.
    Rect textBounds() const;
    /// The laid-out glyphs.
    /// Score pop-ups and the like are made all the time: a field's glyph list takes recycled blocks.
    using Glyphs = std::vector<PlacedGlyph, RecyclingAllocator<PlacedGlyph>>;
    const Glyphs& glyphs() const;
    /// The number of lines of the layout.
    std::size_t numLines() const;
    /// How many times the layout was computed (the cache shows here).
    std::size_t layoutCount() const { return layoutCount_; }

    /// The glyphs' box (text may run out of the field's box).
    Extent drawnExtent() const override;
    void render(Renderer& renderer, const RenderState& parentState) override;

  protected:
    Rect localBounds() const override { return {0, 0, w_, h_}; }

  private:
    struct Layout {
        Glyphs glyphs;
        Rect bounds;
        std::size_t lines = 0;
        double size = 0;
    };
    /// Working lists the layout reuses, so a text changed every frame allocates nothing once they have grown.
    struct Scratch;
    static Scratch& sharedScratch();
    void ensureLayout() const;
    /// Lays the text out at the size into layout_; whether it fits the box.
    bool layoutAt(double size) const;
    void touch() {
        dirty_ = true;
        extentChanged();
    }

    double w_, h_;
    std::string text_;
    std::shared_ptr<BitmapFont> font_;
    double size_;
    std::uint32_t color_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    bool wordWrap_ = true;
    bool autoScale_ = false;
    mutable bool dirty_ = true;
    mutable Layout layout_;
    mutable std::size_t layoutCount_ = 0;
};

}  // namespace eng
