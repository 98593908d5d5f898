/*
 * Lets display tests see what a stage draws without a screen: each quad is recorded with its
 * corners and a colour, in drawing order. A test may change the area, then calls frame(), which
 * empties the record, renders the stage and returns a copy of the quads.
 */
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/display/Renderer.hpp"
#include "engine/display/Stage.hpp"

namespace testfx {

using namespace eng;

// Keeps the quads the tree sends; with an area it tells the tree what it may draw, as the real renderer does.
class AreaRenderer final : public Renderer {
  public:
    struct Sent {
        std::array<Point, 4> corners;
        std::uint32_t color;
    };
    // Starts as the whole 160 x 240 viewport; an empty optional reports no area to the tree.
    std::optional<Rect> area = Rect{0, 0, 160, 240};
    std::vector<Sent> sent;

    int deviceWidth() const override { return 160; }
    int deviceHeight() const override { return 240; }
    Size stageSize() const override { return {160, 240}; }
    Rect viewport() const override { return {0, 0, 160, 240}; }
    double stageScale() const override { return 1; }
    void clear() override { sent.clear(); }
    void drawStage(Stage& stage) override {
        RenderState root;
        stage.render(*this, root);
    }
    void present() override {}
    std::optional<Rect> drawableArea() const override { return area; }
    void drawQuad(const Texture*, const std::array<Point, 4>& corners,
                  const std::array<std::uint32_t, 4>& colors, double, BlendMode) override {
        // Only the first corner's colour is kept, so a quad shaded from corner to corner looks
        // like a flat one here.
        sent.push_back({corners, colors[0]});
    }
    void fillRect(const Rect&, std::uint32_t, double) override {}
    void drawTexture(const Texture&, const Rect&, double) override {}
    void setClip(const Rect&) override {}
    void clearClip() override {}
    void requestCapture() override {}
    std::optional<Bitmap> takeCapture() override { return std::nullopt; }
    Bitmap readPixels() override { return {}; }
    void resize(int, int) override {}
    void recover() override {}
    std::size_t drawCalls() const override { return sent.size(); }

    std::vector<Sent> frame(Stage& stage) {
        clear();
        drawStage(stage);
        return sent;
    }
};

}  // namespace testfx
