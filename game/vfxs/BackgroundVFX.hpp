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

    BackgroundVFX(Key key, const std::string& clipName, double x, double y, double duration = -1,
                  double alpha = 1, const std::string& blendMode = "normal");

    void update(double dt) override;

    double duration() const { return duration_; }
    double alpha() const { return alpha_; }

    /// "normal", "add", "multiply" or "screen"; anything else is normal.
    static eng::BlendMode blendModeOf(const std::string& name);

  private:
    double duration_;
    double alpha_;
    double startAlpha_;
};

}  // namespace game
