#pragma once

#include <cstdint>

#include "game/powers/PowerProjectile.hpp"

namespace game {

/// What the blue and the yellow bolts share: a pooled player shot at 450 px/s with its own body and clip,
/// each draw starting the clip on a random frame so a stream does not flicker in step; it dies in the hit it
/// deals, leaving its colour's mark.
class PlayerBolt : public PowerProjectile {
  public:
    static constexpr double SPEED = 450;

    void initialize(const eng::Params* params) override;

  protected:
    PlayerBolt(Key key, const char* body, const char* clip, std::uint32_t hitColor, int hitImageType);
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void onHitVfx(double xEnemy, double yEnemy) override;

  private:
    const char* body_;
    const char* clip_;
    std::uint32_t hitColor_;
    int hitImageType_;
};

}  // namespace game
