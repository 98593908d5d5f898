#pragma once

#include "game/adornments/DeadOrAliveAdornment.hpp"

namespace game {

/// A tree: five points of life, a creak at every hit, a crash and its stump when it falls; the stump lets
/// every shot pass.
class AdornTree final : public DeadOrAliveAdornment {
  public:
    static constexpr double LIFE = 5;
    static constexpr double SHADOW_SCALE = 1.7;
    static constexpr const char* SOUND_HIT = "sfx_tree_hit";
    static constexpr const char* SOUND_DESTROY = "sfx_tree_destroy";

    explicit AdornTree(Key key, double x = 0, double y = 0);

    bool hit(double value, double chargeValue = 1) override;
    void onDieVFX() override;

  protected:
    void initThing() override;
    void afterConstruct() override;
};

}  // namespace game
