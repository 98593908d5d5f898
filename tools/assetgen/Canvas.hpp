#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/Rgba.hpp"

namespace assetgen {

/// A pixel buffer with hard-edged drawing (pixel centres decide coverage: no smoothing).
class Canvas final {
  public:
    Canvas(int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }
    /// The pixel at (x, y); transparent outside.
    Rgba at(int x, int y) const;
    /// Composites a colour over the pixel (source-over).
    void blend(int x, int y, Rgba c);
    /// Replaces the pixel.
    void set(int x, int y, Rgba c);

    void fill(Rgba c);
    void rect(double x, double y, double w, double h, Rgba c);
    void ellipse(double cx, double cy, double rx, double ry, Rgba c);
    /// An elliptic ring of the given thickness.
    void ring(double cx, double cy, double rx, double ry, double thick, Rgba c);
    /// A filled polygon (even-odd rule).
    void polygon(const std::vector<std::pair<double, double>>& pts, Rgba c);
    /// A line of the given thickness.
    void line(double x0, double y0, double x1, double y1, double thick, Rgba c);
    /// A radial alpha gradient: full alpha at the centre to none at the edge.
    void softEllipse(double cx, double cy, double rx, double ry, Rgba c);
    /// Draws a dark outline around every opaque region (into transparent neighbours).
    void outline(Rgba c);
    /// Mirrors the picture left to right.
    void mirrorX();
    /// Another canvas, each pixel repeated factor times in both directions.
    Canvas scaled(int factor) const;
    /// Copies another canvas in at (x, y), replacing pixels.
    void paste(const Canvas& src, int x, int y);
    /// Raw RGBA bytes, row-major.
    const std::vector<std::uint8_t>& bytes() const { return px_; }

  private:
    int w_, h_;
    std::vector<std::uint8_t> px_;
};

}  // namespace assetgen
