#pragma once

#include <cstdint>

#include "game/powers/Power.hpp"

namespace game {

/// The nine-square blast (the suicide robot's, the volleyball's): a controller without view or body of its
/// own that sets off one-square explosions in waves, the centre at once and again after 0.2 s, the ring of
/// eight 30 px around it after 0.4 s, and goes at 0.6 s.
class Power9SquareExplosion final : public Power {
  public:
    static constexpr double EXPLOSION_DELAY = 0.2;
    static constexpr double SQUARE_DISTANCE = 30;
    static constexpr double SHAKE_FORCE = 5;
    static constexpr double SHAKE_DURATION = 1;

    /// World coordinates.
    Power9SquareExplosion(Key key, double x, double y);

    void update(double dt) override;
    std::int32_t wave() const { return wave_; }

  protected:
    void initThing() override;
    void afterConstruct() override;

  private:
    std::int32_t wave_ = 0;
    double waveClock_ = 0;
};

}  // namespace game
