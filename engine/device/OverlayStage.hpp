#pragma once

#include "engine/core/Signal.hpp"
#include "engine/device/OverlayNode.hpp"
#include "engine/device/OverlayPhase.hpp"

namespace eng {

class Renderer;

/// The native stage: the root of the overlay, as large as the device. Its children are the layers, bottom to
/// top; the whole tree is drawn in device px after the game picture and before capture and present.
class OverlayStage final : public OverlayNode {
  public:
    /// A stage of the device size in px.
    OverlayStage(int deviceWidth, int deviceHeight);

    /// Fires after resize changed the size.
    Signal<> resized;

    double width() const override { return width_; }
    double height() const override { return height_; }
    /// Follows a change of the device size.
    void resize(int deviceWidth, int deviceHeight);

    /// Draws the tree through the renderer's device-px calls; call it after the game stage is drawn.
    void draw(Renderer& renderer);

    /// Routes a pointer event (device px) and tells whether the overlay took it, so the game must not see it.
    /// A press is taken when it lands on an enabled button or a blocking node; its moves and its end then go
    /// where the press went. A move without a press is taken when it is over such a node.
    bool pointer(OverlayPhase phase, double x, double y);
    /// Whether a press is in progress (between Began and Ended).
    bool pressing() const { return pressing_; }

  protected:
    OverlayStage* asStage() override { return this; }
    const OverlayStage* asStage() const override { return this; }

  private:
    double width_;
    double height_;
    bool pressing_ = false;
    bool captured_ = false;
};

}  // namespace eng
