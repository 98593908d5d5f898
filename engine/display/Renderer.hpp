#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/display/Bitmap.hpp"
#include "engine/display/BlendMode.hpp"
#include "engine/display/Point.hpp"
#include "engine/display/Rect.hpp"
#include "engine/display/Size.hpp"

namespace eng {

class Stage;
class Texture;

/// Draws the display tree and the native overlay. The stage transform (the logical picture letterboxed into
/// the device, centred, nearest) is applied on every draw, so the tree works in logical px and the overlay in
/// device px.
class Renderer {
  public:
    virtual ~Renderer() = default;

    /// The device size in px.
    virtual int deviceWidth() const = 0;
    virtual int deviceHeight() const = 0;
    /// The logical picture's size the renderer was made for.
    virtual Size stageSize() const = 0;
    /// Where the picture lies on the device, in device px.
    virtual Rect viewport() const = 0;
    /// Device px per logical px.
    virtual double stageScale() const = 0;

    /// Starts a frame: clears the whole device to black.
    virtual void clear() = 0;
    /// Draws the stage's tree (clipped to the viewport).
    virtual void drawStage(Stage& stage) = 0;
    /// Ends the frame: serves a pending capture, then shows the picture.
    virtual void present() = 0;

    /// Draws a quad given in stage coordinates (corners top-left, top-right, bottom-right, bottom-left) with
    /// per-corner 0xRRGGBB colours multiplied into the texture (null: plain colour) and an alpha. The tree
    /// calls it.
    virtual void drawQuad(const Texture* texture, const std::array<Point, 4>& corners,
                          const std::array<std::uint32_t, 4>& colors, double alpha, BlendMode mode) = 0;

    /// The part of the stage drawing can reach now (the clip, else the picture), in stage coordinates; the
    /// tree skips containers wholly outside it. Nothing: no limit known.
    virtual std::optional<Rect> drawableArea() const { return std::nullopt; }

    /// Overlay, device px: fills a rectangle with a colour and alpha.
    virtual void fillRect(const Rect& deviceRect, std::uint32_t rgb, double alpha) = 0;
    /// Overlay, device px: draws a whole texture stretched into a rectangle with an alpha.
    virtual void drawTexture(const Texture& texture, const Rect& deviceRect, double alpha) = 0;
    /// Overlay, device px: limits drawing to a rectangle until clearClip.
    virtual void setClip(const Rect& deviceRect) = 0;
    virtual void clearClip() = 0;
    /// A texture of RGBA pixels (rows of R, G, B, A bytes), for text rendered elsewhere.
    virtual std::shared_ptr<Texture> makeTexture(int width, int height, const std::uint8_t* rgba);

    /// Asks for a capture of the next frame, taken after it is drawn and before it is shown.
    virtual void requestCapture() = 0;
    /// The served capture (once), or nothing yet.
    virtual std::optional<Bitmap> takeCapture() = 0;
    /// The device pixels drawn so far in this frame.
    virtual Bitmap readPixels() = 0;

    /// Follows a change of the device (window) size.
    virtual void resize(int deviceWidth, int deviceHeight) = 0;
    /// Uploads every texture again after the graphics context was lost.
    virtual void recover() = 0;
    /// The number of draw calls sent since the last clear (batching shows here).
    virtual std::size_t drawCalls() const = 0;

    /// The letterbox of a stage in a device of that size: centred at the largest scale that fits,
    /// min(W / stage width, H / stage height).
    static Rect letterbox(int deviceWidth, int deviceHeight, Size stage);
};

}  // namespace eng
