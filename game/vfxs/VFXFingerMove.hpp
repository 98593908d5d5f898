#pragma once

#include <cstdint>

#include "game/vfxs/VFX.hpp"

namespace game {

/// What the avatar's trails share: particles of the trail's look, with its looping sound while it plays.
/// Lasts until its owner ends it.
class VFXFingerMove : public VFX {
  public:
    /// What tells one trail from another.
    struct Look {
        const char* particleTexture;
        std::uint32_t startColor;
        std::uint32_t endColor;
        const char* sound;
    };

    void play() override;
    void stop() override;
    void die() override;

  protected:
    VFXFingerMove(Key key, const Look& look, unsigned renderGroup);

  private:
    const char* sound_;
};

}  // namespace game
