#pragma once

#include <string>

#include "game/hud/vfx/HUDVFX.hpp"

namespace game {

/// "NO BONUS" after a lost challenge.
class HudVfxChallengeLose final : public HUDVFX {
  public:
    static constexpr double DURATION = 2;

    explicit HudVfxChallengeLose(Key key) : HUDVFX(key) {}
    void update(double dt) override;
    std::string className() const override { return "HudVfxChallengeLose"; }
    std::string text1() const override { return "NO BONUS"; }

  protected:
    void onAdded() override;

  private:
    double time_ = 0;
};

}  // namespace game
