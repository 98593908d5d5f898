#pragma once

#include <string>

#include "game/powers/Power.hpp"

namespace game {

/// The enemies' one-square explosion (a grenade's, a sniffer's, the brick of the nine-square blast): it stays
/// at its world point and hurts by contact only from 0.2 s to 2/3 s of its 1 s life.
class Power1SquareExplosion : public Power {
  public:
    static constexpr double EXPLOSION_DURATION = 1;
    static constexpr double BODY_DELAY_FACTOR = 0.2;
    static constexpr double BODY_DISABLE_FACTOR = 2.0 / 3.0;
    static constexpr const char* SOUND = "sfx_power_damaging_explosion";

    /// World coordinates.
    Power1SquareExplosion(Key key, double x, double y);

    void update(double dt) override;
    double age() const { return age_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

    /// The clip's texture prefix.
    std::string texturesName;

  private:
    double age_ = 0;
};

}  // namespace game
