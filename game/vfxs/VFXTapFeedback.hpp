#pragma once

#include <cstdint>

#include "game/vfxs/PoolVFX.hpp"

namespace game {

/// The pooled tap mark in the tap weapon's colour: a puff that grows and fades while its clip runs, with a
/// screen shake at each draw.
class VFXTapFeedback final : public PoolVFX {
  public:
    static constexpr double FPS = 40;
    static constexpr double ALPHA = 0.8;
    static constexpr double GROWTH = 0.2;
    static constexpr double FADE = 0.2;
    static constexpr double SHAKE_FORCE = 1.5;
    static constexpr double SHAKE_DURATION = 1;

    explicit VFXTapFeedback(Key key);

    void initialize(const eng::Params* params) override;
    void update(double dt) override;
    void play() override;
    std::uint32_t color() const;
    void setColor(std::uint32_t color);

  protected:
    void applyParams(const PoolVFXParams& params) override;
};

}  // namespace game
