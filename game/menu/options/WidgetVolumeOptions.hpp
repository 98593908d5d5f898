#pragma once

#include <memory>

#include "engine/display/Sprite.hpp"

namespace eng {
class Slider;
}

namespace game {

/// The two volume sliders (effects and music) in steps of 0.1; each change is set and stored at once.
class WidgetVolumeOptions final : public eng::Sprite {
  public:
    static constexpr const char* VOLUME_SOUND = "sfx_volume_change";

    /// Built with the current volumes.
    WidgetVolumeOptions();

    eng::Slider& fxSlider() const { return *fxSlider_; }
    eng::Slider& musicSlider() const { return *musicSlider_; }

  private:
    std::shared_ptr<eng::Slider> fxSlider_;
    std::shared_ptr<eng::Slider> musicSlider_;
};

}  // namespace game
