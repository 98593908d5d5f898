/*
 * Checks the factory functions the menu screens share for buttons, links, titles, backgrounds and
 * the dark veil. The fixture starts the app before each test, and the parts are then made directly
 * and measured without being put on a screen. Presses are imitated by dispatching a button's
 * triggered signal, and the audio record shows whether a click was played.
 */
#include <gtest/gtest.h>

#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Texture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Scale9Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/menu/MainMenu.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "tests/game/menu/MenuRun.hpp"

namespace menutest {
namespace {

using game::MenuDefaults;

class MenuLook : public MenuRun {
  protected:
    // The base set-up has to run first, because start() builds on it.
    void SetUp() override {
        MenuRun::SetUp();
        start();
    }
};

TEST_F(MenuLook, ButtonsArePlacedAtTheBottomCentre) {
    // Each row is width, height, x and y. The button is centred on 160 and its bottom edge rests
    // at 225: a width of 55 gives (160 - 55) / 2 = 52.5, and a height of 27 gives 225 - 27 = 198.
    const std::tuple<double, double, double, double> cases[] = {
        {55, 17, 52.5, 208}, {100, 27, 30, 198}, {130, 17, 15, 208}, {17, 17, 71.5, 208}};
    for (const auto& [w, h, x, y] : cases) {
        auto b = MenuDefaults::getMenuButton("B", {}, w, h);
        EXPECT_DOUBLE_EQ(b->x(), x) << w;
        EXPECT_DOUBLE_EQ(b->y(), y) << w;
        EXPECT_DOUBLE_EQ(b->boxWidth(), w);
        EXPECT_DOUBLE_EQ(b->boxHeight(), h);
    }
}

// The action replaces the current screen, yet the click must still sound afterwards. playsBefore
// is read inside the action, so 0 proves that the sound had not been recorded by then. The order
// list shows that dispatch() runs the action before it returns.
TEST_F(MenuLook, TheClickComesAfterTheActionEvenWhenItLeavesTheScreen) {
    std::vector<std::string> order;
    std::size_t playsBefore = 0;
    auto b = MenuDefaults::getMenuButton("Go", [&] {
        order.push_back("action");
        playsBefore = host->dumps().audio().dump().find("sfx_button_click") == std::string::npos ? 0 : 1;
        host->engine().setState(std::make_shared<game::MainMenu>(false));
    });
    b->triggered().dispatch();
    order.push_back("after");
    EXPECT_EQ(order, (std::vector<std::string>{"action", "after"}));
    EXPECT_EQ(playsBefore, 0u);
    EXPECT_NE(host->dumps().audio().dump().find("sfx_button_click"), std::string::npos);
}

// The first number picks the colour and the second the state. Values without a picture of their
// own fall back: style 7 gives the default skin, and set 5 gives blue.
TEST_F(MenuLook, SkinNamesPickTheSetAndTheStyle) {
    EXPECT_EQ(MenuDefaults::skinTextureName(2, 1), "img_menu_button_red_down");
    EXPECT_EQ(MenuDefaults::skinTextureName(2, 3), "img_menu_button_red_locked");
    EXPECT_EQ(MenuDefaults::skinTextureName(2, 7), "img_menu_button_red_default");
    EXPECT_EQ(MenuDefaults::skinTextureName(1, 3), "img_menu_button_blue_locked");
    EXPECT_EQ(MenuDefaults::skinTextureName(5, 2), "img_menu_button_blue_default");
}

TEST_F(MenuLook, ADisabledButtonShowsTheLockedSkinOfItsColour) {
    auto red = MenuDefaults::getMenuButton("R", {}, 100, 27, MenuDefaults::BUTTON_TEXTURE_ID_RED);
    auto blue = MenuDefaults::getMenuButton("B");
    red->setEnabled(false);
    blue->setEnabled(false);
    const auto* redSkin = dynamic_cast<const eng::Scale9Image*>(red->currentSkin());
    const auto* blueSkin = dynamic_cast<const eng::Scale9Image*>(blue->currentSkin());
    ASSERT_NE(redSkin, nullptr);
    ASSERT_NE(blueSkin, nullptr);
    EXPECT_EQ(redSkin->texture(), game::FingerAssets::getTexture("img_menu_button_red_locked"));
    EXPECT_EQ(blueSkin->texture(), game::FingerAssets::getTexture("img_menu_button_blue_locked"));
    // The locked skin has to fill the whole button and not keep the size of its texture.
    EXPECT_DOUBLE_EQ(redSkin->drawWidth(), 100);
    EXPECT_DOUBLE_EQ(redSkin->drawHeight(), 27);
}

// Numbers outside 1 to 3 give null, so a caller must check. The opener is replaced by one that
// records, which keeps the test from opening addresses. A pivot of 0.5 makes a link's x its
// centre, and links play no click.
TEST_F(MenuLook, PremadeLinksAreOnlyOneToThree) {
    for (int which : {0, 4, -1}) EXPECT_EQ(MenuDefaults::getMenuLinkButtonPremade(which), nullptr) << which;
    std::vector<std::string> opened;
    MenuDefaults::setLinkOpener([&](const std::string& url) { opened.push_back(url); });
    for (int which : {1, 2, 3}) {
        auto link = MenuDefaults::getMenuLinkButtonPremade(which);
        ASSERT_NE(link, nullptr) << which;
        EXPECT_DOUBLE_EQ(link->pivotX(), 0.5);
        link->triggered().dispatch();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{MenuDefaults::linkAddress(1), MenuDefaults::linkAddress(2),
                                                MenuDefaults::linkAddress(3)}));
    EXPECT_EQ(host->dumps().audio().dump().find("sfx_button_click"), std::string::npos);
}

TEST_F(MenuLook, TitleBackgroundAndVeil) {
    auto title = MenuDefaults::getDefaultAppTitle("T", 30);
    EXPECT_DOUBLE_EQ(title->x(), 0);
    EXPECT_DOUBLE_EQ(title->y(), 30);
    EXPECT_DOUBLE_EQ(title->width(), 160);
    EXPECT_DOUBLE_EQ(title->format().size, 21);
    // By default the background is aligned with the bottom of the 240 px stage, so a picture of
    // another height is moved up or down; with false it starts at the top.
    auto background = MenuDefaults::getDefaultMenuBackground();
    EXPECT_DOUBLE_EQ(background->y() + background->height(), 240);
    EXPECT_DOUBLE_EQ(MenuDefaults::getDefaultMenuBackground(false)->y(), 0);
    auto veil = MenuDefaults::getDefaultBlacknessQuad();
    EXPECT_DOUBLE_EQ(veil->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(veil->width(), 160);
    EXPECT_DOUBLE_EQ(veil->height(), 240);
}

}  // namespace
}  // namespace menutest
