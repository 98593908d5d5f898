#pragma once

#include "game/levels/Level.hpp"

namespace game {

/// The runner's empty field: the base level with its one burst held by the lock, the plain theme, no weapons
/// and no boss. It also stands in for the chapter and test levels whose scripts are not written yet.
class EmptyLevel final : public Level {
  public:
    void fillMinionTimeline() override;
};

}  // namespace game
