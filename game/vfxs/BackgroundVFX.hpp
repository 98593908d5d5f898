#pragma once

#include <string>

#include "engine/display/BlendMode.hpp"
#include "game/vfxs/VFX.hpp"

namespace game {

/// A looping decal on the ground (a landing mark, the hole under the saucer). Endless with a negative
/// duration, when the view scrolling it 50 px away removes it; with a duration of 0 or more it fades out
/// linearly over it and goes.
class BackgroundVFX final : public VFX {
  public:
    static constexpr double FPS = 12;

    /// Which decal, where, for how long, by name.
    struct Settings {
        std::string clipName{};
        double x = 0;
        double y = 0;
        /// Seconds of its fade; negative keeps it until the view leaves it.
        double duration = -1;
        double alpha = 1;
        eng::BlendMode blendMode = eng::BlendMode::Normal;
    };

    BackgroundVFX(Key key, const Settings& settings);

    void update(double dt) override;

    double duration() const { return duration_; }
    double alpha() const { return alpha_; }

  private:
    double duration_;
    double alpha_;
    double startAlpha_;
};

}  // namespace game
