#pragma once

#include <cstdint>

#include "engine/display/Quad.hpp"
#include "engine/ui/TouchHandler.hpp"

namespace eng {

/// A quad that swallows every touch falling on it (the dark background of a modal popup).
class TouchBlocker final : public Quad, public TouchHandler {
  public:
    TouchBlocker(double width, double height, std::uint32_t rgb = 0x000000) : Quad(width, height, rgb) {}
    void handleTouch(TouchEvent& event) override;
};

}  // namespace eng
