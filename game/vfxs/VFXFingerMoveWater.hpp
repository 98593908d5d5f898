#pragma once

#include "game/vfxs/VFXFingerMove.hpp"

namespace game {

/// The avatar's trail in water, with its looping sound while it plays. Lasts until its owner ends it.
class VFXFingerMoveWater final : public VFXFingerMove {
  public:
    explicit VFXFingerMoveWater(Key key);
};

}  // namespace game
