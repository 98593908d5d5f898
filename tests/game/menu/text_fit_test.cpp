// Every text of every menu screen and popup, and of the HUD during a challenge, once it has come in, lies
// inside its box and on the screen with a pixel to spare, and no two texts cover each other or a button: the
// font's metrics and the screens' boxes hold the texts they are given.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Sprite.hpp"
#include "engine/display/TextField.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/FingerState.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/PauseButton.hpp"
#include "game/hud/vfx/HudVFXChallenge.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/challenge/ChallengeClasses.hpp"
#include "game/menu/MainMenu.hpp"
#include "game/menu/PopupPauseGame.hpp"
#include "game/menu/credits/AppCredits.hpp"
#include "game/menu/highscores/AppHighscores.hpp"
#include "game/menu/options/AppOptions.hpp"
#include "game/menu/play/AppPlay.hpp"
#include "tests/game/menu/MenuRun.hpp"

namespace menutest {
namespace {

constexpr double kEps = 1e-6;

struct Text {
    std::string text;
    eng::Rect box;    // the field's box on the stage
    eng::Rect drawn;  // where its glyphs lie on the stage
};

eng::Rect onStage(const eng::DisplayObject& o, const eng::Rect& local) {
    const eng::Matrix m = o.transformationMatrixTo(nullptr);
    const eng::Point corners[] = {m.apply({local.x, local.y}), m.apply({local.right(), local.y}),
                                  m.apply({local.right(), local.bottom()}),
                                  m.apply({local.x, local.bottom()})};
    double l = corners[0].x, t = corners[0].y, r = l, b = t;
    for (const auto& p : corners)
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    return {l, t, r - l, b - t};
}

// The shown texts under a display object: visible, not fully transparent, not empty.
void collect(const eng::DisplayObject& o, double alpha, std::vector<Text>& out) {
    if (!o.visible()) return;
    alpha *= o.alpha();
    if (alpha <= 0) return;
    if (const auto* field = dynamic_cast<const eng::TextField*>(&o)) {
        if (!field->glyphs().empty())
            out.push_back({field->text(), o.bounds(nullptr), onStage(o, field->textBounds())});
        return;
    }
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&o))
        for (std::size_t i = 0; i < sprite->numChildren(); ++i) collect(*sprite->getChildAt(i), alpha, out);
}

std::string show(const eng::Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    return s.str();
}

bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.x >= outer.x - kEps && inner.y >= outer.y - kEps && inner.right() <= outer.right() + kEps &&
           inner.bottom() <= outer.bottom() + kEps;
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.right() - kEps && b.x < a.right() - kEps && a.y < b.bottom() - kEps &&
           b.y < a.bottom() - kEps;
}

// Every text inside its box and on the screen with a pixel to spare; no two texts over each other, none over
// the controls given.
void expectFits(const eng::DisplayObject& root, const std::string& where,
                const std::vector<std::pair<std::string, eng::Rect>>& controls = {}) {
    std::vector<Text> texts;
    collect(root, 1, texts);
    ASSERT_FALSE(texts.empty()) << where;
    const eng::Rect screen{1, 1, 158, 238};
    // Controls parked wholly beyond an edge (the leaderboard arrows) are not shown.
    std::erase_if(texts, [&](const Text& t) { return !overlap(t.drawn, screen); });
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Text& t = texts[i];
        EXPECT_TRUE(inside(t.drawn, t.box)) << where << ": \"" << t.text << "\" drawn at " << show(t.drawn)
                                            << " leaves its box " << show(t.box);
        EXPECT_TRUE(inside(t.drawn, screen))
            << where << ": \"" << t.text << "\" drawn at " << show(t.drawn) << " leaves the screen";
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(overlap(t.drawn, texts[j].drawn))
                << where << ": \"" << t.text << "\" at " << show(t.drawn) << " covers \"" << texts[j].text
                << "\" at " << show(texts[j].drawn);
        for (const auto& [name, rect] : controls)
            EXPECT_FALSE(overlap(t.drawn, rect)) << where << ": \"" << t.text << "\" at " << show(t.drawn)
                                                 << " lies under the " << name << " at " << show(rect);
    }
}

class TextFit : public MenuRun {
  protected:
    template <typename T>
    T& enter() {
        host->engine().setState(std::make_shared<T>());
        frames(150);  // every fade and slide has ended
        return *screen<T>();
    }
    const eng::DisplayObject& view() const { return *screen<game::MenuScreen>()->view(); }
};

// Long bests: seven digits and the largest the store holds.
const std::vector<std::string> kLongScores = {"--preset", "1=1234567:1", "--preset", "2=2147483647:1",
                                              "--preset", "3=85000:1",   "--preset", "5=9999999:1"};

TEST_F(TextFit, MainMenu) {
    start({"--service", "gc"});
    enter<game::MainMenu>();
    expectFits(view(), "main menu");
}

