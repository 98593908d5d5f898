#pragma once

#include <memory>
#include <string>

#include "engine/display/Sprite.hpp"
#include "engine/ui/TextFormat.hpp"

namespace eng {

/// Text in a format; takes no touches. A box of 0 x 0 fits the text (as laid out in a wide box).
class Label final : public Sprite {
  public:
    Label(std::string text, TextFormat format, double width = 0, double height = 0);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextFormat& format() const { return format_; }
    void setFormat(TextFormat format);
    /// Sets the box; 0 fits that side to the text.
    void setBoxSize(double width, double height);
    /// The field drawing the text; null while the format has no font.
    TextField* textField() const { return field_.get(); }
    DisplayObject* hitTest(Point) override { return nullptr; }

  private:
    void rebuild();

    std::string text_;
    TextFormat format_;
    double boxW_, boxH_;
    std::shared_ptr<TextField> field_;
};

}  // namespace eng
