#pragma once

#include <optional>
#include <string>

#include "game/vfxs/VFX.hpp"

namespace game {

/// A clip played once at a point (dust, falls), with an optional sound panned by where it is.
class VFXOneTimeClip : public VFX {
  public:
    VFXOneTimeClip(Key key, double x, double y, const std::string& clipName, unsigned renderGroup,
                   double fps = 12, std::optional<std::string> soundName = std::nullopt,
                   bool randomRotation = false);

    void die() override;
    void play() override;

    const std::optional<std::string>& soundName() const { return soundName_; }

  private:
    std::optional<std::string> soundName_;
};

}  // namespace game
