#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Renderer.hpp"

union SDL_Event;

namespace eng {

/// The SDL renderer: a window (accelerated, else software) or headless (software, into a surface of the
/// device size), drawing in device px. An accelerated renderer gets consecutive quads of one texture and
/// blend mode as one SDL_RenderGeometry call. SDL's software renderer gets each quad the cheapest way that
/// draws it: a copy, a filled rectangle for plain colour, turned and sheared quads span by span into its
/// target (SDL_RenderCopyEx for blend modes the spans do not do), two triangles only for corner-shaded
/// quads; drawCalls() still counts the batches.
class SdlRenderer final : public Renderer {
  public:
    /// The graphics profiles a window can be drawn with, best first.
    static const std::vector<std::string>& profiles();
    /// Milliseconds between two profile tests (0: the next one at once).
    static constexpr int kProfileTestDelayMs = 0;

    /// Opens a resizable window of width x height device px for a stage of that logical size. With the
    /// profile "auto" each profile of the list is tried in order (debug lines name the list and each result)
    /// and the first that works is kept; another profile is used as given. Throws when no renderer can be
    /// made.
    static std::unique_ptr<SdlRenderer> createWindow(const std::string& title, Size stage, int width,
                                                     int height, bool fullscreen = false,
                                                     const std::string& profile = "auto");
    /// The profile this renderer draws with ("software" for a headless one).
    const std::string& profile() const;
    /// A software renderer for a stage of that logical size on a device-sized surface (at scale 1 when no
    /// device size is given).
    static std::unique_ptr<SdlRenderer> createHeadless(Size stage);
    static std::unique_ptr<SdlRenderer> createHeadless(Size stage, int width, int height);
    ~SdlRenderer() override;

    /// Takes window-size and lost-context events; true when the event was one of them.
    bool handleEvent(const SDL_Event& event);
    bool headless() const;
    /// The name SDL gives the renderer in use ("software", "opengl", ...).
    std::string rendererName() const;
    /// Whether presenting waits for the display (a window renderer asks for it; SDL waits by the clock where
    /// the driver cannot).
    bool vsync() const;
    /// Frames a second of the window's display; 0 when unknown or headless.
    double refreshRate() const;

    int deviceWidth() const override;
    int deviceHeight() const override;
    Size stageSize() const override;
    Rect viewport() const override;
    double stageScale() const override;
    void clear() override;
    void drawStage(Stage& stage) override;
    void present() override;
    void drawQuad(const Texture* texture, const std::array<Point, 4>& corners,
                  const std::array<std::uint32_t, 4>& colors, double alpha, BlendMode mode) override;
    std::optional<Rect> drawableArea() const override;
    void fillRect(const Rect& deviceRect, std::uint32_t rgb, double alpha) override;
    void drawTexture(const Texture& texture, const Rect& deviceRect, double alpha) override;
    void setClip(const Rect& deviceRect) override;
    void clearClip() override;
    void requestCapture() override;
    /// Whether a capture waits for the next present.
    bool captureRequested() const;
    std::optional<Bitmap> takeCapture() override;
    Bitmap readPixels() override;
    void resize(int deviceWidth, int deviceHeight) override;
    void recover() override;
    std::size_t drawCalls() const override;

  private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
