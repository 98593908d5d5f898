#pragma once

#include "engine/device/OverlayNode.hpp"
#include "engine/display/Rect.hpp"

namespace eng {

/// A container whose children show (and take the pointer) only inside a rectangle in its local px, such as
/// the loading panel's fill growing from the bottom.
class OverlayMask final : public OverlayNode {
  public:
    OverlayMask() = default;
    explicit OverlayMask(const Rect& clip) : clip_(clip) {}

    const Rect& clip() const { return clip_; }
    void setClip(const Rect& clip) { clip_ = clip; }

  protected:
    std::optional<Rect> childClip() const override { return clip_; }

  private:
    Rect clip_;
};

}  // namespace eng
