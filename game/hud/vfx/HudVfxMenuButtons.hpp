#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/hud/vfx/HUDVFX.hpp"

namespace eng {
class Button;
}

namespace game {

/// The common part of the end screens' choices: menu buttons that slide onto the screen on the game clock and
/// call what they were given. The buttons take touches from the moment they are made; the effect stays until
/// the state is left.
class HudVfxMenuButtons : public HUDVFX {
  public:
    static constexpr double BUTTON_HEIGHT = 17;
    /// The rest place of the buttons that rise from below, as a share of the stage height.
    static constexpr double BOTTOM_SHARE = 0.91;
    /// Where the rising buttons start: this far below the stage.
    static constexpr double BELOW = 50;

    /// A button and whether it wears the red skin.
    struct Entry {
        std::shared_ptr<eng::Button> button;
        bool red = false;
    };
    const std::vector<Entry>& buttons() const { return buttons_; }
    std::string text1() const override;
    std::string text2() const override;

  protected:
    explicit HudVfxMenuButtons(Key key) : HUDVFX(key, true) {}
    /// A menu button at (x, fromY) that slides to toY over slideTime ("easeOut", game clock).
    void addButton(std::function<void()> func, const std::string& label, double width, bool red, double x,
                   double fromY, double toY, double slideTime);

  private:
    std::vector<Entry> buttons_;
};

}  // namespace game
