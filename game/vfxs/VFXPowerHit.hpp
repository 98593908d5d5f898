#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "game/vfxs/PoolVFX.hpp"

namespace game {

/// The pooled hit mark where the player's shots and powers hit: one of four clips by image type, tinted and
/// turned at random, gone on its last frame.
class VFXPowerHit final : public PoolVFX {
  public:
    static constexpr int IMG_DEFAULT = 0;
    static constexpr int IMG_CUT = 1;
    static constexpr int IMG_BLAST = 2;
    static constexpr int IMG_SHOCK = 3;
    static constexpr double FPS = 60;

    explicit VFXPowerHit(Key key);

    void update(double dt) override;
    void initialize(const eng::Params* params) override;
    /// Shows the clip of the type, built the first time it is needed; another value changes nothing.
    void setImageType(int type);
    int imageType() const { return imageType_; }
    /// How many clips this effect has built (each type once).
    int clipsBuilt() const;

    /// The tint of the mark.
    std::uint32_t color = 0xFFFFFF;

  protected:
    void applyParams(const PoolVFXParams& params) override;

  private:
    std::array<std::shared_ptr<eng::MovieClip>, 4> clips_;  // mc_default, mc_cut, mc_blast, mc_shock
    int imageType_ = -1;
};

}  // namespace game
