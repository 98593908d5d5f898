#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/OverlayNode.hpp"
#include "engine/display/Bitmap.hpp"

namespace eng {

class SystemFont;
class Texture;

/// A text field of the overlay in a system font ("Verdana", "Courier New"), in device px: a box (a set width,
/// or the text's), lines wrapped to the box between the margins, aligned, an optional background. The pixels
/// are drawn once per change of the text or its format and kept as one texture; text beyond the box is cut.
class OverlayText final : public OverlayNode {
  public:
    enum class Align { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    explicit OverlayText(std::string text = "", std::string font = "Verdana", double size = 12,
                         std::uint32_t rgb = 0xFFFFFF);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    /// The system font's name.
    const std::string& font() const { return font_; }
    void setFont(std::string font);
    /// The font size in device px (rounded when drawn).
    double size() const { return size_; }
    void setSize(double px);
    bool bold() const { return bold_; }
    void setBold(bool on);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);
    Align align() const { return align_; }
    void setAlign(Align a);
    /// Where the lines sit in a box taller than them.
    VerticalAlign verticalAlign() const { return verticalAlign_; }
    void setVerticalAlign(VerticalAlign a);
    /// Whether lines break between words to fit the width between the margins.
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    double leftMargin() const { return leftMargin_; }
    double rightMargin() const { return rightMargin_; }
    void setMargins(double left, double right);
    /// The box width; 0 or less: the widest line plus the margins.
    void setWidth(double w);
    /// The box height (used unless the height is automatic).
    void setHeight(double h);
    void setBoxSize(double w, double h);
    /// Whether the height follows the lines (the width stays).
    bool autoHeight() const { return autoHeight_; }
    void setAutoHeight(bool on);
    /// A box-sized fill drawn under the text.
    bool background() const { return background_; }
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackground(bool on, std::uint32_t rgb = 0x000000);

    double width() const override;
    double height() const override;
    /// The lines as laid out, and their height in px.
    const std::vector<std::string>& lines() const;
    double textHeight() const;
    /// How many times the text was drawn into pixels (it is only when something changed).
    std::size_t rasterizations() const { return rasterizations_; }

  protected:
    void drawSelf(Renderer& renderer, double gx, double gy, double alpha) override;

  private:
    void changed();
    void layout() const;
    Bitmap paint() const;

    std::string text_;
    std::string font_;
    double size_;
    std::uint32_t color_;
    bool bold_ = false;
    Align align_ = Align::Left;
    VerticalAlign verticalAlign_ = VerticalAlign::Top;
    bool wordWrap_ = false;
    double leftMargin_ = 0;
    double rightMargin_ = 0;
    double boxWidth_ = 0;
    double boxHeight_ = 0;
    bool heightSet_ = false;
    bool autoHeight_ = false;
    bool background_ = false;
    std::uint32_t backgroundColor_ = 0;

    // Laid out on demand: sizes are read before the first draw.
    mutable bool laidOut_ = false;
    mutable std::shared_ptr<SystemFont> fontFace_;
    mutable std::vector<std::string> lines_;
    mutable std::vector<int> lineWidths_;
    mutable int lineHeight_ = 0;
    std::shared_ptr<Texture> texture_;
    bool painted_ = false;
    std::size_t rasterizations_ = 0;
};

}  // namespace eng
