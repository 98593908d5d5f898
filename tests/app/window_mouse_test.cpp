// The window build: the mouse is the finger, through SDL's own event queue (the dummy video driver).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "app/RunOptions.hpp"
#include "engine/core/Log.hpp"
#include "engine/display/Texture.hpp"
#include "engine/framework/Engine.hpp"
#include "game/FingerAssets.hpp"
#include "game/menu/MainMenu.hpp"
#include "game/menu/credits/AppCredits.hpp"

namespace {

namespace fs = std::filesystem;

void pushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST(WindowMouse, AClickOnAMenuButtonEntersItsScreen) {
    const fs::path dir = fs::temp_directory_path() / "finger-window-mouse";
    fs::remove_all(dir);
    app::GameHost host;
    host.start(app::parseOptions({"--windowed", "--save-dir", (dir / "save").string()}));
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) host.frame(1.0 / 64);
    };
    // A press held from the start hurries the intro; it is let go on an empty spot, then the buttons come in.
    pushButton(SDL_MOUSEBUTTONDOWN, 15, 700);
    frames(70);
    pushButton(SDL_MOUSEBUTTONUP, 15, 700);
    frames(40);
    ASSERT_NE(dynamic_cast<game::MainMenu*>(host.engine().state()), nullptr);

    // "Credits" is 100 x 17 at (30, 171) on the 160 x 240 stage; the 480 x 720 window shows it three times as
    // big.
    pushButton(SDL_MOUSEBUTTONDOWN, 3 * 80, 3 * 179);
    frames(1);
    pushButton(SDL_MOUSEBUTTONUP, 3 * 80, 3 * 179);
    frames(4);
    EXPECT_NE(dynamic_cast<game::AppCredits*>(host.engine().state()), nullptr);
    fs::remove_all(dir);
}

// The sprite folder follows the device: the 480 x 720 window shows the stage three times as big and loads the
// 2x art (the largest folder not above 3), drawn at the same logical size; headless stays at 1x.
TEST(WindowAssets, ALargeWindowLoadsTheDoubleSizeSprites) {
    const fs::path dir = fs::temp_directory_path() / "finger-window-assets";
    for (const bool headless : {false, true}) {
        fs::remove_all(dir);
        app::GameHost host;
        host.start(app::parseOptions(
            {headless ? "--headless" : "--windowed", "--save-dir", (dir / "save").string()}));
        const double factor = headless ? 1 : 2;
        EXPECT_EQ(game::FingerAssets::instance().scaleFactor(), factor);
        const auto play = game::FingerAssets::getTexture("img_menu_button_red_default");
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->scale(), factor);
        EXPECT_EQ(play->width(), 8) << "the same logical size at every factor";
    }
    fs::remove_all(dir);
}

// A window shows the loading panel as soon as it exists: its first frame does not wait for the save store
// (nor the game service and the folder scan after it). The bench times both lines from launch.
TEST(WindowStartUp, TheLoadingPanelShowsBeforeTheSaveStoreOpensAndTheMenuOnTheFirstFrame) {
    const fs::path dir = fs::temp_directory_path() / "finger-window-start";
    fs::remove_all(dir);
    std::vector<std::string> lines;
    const int sink = eng::log::addSink([&](std::string_view line) { lines.emplace_back(line); });
    {
        app::GameHost host;
        host.start(app::parseOptions({"--windowed", "--save-dir", (dir / "save").string()}));
        const auto at = [&](const std::string& line) {
            return std::find(lines.begin(), lines.end(), line) - lines.begin();
        };
        const auto count = [&](const std::string& line) {
            return std::count(lines.begin(), lines.end(), line);
        };
        EXPECT_EQ(count("First frame shown"), 1);
        EXPECT_EQ(count("Database loaded"), 1);
        EXPECT_LT(at("First frame shown"), at("Database loaded"));
        EXPECT_EQ(count("First screen shown"), 0) << "start-up ends before the first screen's frame";
        host.frame(1.0 / 60);
        EXPECT_NE(dynamic_cast<game::MainMenu*>(host.engine().state()), nullptr);
        host.frame(1.0 / 60);
        EXPECT_EQ(count("First screen shown"), 1);
    }
    eng::log::removeSink(sink);
    fs::remove_all(dir);
}

}  // namespace
