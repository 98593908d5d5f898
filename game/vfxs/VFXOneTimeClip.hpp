#pragma once

#include <optional>
#include <string>

#include "game/vfxs/VFX.hpp"

namespace game {

/// A clip played once at a point (dust, falls), with an optional sound panned by where it is.
class VFXOneTimeClip : public VFX {
  public:
    /// What plays where, by name.
    struct Settings {
        double x = 0;
        double y = 0;
        std::string clipName{};
        unsigned renderGroup = 0;
        double fps = 12;
        /// Played at the start, panned by x.
        std::optional<std::string> soundName{};
        /// A random turn of 0 to 360 degrees.
        bool randomRotation = false;
    };

    VFXOneTimeClip(Key key, Settings settings);

    void die() override;
    void play() override;

    const std::optional<std::string>& soundName() const { return soundName_; }

  private:
    std::optional<std::string> soundName_;
};

}  // namespace game
