#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/TextFormat.hpp"
#include "game/StageSize.hpp"

namespace eng {
class Button;
class DisplayObject;
class Image;
class Label;
class Quad;
}  // namespace eng

namespace game {

class Session;

/// The one look of every menu screen and HUD panel: labels in the game's bitmap font, skinned buttons with
/// the click sound, slider parts, the mute toggle, the link buttons, the menu background and its dark veil.
/// Sizes are logical px of the stage (StageSize).
class MenuDefaults final {
  public:
    static constexpr int LINK_BUTTON_FACEBOOK = 1;
    static constexpr int LINK_BUTTON_STUDIO = 2;
    static constexpr int LINK_BUTTON_TWITTER = 3;
    static constexpr int BUTTON_TEXTURE_ID_BLUE = 1;
    static constexpr int BUTTON_TEXTURE_ID_RED = 2;
    static constexpr int BUTTON_STYLE_ID_DOWN = 1;
    static constexpr int BUTTON_STYLE_ID_DEFAULT = 2;
    static constexpr int BUTTON_STYLE_ID_LOCKED = 3;
    static constexpr double BUTTON_WIDTH = 55;
    static constexpr double BUTTON_HEIGHT = 17;
    static constexpr double SLIDER_WIDTH = 130;
    static constexpr double SLIDER_HEIGHT = 8;
    static constexpr double THUMB_WIDTH = 40;
    static constexpr double THUMB_HEIGHT = 21;
    /// Margin of menu layouts; screens read it.
    static constexpr double MENU_MARGIN = 15;
    static constexpr double SCREEN_WIDTH = StageSize::WIDTH;
    static constexpr double SCREEN_HEIGHT = StageSize::HEIGHT;
    static constexpr const char* CLICK_SOUND = "sfx_button_click";
    static constexpr const char* DEFAULT_BACKGROUND = "img_menu_no_parallax";

    MenuDefaults() = delete;

    static eng::TextFormat getDefaultTextFormat(double size = 8, std::uint32_t color = 0xFFFFFF,
                                                const std::string& align = "center");
    /// A label of the text in the default format; 0 sizes fit the text.
    static std::shared_ptr<eng::Label> getDefaultLabel(const std::string& text, double size = 8,
                                                       std::uint32_t color = 0xFFFFFF,
                                                       const std::string& align = "center");
    /// A screen title: size 21, the screen's width, at x 0 and the given top.
    static std::shared_ptr<eng::Label> getDefaultAppTitle(const std::string& text, double y = 15);
    /// A skinned button placed at the bottom centre; on release it runs onClick, then plays the click.
    static std::shared_ptr<eng::Button> getMenuButton(const std::string& label,
                                                      std::function<void()> onClick = {},
                                                      double width = BUTTON_WIDTH,
                                                      double height = BUTTON_HEIGHT,
                                                      int textureID = BUTTON_TEXTURE_ID_BLUE);
    static std::shared_ptr<eng::Button> getMenuSliderTrack(double width = SLIDER_WIDTH,
                                                           double height = SLIDER_HEIGHT,
                                                           int textureID = BUTTON_TEXTURE_ID_RED);
    static std::shared_ptr<eng::Button> getMenuSliderThumb(const std::string& label = "",
                                                           double width = THUMB_WIDTH,
                                                           double height = THUMB_HEIGHT,
                                                           int textureID = BUTTON_TEXTURE_ID_BLUE);
    /// One 9-slice skin (cut at 5, 5, 1, 1) of the set and style at that size.
    static std::shared_ptr<eng::DisplayObject> getButtonSkin(double width, double height, int textureID,
                                                             int styleID);
    /// The texture name of a set and style.
    static std::string skinTextureName(int textureID, int styleID);
    /// The toggle between muted and both volumes at 0.5.
    static std::shared_ptr<eng::Button> getMuteButton();
    /// A button that opens the link; its pivot lies half a pixel right of its left edge. No click sound.
    static std::shared_ptr<eng::Button> getMenuLinkButton(const std::string& link, const std::string& texture,
                                                          const std::string& label = "");
    /// The makers' three link buttons (1, 2, 3); null for any other value.
    static std::shared_ptr<eng::Button> getMenuLinkButtonPremade(int which);
    /// The sub-screens' background picture; scrolled puts its bottom on the screen's bottom edge.
    static std::shared_ptr<eng::Image> getDefaultMenuBackground(
        bool scrolled = true, const std::string& texture = DEFAULT_BACKGROUND);
    /// The still image of exactly that texture, named after it; a missing texture gives an invisible image of
    /// no size.
    static std::shared_ptr<eng::Image> getNamedImage(const std::string& texture);
    /// A black quad of the screen's size at opacity 0.6.
    static std::shared_ptr<eng::Quad> getDefaultBlacknessQuad();

    /// The address of a link button (a setting); "" for an unknown one.
    static std::string linkAddress(int which);
    static void setLinkAddress(int which, std::string address);
    /// How links are opened (the desktop's browser by default; headless runs record them instead).
    static void setLinkOpener(std::function<void(const std::string&)> opener);
    /// Opens an address through the opener.
    static void openLink(const std::string& address);
    /// Starts the settings, the default addresses and opener, in the session, which owns them.
    static void startIn(Session& session);
};

}  // namespace game
