#pragma once

#include "game/vfxs/VFX.hpp"

namespace game {

/// The avatar's trail in water, with its looping sound while it plays. Lasts until its owner ends it.
class VFXFingerMoveWater final : public VFX {
  public:
    explicit VFXFingerMoveWater(Key key);
    void play() override;
    void stop() override;
    void die() override;
};

}  // namespace game
