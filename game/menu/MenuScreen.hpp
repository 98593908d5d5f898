#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Transition.hpp"
#include "game/App.hpp"
#include "game/menu/UiList.hpp"

namespace eng {
class Button;
class DisplayObject;
class Sprite;
class Tween;
}  // namespace eng

namespace game {

/// A menu screen: its display tree on the stage while it is current, the controls it lists for the dump, and
/// the shared frame of the sub-screens (background, veil, title, "Back").
class MenuScreen : public App {
  public:
    /// Where the sub-screens' "Back" button comes from, and its top once in place.
    static constexpr double BACK_START_Y = 250;
    static constexpr double BACK_SLIDE_TIME = 0.5;

    ~MenuScreen() override;

    /// The class name the dump shows.
    virtual std::string screenName() const = 0;
    /// The controls on the screen, in draw order.
    virtual std::vector<UiEntry> uiEntries() const;
    /// The screen's display tree (null before initialize).
    eng::Sprite* view() const { return root_.get(); }

    /// Tweens on the game clock, bound to their target.
    static std::shared_ptr<eng::Tween> tweenAlpha(const std::shared_ptr<eng::DisplayObject>& target,
                                                  double from, double to, double time,
                                                  eng::Transition transition = {});
    static std::shared_ptr<eng::Tween> tweenX(const std::shared_ptr<eng::DisplayObject>& target, double to,
                                              double time, eng::Transition transition = {});
    static std::shared_ptr<eng::Tween> tweenY(const std::shared_ptr<eng::DisplayObject>& target, double to,
                                              double time, eng::Transition transition = {});

  protected:
    void initialize() override;
    void leave() override;

    /// The sub-screens' frame: background, veil and the title fading in.
    std::shared_ptr<eng::DisplayObject> addSubScreenFrame(const std::string& title, double titleFadeTime,
                                                          eng::Transition transition = {});
    /// The "Back" button sliding up into its place; it calls onBackKeyPressed.
    std::shared_ptr<eng::Button> addBackButton();
    /// The sub-screens' back: the main menu without its intro.
    void backToMainMenu();

    std::shared_ptr<eng::Sprite> root_;
};

}  // namespace game
