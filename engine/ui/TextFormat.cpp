/*
 * Copies a text style at another size and puts its settings on a TextField, which keeps its own
 * font when none is set.
 */
#include "engine/ui/TextFormat.hpp"

namespace eng {

TextFormat TextFormat::withSize(double s) const {
    TextFormat f = *this;
    f.size = s;
    return f;
}

void TextFormat::applyTo(TextField& field) const {
    if (font) field.setFont(font);
    field.setSize(size);
    field.setColor(color);
    field.setHAlign(align);
    field.setVAlign(vAlign);
}

}  // namespace eng
