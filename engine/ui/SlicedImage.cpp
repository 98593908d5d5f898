/*
 * Draws one texture as up to nine quads, so that an image can change size while its corners keep
 * theirs. The constructor checks the grid and cuts the pieces once; slices() and render() work out
 * the spans on each call from the grid and the current w_ and h_, so a resize leaves the pieces
 * alone. Both use the same span arithmetic and the same skip test, and a change to one has to be
 * made in the other.
 */
#include "engine/ui/SlicedImage.hpp"

#include <stdexcept>

#include "engine/display/Renderer.hpp"
#include "engine/display/Texture.hpp"

namespace eng {

namespace {

struct Span {
    double from, size;
};

// The three source spans of one axis and where they land at a drawn length.
std::array<Span, 3> sourceSpans(double start, double size, double total) {
    // A grid from 4 with size 8 on a 16 px texture gives {0, 4}, {4, 8} and {12, 4}.
    return {Span{0, start}, Span{start, size}, Span{start + size, total - start - size}};
}

// The ends keep their source size and the middle takes the rest: 4, 8, 4 drawn at 20 becomes 4,
// 12, 4.
std::array<Span, 3> destSpans(const std::array<Span, 3>& src, double length) {
    const double fixed = src[0].size + src[2].size;
    double a = src[0].size, c = src[2].size, mid = length - fixed;
    // Too short for both ends: ends of 4 and 4 at length 6 give k = 0.75, so each becomes 3 and
    // the middle vanishes. The test on fixed avoids a division by zero.
    if (mid < 0) {
        const double k = fixed > 0 ? length / fixed : 0;
        a *= k, c *= k, mid = 0;
    }
    return {Span{0, a}, Span{a, mid}, Span{a + mid, c}};
}

}  // namespace

SlicedImage::SlicedImage(std::shared_ptr<Texture> texture, Rect grid)
    : texture_(std::move(texture)), grid_(grid) {
    if (!texture_) throw std::invalid_argument("a sliced image needs a texture");
    const double tw = texture_->width(), th = texture_->height();
    // The cut is made in the stored pixels: a turned or trimmed atlas region would cut the wrong ones.
    if (texture_->rotated() || texture_->trimRect() != Rect{0, 0, tw, th})
        throw std::invalid_argument("a sliced image needs an upright, untrimmed texture");
    if (grid.x < 0 || grid.y < 0 || grid.width < 0 || grid.height < 0 || grid.right() > tw ||
        grid.bottom() > th)
        throw std::invalid_argument("slice grid outside its texture");
    w_ = tw, h_ = th;
    const auto cols = sourceSpans(grid.x, grid.width, tw), rows = sourceSpans(grid.y, grid.height, th);
    // A row or column without size leaves its slots null, and the loops below skip those.
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c)
            if (cols[c].size > 0 && rows[r].size > 0)
                pieces_[r * 3 + c] =
                    Texture::region(texture_, {cols[c].from, rows[r].from, cols[c].size, rows[r].size});
}

std::vector<SlicedImage::Slice> SlicedImage::slices() const {
    const auto sc = sourceSpans(grid_.x, grid_.width, texture_->width());
    const auto sr = sourceSpans(grid_.y, grid_.height, texture_->height());
    const auto dc = destSpans(sc, w_), dr = destSpans(sr, h_);
    std::vector<Slice> out;
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c)
            if (pieces_[r * 3 + c] && dc[c].size > 0 && dr[r].size > 0)
                out.push_back({{sc[c].from, sr[r].from, sc[c].size, sr[r].size},
                               {dc[c].from, dr[r].from, dc[c].size, dr[r].size}});
    return out;
}

void SlicedImage::render(Renderer& renderer, const RenderState& parentState) {
    const RenderState s = childState(parentState);
    if (s.alpha <= 0) return;
    const auto sc = sourceSpans(grid_.x, grid_.width, texture_->width());
    const auto sr = sourceSpans(grid_.y, grid_.height, texture_->height());
    const auto dc = destSpans(sc, w_), dr = destSpans(sr, h_);
    const Matrix& m = s.matrix;
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            const Texture* piece = pieces_[r * 3 + c].get();
            if (!piece || dc[c].size <= 0 || dr[r].size <= 0) continue;
            const double l = dc[c].from, t = dr[r].from, rr = l + dc[c].size, b = t + dr[r].size;
            // Each corner goes through the matrix by itself, so a turned or skewed image keeps its
            // pieces joined.
            renderer.drawQuad(piece, {m.apply({l, t}), m.apply({rr, t}), m.apply({rr, b}), m.apply({l, b})},
                              {s.tint, s.tint, s.tint, s.tint}, s.alpha, s.blendMode);
        }
    }
}

}  // namespace eng
