#pragma once

#include <memory>

#include "game/enemies/minions/RobotoSnakeRing.hpp"

namespace game {

class PieceSlot;

/// A tail ring with a mount for a gun (or, at the tail's end, a laser head).
class RobotoSnakeRingGunner final : public RobotoSnakeRing {
  public:
    RobotoSnakeRingGunner(Key key, const Settings& settings);

    /// In front of the ring, following its position, rotation and group.
    std::shared_ptr<PieceSlot> slotGun;

  protected:
    void afterConstruct() override;
};

}  // namespace game
