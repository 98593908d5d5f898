#include <gtest/gtest.h>

#include <fstream>

#include "engine/device/FakeGameService.hpp"
#include "engine/ui/Button.hpp"
#include "game/FingerAssets.hpp"
#include "game/ReportSystem.hpp"
#include "game/menu/MainMenu.hpp"
#include "game/menu/credits/AppCredits.hpp"
#include "game/menu/highscores/AppHighscores.hpp"
#include "game/menu/options/AppOptions.hpp"
#include "game/menu/play/AppPlay.hpp"
#include "game/online/GameCenterService.hpp"
#include "game/online/OnlineServices.hpp"
#include "tests/game/menu/MenuRun.hpp"

namespace menutest {
namespace {

using Key = app::ScriptEvent::KeyName;

class StartUp : public MenuRun {
  protected:
    int count(const std::string& text, const std::string& part) const {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    std::string audio() const { return host->dumps().audio().dump(); }
};

TEST_F(StartUp, AFailingStepLogsItsProblemAndStartUpGoesOn) {
    { std::ofstream blocker(dir / "file"); }
    // A save folder below a plain file cannot be made: the store step fails, the rest still runs.
    std::vector<std::string> args = {"--headless", "--save-dir", (dir / "file" / "save").string()};
    auto options = app::parseOptions(args);
    options.manufacturer = "headless";
    host = std::make_unique<app::GameHost>();
    host->start(options);
    const auto& msgs = game::ReportSystem::msgs();
    ASSERT_EQ(msgs.size(), 4u);
    EXPECT_EQ(msgs[0], "Input setup ok");
    EXPECT_EQ(msgs[1], "Preloader initialized ok");
    EXPECT_EQ(msgs[2], "Assets enqueued ok");
    EXPECT_EQ(msgs[3].rfind("Database setup problem\n", 0), 0u) << msgs[3];
    EXPECT_NE(game::ReportSystem::currentWindow(), nullptr);
    // The window takes no further lines, and the menu still comes.
    EXPECT_NE(screen<game::MainMenu>(), nullptr);
}

TEST_F(StartUp, WithoutAnyPictureTheIntroHasNoScrollAndTheMenuStillBuilds) {
    start();
    game::FingerAssets::instance().manager().clear();
    host->engine().setState(std::make_shared<game::MainMenu>(true));
    auto* menu = screen<game::MainMenu>();
    EXPECT_TRUE(menu->background().empty());
    EXPECT_EQ(menu->lastBackgroundPosition(), 0);
    EXPECT_DOUBLE_EQ(menu->introLength(), 7);
    // 7 s is frame 448; the scroll that takes no time ends at the first advance after it.
    EXPECT_EQ(runUntil([&] { return screen<game::MainMenu>()->menuBuilt(); }), 449);
    EXPECT_TRUE(control(ui(), "button", "Play").has_value());
    // Every other screen builds too, with its controls in place and its pictures left out.
    for (auto next : std::vector<std::shared_ptr<game::App>>{
             std::make_shared<game::AppPlay>(), std::make_shared<game::AppOptions>(),
             std::make_shared<game::AppHighscores>(), std::make_shared<game::AppCredits>()}) {
        host->engine().setState(next);
        frames(60);
        const auto back = control(ui(), "button", "Back");
        ASSERT_TRUE(back.has_value()) << screenName();
        EXPECT_DOUBLE_EQ(back->y, 208) << screenName();
    }
}

TEST_F(StartUp, MenuCutsTheOpeningPieceAndLaterKeepsTheMusicGoing) {
    start();
    down(80, 120);  // a held finger: the menu comes in under a second, while the opening piece still plays
    runUntil([this] { return screen<game::MainMenu>()->menuBuilt(); });
    EXPECT_EQ(count(audio(), R"(,"bgm_menu_attack"])"), 1) << audio();  // stopped
    EXPECT_EQ(count(audio(), R"(,"bgm_menu",1,)"), 1) << audio();
    up();
    frames(2);
    key(Key::Menu);
    frames(2);
    key(Key::Back);
    frames(2);
    ASSERT_NE(screen<game::MainMenu>(), nullptr);
    EXPECT_EQ(count(audio(), R"(,"bgm_menu",1,)"), 1) << audio();  // back from a sub-screen it goes on
}

TEST_F(StartUp, ASignInThatThrowsFromTheOptionsLeavesTheSwitchWaiting) {
    start({"--service", "gc"});
    auto binding = std::make_shared<eng::FakeGameService>(eng::GameServiceKind::GameCenter, true);
    binding->setAuthenticateThrows("no connection");
    game::OnlineServices::setGameService(std::make_unique<game::GameCenterService>(binding));
    host->engine().setState(std::make_shared<game::AppOptions>());
    frames(1);
    auto* options = screen<game::AppOptions>();
    auto* sw = options->leaderboardsEnabledSwitch();
    ASSERT_NE(sw, nullptr);
    options->onSwitchLeaderboardsClicked();
    frames(3);
    EXPECT_EQ(sw->label(), "Wait for service");
    EXPECT_FALSE(sw->enabled());
    const auto& msgs = game::ReportSystem::msgs();
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs.back().rfind("Game service connection through options start problem", 0), 0u)
        << msgs.back();
    EXPECT_NE(game::ReportSystem::currentWindow(), nullptr);
}

}  // namespace
}  // namespace menutest
