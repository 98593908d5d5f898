#pragma once

#include <memory>
#include <vector>

#include "game/StageSize.hpp"
#include "game/menu/MenuScreen.hpp"

namespace eng {
class Button;
class Image;
class Quad;
class Sprite;
}  // namespace eng

namespace game {

/// The title screen and hub of the menus: a parallax background, the glitching title, five buttons, three
/// link buttons and the mute toggle; entered once at start-up with the logo intro.
class MainMenu final : public MenuScreen {
  public:
    static constexpr double TITLE_X = 80;
    static constexpr double TITLE_Y = 50;
    static constexpr double LAYER_GAP = 20;
    static constexpr double BUTTON_WIDTH = 100;
    static constexpr double BUTTON_SLIDE_TIME = 0.6;
    /// How much faster the intro runs while a touch is held.
    static constexpr double FAST_INTRO = 10;

    explicit MainMenu(bool withIntro = false);
    ~MainMenu() override;

    std::string screenName() const override { return "MainMenu"; }
    void update(double dt) override;
    void onSearchKeyPressed() override;

    bool withIntro() const { return withIntro_; }
    /// The background's scroll position, 0 (top of the scene) to 1 (bottom).
    double backgroundTime() const { return backgroundTime_; }
    void setBackgroundTime(double t);
    /// Layer 0's end position: stage height minus its height (0 without layers).
    double lastBackgroundPosition() const;
    /// Whether the menu (title and buttons) has been built.
    bool menuBuilt() const { return static_cast<bool>(title_); }
    double introVelocity() const { return introVelocity_; }
    /// Seconds on the intro's own clock.
    double introClockTime() const { return introTime_; }
    /// The intro's length at normal speed (0 s scroll when layer 0 already lies at its end).
    double introLength() const;

    const std::vector<std::shared_ptr<eng::Image>>& background() const { return background_; }
    eng::Image* title() const { return title_.get(); }
    eng::Button* playApp() const { return playApp_.get(); }
    eng::Button* optionsApp() const { return optionsApp_.get(); }
    eng::Button* highscoresApp() const { return highscoresApp_.get(); }
    eng::Button* creditsApp() const { return creditsApp_.get(); }
    eng::Button* exitApp() const { return exitApp_.get(); }
    eng::Button* muteButton() const { return mute_.get(); }
    /// The three link buttons, in order.
    const std::vector<std::shared_ptr<eng::Button>>& links() const { return links_; }

  protected:
    void initialize() override;

  private:
    void initializeBackground();
    void initializeIntro();
    void initializeLogos();
    void applyIntro();
    void initializeMenu();
    void glitchTitle(double dt);
    std::shared_ptr<eng::Button> addMenuButton(const std::string& label, double top, double fromX,
                                               int texture, double height, std::function<void()> onClick);

    bool withIntro_;
    double backgroundTime_ = 0;
    double introVelocity_ = 1;
    double glitchTimer_ = 0;
    double stageWidth_ = StageSize::WIDTH;
    double stageHeight_ = StageSize::HEIGHT;
    double introTime_ = 0;
    bool introRunning_ = false;
    std::vector<std::shared_ptr<eng::Image>> background_;
    std::shared_ptr<eng::Sprite> backLayer_;  // background, intro cover, mute, logos
    std::shared_ptr<eng::Sprite> menuLayer_;  // veil, title, buttons, links
    std::shared_ptr<eng::Quad> blackQuad_;
    std::shared_ptr<eng::Image> logoStudio_;
    std::shared_ptr<eng::Image> logoPartner_;
    std::shared_ptr<eng::Image> title_;
    std::shared_ptr<eng::Button> playApp_, optionsApp_, highscoresApp_, creditsApp_, exitApp_, mute_;
    std::vector<std::shared_ptr<eng::Button>> links_;
};

}  // namespace game
