#pragma once

#include "game/adornments/DeadOrAliveAdornment.hpp"

namespace game {

/// A stone: one of the stone pictures at random. Hits do nothing to it, so it never breaks, though the shots
/// that are not unstoppable are spent on it.
class AdornRock final : public DeadOrAliveAdornment {
  public:
    static constexpr double LIFE = 5;
    static constexpr double SHADOW_SCALE = 1.2;
    static constexpr double SHADOW_HEIGHT = 2;
    static constexpr const char* TEXTURES = "img_adorn_stone";

    explicit AdornRock(Key key, double x = 0, double y = 0);

    /// Nothing at all: not killed.
    bool hit(double value, double chargeValue = 1) override;
    void onDieVFX() override;

  protected:
    void initThing() override;
    void afterConstruct() override;
};

}  // namespace game
