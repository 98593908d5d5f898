#pragma once

#include "game/vfxs/VFX.hpp"

namespace game {

/// The splash of a lava spot launching or receiving a fireball.
class VFXLavaSplash final : public VFX {
  public:
    static constexpr double FPS = 20;
    VFXLavaSplash(Key key, double x, double y);
    void play() override;
};

}  // namespace game