TEST_F(TextFit, ChapterPickerWithEveryClosingLine) {
    auto args = kLongScores;
    args.insert(args.end(), {"--preset", "finished=true", "--preset", "4=0:1"});
    start(args);
    auto& picker = enter<game::AppPlay>();
    ASSERT_NE(picker.closing(), nullptr);
    for (bool first : {true, false})
        for (bool second : {true, false}) {
            picker.closing()->setText(game::AppPlay::closingLine(first, second));
            expectFits(view(), "picker with \"" + game::AppPlay::closingLine(first, second) + "\"");
        }
}

struct SwitchCase {
    const char* name;
    const char* service;
    bool flag;
    bool press;  // the player turns the service on: the switch waits for the sign-in
    const char* label;
};

class OptionsFit : public TextFit, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(OptionsFit, EverySwitchLabel) {
    const auto& c = GetParam();
    std::vector<std::string> args = {"--service", c.service, "--signin", "ok"};
    if (c.flag) args.insert(args.end(), {"--preset", "leaderboardsEnabled=true"});
    start(args);
    frames(3);  // the start-up sign-in answers
    auto& options = enter<game::AppOptions>();
    ASSERT_NE(options.leaderboardsEnabledSwitch(), nullptr);
    if (c.press) options.onSwitchLeaderboardsClicked();
    EXPECT_EQ(options.leaderboardsEnabledSwitch()->label(), c.label);
    expectFits(view(), std::string("options, ") + c.label);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsFit,
    ::testing::Values(SwitchCase{"DisableGameCenter", "gc", true, false, "Disable Game Center"},
                      SwitchCase{"EnableGameCenter", "gc", false, false, "Enable Game Center"},
                      SwitchCase{"DisablePlayGames", "pg", true, false, "Disable Play Games"},
                      SwitchCase{"EnablePlayGames", "pg", false, false, "Enable Play Games"},
                      SwitchCase{"WaitForService", "gc", false, true, "Wait for service"}),
    [](const auto& info) { return info.param.name; });

TEST_F(TextFit, HighScoresWithLongScoresAndEveryLeaderboardName) {
    auto args = kLongScores;
    args.insert(args.end(), {"--service", "pg", "--signin", "ok", "--preset", "leaderboardsEnabled=true"});
    start(args);
    frames(3);
    auto& scores = enter<game::AppHighscores>();
    expectFits(view(), "high scores");
    scores.onLeaderboardsPressed();
    frames(40);  // the arrows slide in
    for (int i = 0; i < 5; ++i) {
        expectFits(view(), "high scores, leaderboard " + scores.leaderboardsButton()->label());
        scores.onRightPressed();
    }
}

TEST_F(TextFit, Credits) {
    start();
    enter<game::AppCredits>();
    expectFits(view(), "credits");
}

// A challenge takes the play clock's corner beside the pause button, over the combo's line: its title, its
// score against par and its time must keep clear of both, with long numbers in all of them.
TEST_F(TextFit, HudDuringAChallengePanelWithALongCombo) {
    for (const char* kind : {"PointsTimeChallenge", "ComboChallenge"}) {
        start({"--level", "1"});
        frames(10);
        auto* state = screen<game::FingerState>();
        ASSERT_NE(state, nullptr);
        state->level()->addBurstChallenge(game::ChallengeClasses::make(
            kind, std::string(kind) == "ComboChallenge" ? std::vector<std::string>{"99.5"}
                                                        : std::vector<std::string>{"99999", "3599"}));
        frames(64 * 4);  // the title has flown to its corner
        for (int i = 0; i < 9; ++i) game::FingerState::addScore(99999, 80, 100);
        frames(2);
        game::HudVFXChallenge* panel = nullptr;
        for (const auto& e : state->headsUpDisplay().effects())
            if (auto* p = dynamic_cast<game::HudVFXChallenge*>(e.get())) panel = p;
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->title(), "DO IT!");
        panel->updatePoints(99999, 99999);
        panel->updateTime(3599);
        frames(40);  // the score line's flash is over
        const auto* pause = state->pauseButton();
        ASSERT_NE(pause, nullptr);
        expectFits(state->headsUpDisplay(), std::string("HUD during a ") + kind,
                   {{"pause button", pause->bounds(nullptr)}});
        host.reset();
    }
}

TEST_F(TextFit, PausePopupWithAndWithoutRestart) {
    for (const char* level : {"1", "6"}) {
        start({"--level", level});
        frames(10);
        key(app::ScriptEvent::KeyName::Back);
        frames(40);
        auto* state = screen<game::FingerState>();
        ASSERT_NE(state, nullptr);
        ASSERT_NE(state->pausePopup()->stage(), nullptr);
        expectFits(*state->pausePopup(), std::string("pause popup of level ") + level);
        host.reset();
    }
}

}  // namespace
}  // namespace menutest
