/*
 * A Renderer that paints nothing and notes the quads it is sent, so tests can look at a particle
 * system's output without a window. It reports a fixed 160 by 240 stage at scale 1, and of the
 * drawing calls only drawQuad has an effect.
 */
#pragma once

#include <array>
#include <vector>

#include "engine/display/Renderer.hpp"

namespace ptest {

// Keeps the quads the tree sends (or only counts them, to stay allocation-free).
class RecordingRenderer final : public eng::Renderer {
  public:
    struct Quad {
        // Not owned; it is valid only as long as the caller keeps the texture alive.
        const eng::Texture* texture;
        std::array<eng::Point, 4> corners;
        std::array<std::uint32_t, 4> colors;
        double alpha;
        eng::BlendMode mode;
    };
    std::vector<Quad> quads;
    // Set to false for allocation tests, because a growing quads vector would itself allocate.
    bool keep = true;
    std::size_t count = 0;

    int deviceWidth() const override { return 160; }
    int deviceHeight() const override { return 240; }
    eng::Size stageSize() const override { return {160, 240}; }
    eng::Rect viewport() const override { return {0, 0, 160, 240}; }
    double stageScale() const override { return 1; }
    // Resets the list and the count together but leaves keep as it was set.
    void clear() override { quads.clear(), count = 0; }
    void drawStage(eng::Stage&) override {}
    void present() override {}
    void drawQuad(const eng::Texture* texture, const std::array<eng::Point, 4>& corners,
                  const std::array<std::uint32_t, 4>& colors, double alpha, eng::BlendMode mode) override {
        // Counted even when the quad is not kept, so drawCalls() works in both modes.
        ++count;
        if (keep) quads.push_back({texture, corners, colors, alpha, mode});
    }
    void fillRect(const eng::Rect&, std::uint32_t, double) override {}
    void drawTexture(const eng::Texture&, const eng::Rect&, double) override {}
    void setClip(const eng::Rect&) override {}
    void clearClip() override {}
    void requestCapture() override {}
    std::optional<eng::Bitmap> takeCapture() override { return std::nullopt; }
    eng::Bitmap readPixels() override { return {}; }
    void resize(int, int) override {}
    void recover() override {}
    std::size_t drawCalls() const override { return count; }
};

}  // namespace ptest
