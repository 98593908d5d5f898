#pragma once

#include "game/vfxs/VFX.hpp"

namespace game {

/// The splash where the tsunami begins to touch an object.
class VFXTsunamiSplash final : public VFX {
  public:
    static constexpr double FPS = 20;
    VFXTsunamiSplash(Key key, double x, double y, unsigned renderGroup);
    void play() override;
};

}  // namespace game
