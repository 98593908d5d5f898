#pragma once

#include "game/vfxs/VFX.hpp"

namespace game {

/// The avatar's hurt burst: one red puff of particles at the centre of the view, with the hit sound.
class VFXFingerHurt final : public VFX {
  public:
    static constexpr double EMISSION = 0.01;
    static constexpr std::size_t MAX_PARTICLES = 380;

    VFXFingerHurt(Key key, double x, double y);
    void play() override;
};

}  // namespace game
