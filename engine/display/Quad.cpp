/*
 * Draws an untextured rectangle with one colour per corner. render carries the corners to stage
 * space and multiplies each colour by the inherited tint, leaving colors_ itself untouched.
 */
#include "engine/display/Quad.hpp"

#include "engine/display/Renderer.hpp"

namespace eng {

Quad::Quad(double width, double height, std::uint32_t rgb) : w_(width), h_(height) {
    setColor(rgb);
}

void Quad::setColor(std::uint32_t rgb) {
    colors_.fill(rgb & 0xFFFFFF);
}

void Quad::setVertexColor(std::size_t corner, std::uint32_t rgb) {
    // at throws std::out_of_range for a corner above 3, and the mask drops the bits above
    // 0xRRGGBB.
    colors_.at(corner) = rgb & 0xFFFFFF;
}

void Quad::render(Renderer& renderer, const RenderState& parentState) {
    const RenderState s = childState(parentState);
    if (s.alpha <= 0) return;
    const Matrix& m = s.matrix;
    const std::array<Point, 4> corners = {m.apply({0, 0}), m.apply({w_, 0}), m.apply({w_, h_}),
                                          m.apply({0, h_})};
    std::array<std::uint32_t, 4> colors{};
    for (std::size_t i = 0; i < 4; ++i) colors[i] = multiplyRgb(colors_[i], s.tint);
    renderer.drawQuad(nullptr, corners, colors, s.alpha, s.blendMode);
}

}  // namespace eng
