/*
 * Builds a full-height slicing grid from a range of columns.
 */
#include "engine/ui/Scale3Image.hpp"

#include <stdexcept>

#include "engine/display/Texture.hpp"

namespace eng {

namespace {
double heightOf(const std::shared_ptr<Texture>& t) {
    if (!t) throw std::invalid_argument("Scale3Image needs a texture");
    return t->height();
}
}  // namespace

// texture is copied, not moved: heightOf reads it too, and argument order is unspecified.
Scale3Image::Scale3Image(std::shared_ptr<Texture> texture, double start, double size)
    : SlicedImage(texture, Rect{start, 0, size, heightOf(texture)}) {}

}  // namespace eng
