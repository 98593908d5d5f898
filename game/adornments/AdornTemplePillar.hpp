#pragma once

#include "game/adornments/DeadOrAliveAdornment.hpp"

namespace game {

/// A temple pillar that crumbles at the first touch of anything: the avatar, a shot or an enemy piece.
class AdornTemplePillar final : public DeadOrAliveAdornment {
  public:
    static constexpr double SHADOW_HEIGHT = 1;

    AdornTemplePillar(Key key, double x = 0, double y = 0, bool isPrologue = false);

    void handleBeginContact(Thing& other) override;
    void onDieVFX() override;

  protected:
    void initThing() override;
    void afterConstruct() override;
};

}  // namespace game
