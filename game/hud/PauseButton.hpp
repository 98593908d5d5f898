#pragma once

#include <functional>
#include <memory>

#include "engine/display/Sprite.hpp"
#include "engine/ui/TouchHandler.hpp"

namespace eng {
class Quad;
}  // namespace eng

namespace game {

/// The 10 x 10 pause button of the gameplay state, drawn from plain quads. Every touch it receives stops
/// here, so such touches never reach the avatar.
class PauseButton final : public eng::Sprite, public eng::TouchHandler {
  public:
    static constexpr double SIZE = 10;

    explicit PauseButton(std::function<void()> onPressedCallback);

    /// Grey bars while paused, white bars while running.
    void setPaused(bool val);
    bool isPausedSkin() const { return paused_; }
    /// Calls the callback as a release over the button does.
    void trigger();

    void handleTouch(eng::TouchEvent& event) override;

  private:
    std::function<void()> onPressed_;
    std::shared_ptr<eng::Quad> back_;
    std::shared_ptr<eng::Quad> bars_[2];
    bool paused_ = false;
};

}  // namespace game
