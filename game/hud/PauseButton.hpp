#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/ui/Button.hpp"

namespace eng {
class Sprite;
}  // namespace eng

namespace game {

/// The 10 x 10 pause button of the gameplay state, drawn from plain quads as two bars on a square, with looks
/// for the running and the paused game and for being pressed. A press and release over it calls the
/// callback (the back key's work); every touch it receives stops here, so none reaches the avatar.
class PauseButton final : public eng::Button {
  public:
    static constexpr double WIDTH = 10;
    static constexpr double BAR_WIDTH = 3;
    static constexpr double BAR_HEIGHT = 8;
    static constexpr std::uint32_t GREY = 0x777777;
    static constexpr std::uint32_t DARK_GREY = 0x555555;

    explicit PauseButton(std::function<void()> onPressedCallback);

    /// True shows the paused looks (grey bars), false the running ones.
    void setPaused(bool val);
    /// Whether the paused looks show.
    bool isPausedSkin() const;

    void handleTouch(eng::TouchEvent& event) override;

  private:
    std::function<void()> onPressed_;
    std::shared_ptr<eng::Sprite> pausedDefaultSkin_;
    std::shared_ptr<eng::Sprite> unpausedDefaultSkin_;
    std::shared_ptr<eng::Sprite> pausedDownSkin_;
    std::shared_ptr<eng::Sprite> unpausedDownSkin_;
};

}  // namespace game
