#include "game/menu/MenuDefaults.hpp"

#include <map>

#include "engine/core/Log.hpp"
#include "engine/device/UrlOpener.hpp"
#include "engine/display/BitmapFont.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/TextField.hpp"
#include "engine/display/Texture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Scale9Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Session.hpp"
#include "game/SoundSystemProxy.hpp"

namespace game {

namespace {

// Placeholders: the real pages are set by the build that ships.
const std::map<int, std::string> kDefaultLinks = {
    {MenuDefaults::LINK_BUTTON_FACEBOOK, "https://example.com/finger/social"},
    {MenuDefaults::LINK_BUTTON_STUDIO, "https://example.com/finger"},
    {MenuDefaults::LINK_BUTTON_TWITTER, "https://example.com/finger/microblog"},
};

// Each new object starts with its own copy of the default links, so changed addresses don't touch
// kDefaultLinks. An empty opener means that eng::UrlOpener is used.
struct Settings {
    std::map<int, std::string> links = kDefaultLinks;
    std::function<void(const std::string&)> opener;
};

ServiceSlot<Settings> slot("MenuDefaults");

// Returned by reference, so setLinkAddress() changes the stored map itself.
std::map<int, std::string>& links() {
    return slot.get().links;
}

std::function<void(const std::string&)>& opener() {
    return slot.get().opener;
}

// Any text other than exactly "left" or "right" is centred.
eng::TextField::HAlign alignOf(const std::string& align) {
    if (align == "left") return eng::TextField::HAlign::Left;
    if (align == "right") return eng::TextField::HAlign::Right;
    return eng::TextField::HAlign::Center;
}

// A missing texture still gives a control of the asked size; it just draws nothing.
std::shared_ptr<eng::DisplayObject> invisible(double width, double height) {
    auto quad = std::make_shared<eng::Quad>(width, height);
    quad->setAlpha(0);
    return quad;
}

// The skins are passed in the order default, down, locked. Each is built separately because a
// display object can't stand for several states at once with different textures.
std::shared_ptr<eng::Button> skinnedButton(double width, double height, int textureID) {
    auto button = std::make_shared<eng::Button>(
        MenuDefaults::getButtonSkin(width, height, textureID, MenuDefaults::BUTTON_STYLE_ID_DEFAULT),
        MenuDefaults::getButtonSkin(width, height, textureID, MenuDefaults::BUTTON_STYLE_ID_DOWN),
        MenuDefaults::getButtonSkin(width, height, textureID, MenuDefaults::BUTTON_STYLE_ID_LOCKED));
    button->setSize(width, height);
    return button;
}

std::shared_ptr<eng::Image> runningClip(const std::string& name, double fps) {
    return FingerAssets::getImageOrClip(name, fps, true, true);
}

}  // namespace

eng::TextFormat MenuDefaults::getDefaultTextFormat(double size, std::uint32_t color,
                                                   const std::string& align) {
    eng::TextFormat format;
    format.font = FingerAssets::getFont(std::string(FingerAssets::FONT));
    format.size = size;
    format.color = color;
    format.align = alignOf(align);
    return format;
}

std::shared_ptr<eng::Label> MenuDefaults::getDefaultLabel(const std::string& text, double size,
                                                          std::uint32_t color, const std::string& align) {
    return std::make_shared<eng::Label>(text, getDefaultTextFormat(size, color, align));
}

std::shared_ptr<eng::Label> MenuDefaults::getDefaultAppTitle(const std::string& text, double y) {
    auto label = getDefaultLabel(text, 21);
    // One line of the font at that size: a title never wraps, so what lies below it keeps its place.
    const auto& font = label->format().font;
    // Scales the line height from the font's own size to 21: a font of size 42 with a line height
    // of 50 gives 25. Without a usable font the box is 21 high, which also avoids dividing by
    // zero.
    label->setBoxSize(SCREEN_WIDTH, font && font->size() > 0 ? font->lineHeight() * 21 / font->size() : 21);
    if (auto* field = label->textField()) field->setWordWrap(false);
    label->setPosition(0, y);
    return label;
}

// Unknown ids fall back to blue and to the default style. Red with the down style gives
// "img_menu_button_red_down".
std::string MenuDefaults::skinTextureName(int textureID, int styleID) {
    const std::string colour = textureID == BUTTON_TEXTURE_ID_RED ? "red" : "blue";
    const std::string style = styleID == BUTTON_STYLE_ID_DOWN     ? "down"
                              : styleID == BUTTON_STYLE_ID_LOCKED ? "locked"
                                                                  : "default";
    return "img_menu_button_" + colour + "_" + style;
}

std::shared_ptr<eng::DisplayObject> MenuDefaults::getButtonSkin(double width, double height, int textureID,
                                                                int styleID) {
    auto texture = FingerAssets::getTexture(skinTextureName(textureID, styleID));
    // The stretched cell below starts at 5 and is 1 wide, so it needs a texture of at least 6 each
    // way.
    if (!texture || texture->width() < 6 || texture->height() < 6) return invisible(width, height);
    // Just the one pixel at 5, 5 stretches in both directions, and the corners keep their size. An
    // 11 by 11 texture has borders of 5 on every side.
    auto skin = std::make_shared<eng::Scale9Image>(texture, eng::Rect{5, 5, 1, 1});
    skin->setSize(width, height);
    return skin;
}

std::shared_ptr<eng::Button> MenuDefaults::getMenuButton(const std::string& label,
                                                         std::function<void()> onClick, double width,
                                                         double height, int textureID) {
    auto button = skinnedButton(width, height, textureID);
    button->setLabelFormat(getDefaultTextFormat(10));
    button->setLabel(label);
    // The sound comes after the action, also when the action leaves the screen.
    button->triggered().add([onClick = std::move(onClick)] {
        if (onClick) onClick();
        SoundSystemProxy::playSound(CLICK_SOUND);
    });
    // A default place, centred at the bottom; callers with their own layout, such as MainMenu, set
    // the position again.
    button->setPosition(SCREEN_WIDTH / 2 - width / 2, SCREEN_HEIGHT - MENU_MARGIN - height);
    return button;
}

std::shared_ptr<eng::Button> MenuDefaults::getMenuSliderTrack(double width, double height, int textureID) {
    return skinnedButton(width, height, textureID);
}

// Unlike getMenuButton(), it connects no click handler and so plays no click sound.
std::shared_ptr<eng::Button> MenuDefaults::getMenuSliderThumb(const std::string& label, double width,
                                                              double height, int textureID) {
    auto button = skinnedButton(width, height, textureID);
    button->setLabelFormat(getDefaultTextFormat(10));
    button->setLabel(label);
    return button;
}

// One volume above 0 is enough to count as audible. The name follows the skin on show, so it also
// tells the current state.
std::shared_ptr<eng::Button> MenuDefaults::getMuteButton() {
    auto off = runningClip("img_menu_button_mute_off", 12);
    auto on = runningClip("img_menu_button_mute_on", 5);
    const bool audible = SoundSystemProxy::bgmVolume() > 0 || SoundSystemProxy::sfxVolume() > 0;
    auto button = std::make_shared<eng::Button>(audible ? on : off);
    button->setName(audible ? "img_menu_button_mute_on" : "img_menu_button_mute_off");
    std::weak_ptr<eng::Button> weak = button;
    // The button owns this handler, so a strong pointer to itself would form a cycle and keep it
    // alive. Both clips are held strongly, so the one not on show is there for the next click.
    button->triggered().add([weak, on, off] {
        auto self = weak.lock();
        if (!self) return;
        // Read again at each click, since the volumes may have changed elsewhere. Earlier levels
        // aren't remembered: with music at 0.8 and effects at 0, one click sets both to 0 and the
        // next sets both to 0.5.
        const bool nowAudible = SoundSystemProxy::bgmVolume() > 0 || SoundSystemProxy::sfxVolume() > 0;
        const double volume = nowAudible ? 0 : 0.5;
        SoundSystemProxy::setBgmVolume(volume);
        SoundSystemProxy::setSfxVolume(volume);
        self->setUpSkin(nowAudible ? off : on);
        self->setName(nowAudible ? "img_menu_button_mute_off" : "img_menu_button_mute_on");
    });
    return button;
}

std::shared_ptr<eng::Button> MenuDefaults::getMenuLinkButton(const std::string& link,
                                                             const std::string& texture,
                                                             const std::string& label) {
    auto up = FingerAssets::getImageOrClip(texture);
    auto down = FingerAssets::getImageOrClip("img_menu_button_link_down");
    auto button = std::make_shared<eng::Button>(up, down);
    button->setName(texture);
    if (!label.empty()) {
        button->setLabelFormat(getDefaultTextFormat(10));
        button->setLabel(label);
    }
    button->setPivotX(0.5);
    // The address is copied when the button is made, so a later setLinkAddress() doesn't reach
    // existing buttons.
    button->triggered().add([link] { openLink(link); });
    return button;
}

// An unknown id gives null, which the caller has to rule out.
std::shared_ptr<eng::Button> MenuDefaults::getMenuLinkButtonPremade(int which) {
    switch (which) {
        case LINK_BUTTON_FACEBOOK:
            return getMenuLinkButton(linkAddress(which), "img_menu_button_link_facebook");
        case LINK_BUTTON_STUDIO:
            return getMenuLinkButton(linkAddress(which), "img_menu_button_link_studio");
        case LINK_BUTTON_TWITTER:
            return getMenuLinkButton(linkAddress(which), "img_menu_button_link_twitter");
        default:
            return nullptr;
    }
}

std::shared_ptr<eng::Image> MenuDefaults::getDefaultMenuBackground(bool scrolled,
                                                                   const std::string& texture) {
    auto image = FingerAssets::getImageOrClip(texture, 12, true, true);
    image->setName(texture);
    image->setBlendMode(eng::BlendMode::None);
    // Lines up the bottom edges: an image 320 high on a screen of 240 goes to y = -80.
    if (scrolled) image->setY(SCREEN_HEIGHT - image->height());
    return image;
}

// The result is never null. Without a texture it is a hidden image that still carries the name, so
// callers that divide by its size must test for 0 first.
std::shared_ptr<eng::Image> MenuDefaults::getNamedImage(const std::string& texture) {
    auto found = FingerAssets::getTexture(texture);
    auto image = std::make_shared<eng::Image>(found ? found : eng::Texture::solid(0, 0, 0x000000, 0));
    image->setName(texture);
    if (!found) image->setVisible(false);
    return image;
}

std::shared_ptr<eng::Quad> MenuDefaults::getDefaultBlacknessQuad() {
    auto quad = std::make_shared<eng::Quad>(SCREEN_WIDTH, SCREEN_HEIGHT, 0x000000);
    quad->setAlpha(0.6);
    return quad;
}

// Uses find() because operator[] would insert an empty entry for an unknown id.
std::string MenuDefaults::linkAddress(int which) {
    auto it = links().find(which);
    return it == links().end() ? std::string() : it->second;
}

void MenuDefaults::setLinkAddress(int which, std::string address) {
    links()[which] = std::move(address);
}

// Replaces the opener for all links; passing an empty function brings back eng::UrlOpener.
void MenuDefaults::setLinkOpener(std::function<void(const std::string&)> fn) {
    opener() = std::move(fn);
}

void MenuDefaults::openLink(const std::string& address) {
    if (opener()) {
        opener()(address);
        return;
    }
    eng::UrlOpener().open(address);
}

// The new Settings has the default links and no opener, so set addresses or an opener for this
// session after this call.
void MenuDefaults::startIn(Session& session) {
    session.start(slot, std::make_unique<Settings>());
}

}  // namespace game
