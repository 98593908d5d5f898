#pragma once

#include "game/vfxs/VFXFingerMove.hpp"

namespace game {

/// The dust trail of the avatar on the ground (and of the hand boss, and a pizza robot's dust), with its
/// looping sound while it plays. Lasts until its owner ends it.
class VFXFingerMoveGround final : public VFXFingerMove {
  public:
    explicit VFXFingerMoveGround(Key key, unsigned renderGroup = RenderOrderGroup::FRONTMOST_GROUND_OBJECT);
};

}  // namespace game
