#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Signal.hpp"
#include "engine/core/SignalGuard.hpp"
#include "engine/framework/GameObject.hpp"
#include "game/StageSize.hpp"

namespace eng {
class Quad;
class Tween;
}  // namespace eng

namespace game {

/// A full-screen flash: the screen lit in a colour (added to the picture) that dies away on the game clock.
class ScreenLight final : public eng::GameObject {
  public:
    static constexpr std::uint32_t DEFAULT_COLOR = 0xFFFFFF;
    static constexpr double DEFAULT_DURATION = 0.3334;
    /// Where a flash starts: just short of opaque.
    static constexpr double FLASH_ALPHA = 0.9999;

    /// A clear quad of the given stage size in the given colour.
    explicit ScreenLight(std::uint32_t color = DEFAULT_COLOR, double width = StageSize::WIDTH,
                         double height = StageSize::HEIGHT);
    ~ScreenLight() override;

    /// Lights the screen in color and fades it to nothing over duration seconds ("easeIn").
    void flash(std::uint32_t color = DEFAULT_COLOR, double duration = DEFAULT_DURATION);
    /// Each flash: its colour and duration.
    eng::Signal<std::uint32_t, double> flashed;

    double alpha() const;
    std::uint32_t color() const;
    eng::Quad& quad() { return *quad_; }

  private:
    std::shared_ptr<eng::Quad> quad_;
    // Flash tweens are bound to this, so none outlives the overlay.
    eng::SignalGuard guard_;
};

}  // namespace game
