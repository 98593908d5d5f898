#pragma once

#include "engine/device/OverlayNode.hpp"

namespace eng {

/// A plain container of the native overlay (the bars layer, the notification layer, a window).
class OverlayLayer final : public OverlayNode {};

}  // namespace eng
