#pragma once

#include "game/vfxs/PoolVFX.hpp"

namespace game {

/// The pooled explosion of dying pieces and of the boss shows: one pass of its clip at a random angle, with
/// its sound panned by where it is.
class VFXMediumExplosion final : public PoolVFX {
  public:
    static constexpr double FPS = 20;

    explicit VFXMediumExplosion(Key key);

    void initialize(const eng::Params* params) override;
    void update(double dt) override;
    void play() override;
};

}  // namespace game
