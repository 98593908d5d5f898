/*
 * Drives the menu's sub-screens, the pause popup and the step into a level through the headless
 * host. A typical test calls start() with presets that fill the store, enters a screen, runs
 * frames until the parts have settled, and then reads the listing, the screen object or the store,
 * audio and service records. Helpers without state, such as score formatting and index wrapping,
 * are tested with no host. Positions are on the 160 x 240 stage, so a changed layout shows up here
 * as changed numbers.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Slider.hpp"
#include "game/FingerState.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/LevelsManager.hpp"
#include "game/menu/MainMenu.hpp"
#include "game/menu/PopupPauseGame.hpp"
#include "game/menu/credits/AppCredits.hpp"
#include "game/menu/highscores/AppHighscores.hpp"
#include "game/menu/highscores/HighscoreLine.hpp"
#include "game/menu/options/AppOptions.hpp"
#include "game/menu/options/WidgetVolumeOptions.hpp"
#include "game/menu/play/AppPlay.hpp"
#include "tests/game/menu/MenuRun.hpp"

namespace menutest {
namespace {

using Key = app::ScriptEvent::KeyName;

class ScreenRun : public MenuRun {
  protected:
    // Replaces the current state with a new T and runs one frame. T needs a default constructor
    // and must still be the current screen after that frame, since the result is dereferenced
    // unchecked. The reference is good only until the next change of screen.
    template <typename T>
    T& enter() {
        host->engine().setState(std::make_shared<T>());
        frames(1);
        return *screen<T>();
    }
    std::string dump(const app::Json& j) const { return j.dump(); }
    // The plays of a sound in the audio record.
    int plays(const std::string& name) const {
        // The quotes belong to the search text, so a longer sound name that merely contains this
        // one is not counted.
        const auto audio = host->dumps().audio().dump();
        int n = 0;
        for (auto at = audio.find("\"" + name + "\""); at != std::string::npos;
             at = audio.find("\"" + name + "\"", at + 1))
            ++n;
        return n;
    }
};

// ---- keys -----------------------------------------------------------------------------------------------

struct KeyCase {
    // Holds a function that makes the screen, not the screen itself: the cases are built when the
    // tests are registered, before start() has set up an app for a screen to live in.
    const char* name;
    std::function<std::shared_ptr<game::App>()> make;
    Key key;
    const char* after;
};

class KeyRouting : public ScreenRun, public ::testing::WithParamInterface<KeyCase> {};

// No key in the table may quit the game, not even Back on the main menu. Where the path ends on
// the main menu, by leaving a screen or by staying, that menu must be one without the intro.
TEST_P(KeyRouting, KeyLeadsWhereTheScreenSays) {
    start();
    host->engine().setState(GetParam().make());
    frames(2);
    key(GetParam().key);
    frames(1);
    EXPECT_EQ(screenName(), GetParam().after);
    EXPECT_FALSE(host->quitRequested());
    if (auto* menu = screen<game::MainMenu>()) {
        EXPECT_FALSE(menu->withIntro());
    }
}

template <typename T>
std::function<std::shared_ptr<game::App>()> maker() {
    // The new T is returned as a pointer to game::App, so different screens fit into one table.
    return [] { return std::make_shared<T>(); };
}

// Back, Escape and Backspace lead to the main menu. The Menu key opens the options from the main
// menu and changes nothing on the other screens, the options included.
INSTANTIATE_TEST_SUITE_P(
    Screens, KeyRouting,
    ::testing::Values(KeyCase{"MainBack", maker<game::MainMenu>(), Key::Back, "MainMenu"},
                      KeyCase{"MainEscape", maker<game::MainMenu>(), Key::Escape, "MainMenu"},
                      KeyCase{"MainMenuKey", maker<game::MainMenu>(), Key::Menu, "AppOptions"},
                      KeyCase{"PlayBack", maker<game::AppPlay>(), Key::Back, "MainMenu"},
                      KeyCase{"PlayBackspace", maker<game::AppPlay>(), Key::Backspace, "MainMenu"},
                      KeyCase{"PlayMenuKey", maker<game::AppPlay>(), Key::Menu, "AppPlay"},
                      KeyCase{"OptionsEscape", maker<game::AppOptions>(), Key::Escape, "MainMenu"},
                      KeyCase{"OptionsMenuKey", maker<game::AppOptions>(), Key::Menu, "AppOptions"},
                      KeyCase{"HighscoresBack", maker<game::AppHighscores>(), Key::Back, "MainMenu"},
                      KeyCase{"HighscoresMenuKey", maker<game::AppHighscores>(), Key::Menu, "AppHighscores"},
                      KeyCase{"CreditsBack", maker<game::AppCredits>(), Key::Back, "MainMenu"},
                      KeyCase{"CreditsMenuKey", maker<game::AppCredits>(), Key::Menu, "AppCredits"}),
    [](const auto& info) { return info.param.name; });

// The screens are visited in a row on one host, each replacing the menu the last one led back to.
// The name is taken before the press, so that a failure tells which screen it was.
TEST_F(ScreenRun, BackButtonsOfTheSubScreensLeadToTheMenu) {
    start();
    for (const auto& make : {maker<game::AppPlay>(), maker<game::AppOptions>(), maker<game::AppHighscores>(),
                             maker<game::AppCredits>()}) {
        host->engine().setState(make());
        const auto before = screenName();
        frames(64);
        const auto back = control(ui(), "button", "Back");
        ASSERT_TRUE(back.has_value()) << before;
        EXPECT_DOUBLE_EQ(back->y, 208) << before;
        press(*back);
        frames(1);
        EXPECT_EQ(screenName(), "MainMenu") << before;
    }
}

// ---- chapter picker -------------------------------------------------------------------------------------

std::vector<game::UiEntry> icons(const std::vector<game::UiEntry>& list) {
    // Keeps the order of the listing, which lets the tests pick a chapter by index: 0 is Prologue,
    // 1 Ruins, 2 Forest.
    std::vector<game::UiEntry> out;
    for (const auto& e : list)
        if (e.type == "icon") out.push_back(e);
    return out;
}

// The star pictures drawn right after an icon, up to the next icon.
std::vector<std::string> starsOf(const std::vector<game::UiEntry>& list, const std::string& name) {
    // The listing is flat, so a star is tied to its icon by order alone. Each icon switches the
    // flag on or off by its text, and images before the first icon are skipped.
    std::vector<std::string> out;
    bool in = false;
    for (const auto& e : list) {
        if (e.type == "icon")
            in = e.text == name;
        else if (in && e.type == "image")
            out.push_back(e.texture);
    }
    return out;
}

TEST_F(ScreenRun, PickerOnAFreshStoreUnlocksOnlyThePrologue) {
    start();
    enter<game::AppPlay>();
    // The icons must have reached their places and full opacity before they are measured.
    frames(60);
    const auto list = icons(ui());
    ASSERT_EQ(list.size(), 6u);
    // Three columns 50 px apart and two rows 40 px apart, filled row by row. Centres are compared
    // because the chapter pictures and the locker may differ in size.
    const std::vector<std::pair<double, double>> centres = {{30, 60},  {80, 60},  {130, 60},
                                                            {30, 100}, {80, 100}, {130, 100}};
    const std::vector<std::string> names = {"Prologue", "Ruins", "Forest", "Beach", "Factory", "Volcano"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].text, names[i]);
        EXPECT_DOUBLE_EQ(list[i].x + list[i].w / 2, centres[i].first) << names[i];
        EXPECT_DOUBLE_EQ(list[i].y + list[i].h / 2, centres[i].second) << names[i];
        EXPECT_EQ(list[i].enabled, i == 0) << names[i];
        // A locked chapter shows the locker in place of its own picture but keeps its name in the
        // listing.
        EXPECT_EQ(list[i].texture, i == 0 ? "img_menu_icon_prologue" : "img_menu_icon_locker") << names[i];
        EXPECT_DOUBLE_EQ(list[i].alpha, 1) << names[i];
    }
    EXPECT_TRUE(starsOf(ui(), "Prologue").empty());
    EXPECT_EQ(screen<game::AppPlay>()->closing(), nullptr);
}

struct StarCase {
    int score;
    std::vector<std::string> stars;
};

class PickerStars : public ScreenRun, public ::testing::WithParamInterface<StarCase> {};

// The preset names the level, its best score and whether it is open, so 1=55000:1 is an open Ruins
// with 55000 points. The limits count as reached: 54999 gives no star, 55000 one, 67500 two and
// 80000 three. A score of 0 still leaves the chapter open.
TEST_P(PickerStars, RuinsShowsTheStarsOfItsBest) {
    start({"--preset", "1=" + std::to_string(GetParam().score) + ":1"});
    enter<game::AppPlay>();
    frames(60);
    const auto list = ui();
    const auto ruins = icons(list)[1];
    EXPECT_TRUE(ruins.enabled);
    EXPECT_EQ(ruins.texture, "img_menu_icon_ruins");
    EXPECT_EQ(starsOf(list, "Ruins"), GetParam().stars);
}

// Ruins: 55000 and 80000, midpoint 67500.
INSTANTIATE_TEST_SUITE_P(
    Scores, PickerStars,
    ::testing::Values(
        StarCase{0, {}}, StarCase{54999, {}}, StarCase{55000, {"img_menu_star_small_s1"}},
        StarCase{67500, {"img_menu_star_small_s1", "img_menu_star_small_s2"}},
        StarCase{80000, {"img_menu_star_small_s1", "img_menu_star_small_s2", "img_menu_star_small_s3"}}));

TEST_F(ScreenRun, TouchDownOnAnUnlockedIconEntersItsLevel) {
    start({"--preset", "1=0:1"});
    enter<game::AppPlay>();
    frames(30);
    // Forest is still locked, so a touch right on its centre must leave the screen as it is and
    // make no sound.
    const auto locked = icons(ui())[2];
    down(locked.x + locked.w / 2, locked.y + locked.h / 2);
    up();
    frames(1);
    EXPECT_EQ(screenName(), "AppPlay");
    EXPECT_EQ(plays("sfx_button_click"), 0);

    const auto ruins = icons(ui())[1];
    // The finger is not lifted again: touching down is enough. The click is recorded at once,
    // while the level becomes the current screen on the next frame.
    down(ruins.x + ruins.w / 2, ruins.y + ruins.h / 2);
    EXPECT_EQ(plays("sfx_button_click"), 1);
    frames(1);
    auto* state = screen<game::FingerState>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->levelEntry()->levelName, "Ruins");
}

// Each flag stands for one coin flip, and passing them in lets the test reach all four texts
// without chance. The line breaks are part of the text.
TEST_F(ScreenRun, ClosingLinesForTheFourCoinFlips) {
    EXPECT_EQ(game::AppPlay::closingLine(true, true),
              "Zav is gone. But you can\nremember him by playing more.");
    EXPECT_EQ(game::AppPlay::closingLine(true, false), "You beat Zav, but\ncan you beat your own scores?");
    EXPECT_EQ(game::AppPlay::closingLine(false, true),
              "Zav is dead, and now\nyou can own this world once again.");
    EXPECT_EQ(game::AppPlay::closingLine(false, false), "In the end,\nmaybe he was right...");
}

TEST_F(ScreenRun, AFinishedGameShowsOneClosingLineTheSameForTheSameSeed) {
    std::set<std::string> lines;
    std::string first;
    // Seed 7 comes twice, so that the second run can be compared with the first; the other seeds
    // only have to give one of the four known lines.
    for (const char* seed : {"7", "7", "8", "9", "10", "11"}) {
        start({"--preset", "finished=true", "--seed", seed});
        enter<game::AppPlay>();
        auto* closing = screen<game::AppPlay>()->closing();
        ASSERT_NE(closing, nullptr);
        EXPECT_DOUBLE_EQ(closing->y(), 130);
        lines.insert(closing->text());
        if (first.empty()) {
            first = closing->text();
        } else if (std::string(seed) == "7") {
            EXPECT_EQ(closing->text(), first);
        }
        // Each seed needs a run of its own, so the host is torn down before the next start().
        host.reset();
    }
    // The set drops repeats, because several seeds may lead to the same line.
    for (const auto& line : lines)
        EXPECT_TRUE(line == game::AppPlay::closingLine(true, true) ||
                    line == game::AppPlay::closingLine(true, false) ||
                    line == game::AppPlay::closingLine(false, true) ||
                    line == game::AppPlay::closingLine(false, false));
}

// ---- options --------------------------------------------------------------------------------------------

struct SliderCase {
    // The value handed to the slider, and the value it should settle on.
    double set, shown;
};

class SliderSteps : public ScreenRun, public ::testing::WithParamInterface<SliderCase> {};

// A slider rounds to steps of 0.1 and stays within 0 and 1: 0.33 becomes 0.3, 0.96 becomes 1 and
// -0.2 becomes 0. Both sliders are set, yet only one sound is expected for the pair, and none for
// a value that stays at 0.5. The store is read without running a frame, so saving may not wait for
// one.
TEST_P(SliderSteps, EachChangeIsStoredAtOnce) {
    start();
    auto& options = enter<game::AppOptions>();
    auto& widget = *options.volumeWidget();
    const int before = plays("sfx_volume_change");
    widget.fxSlider().setValue(GetParam().set);
    widget.musicSlider().setValue(GetParam().set);
    EXPECT_DOUBLE_EQ(widget.fxSlider().value(), GetParam().shown);
    const auto store = host->dumps().store().dump();
    // The number is written out by the same Json code as the store, so that both texts agree digit
    // for digit.
    const auto shown = app::Json(GetParam().shown).dump();
    EXPECT_NE(store.find("\"musicVolume\":" + shown + ",\"sfxVolume\":" + shown), std::string::npos) << store;
    EXPECT_EQ(plays("sfx_volume_change"), before + (GetParam().shown != 0.5 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Values, SliderSteps,
                         ::testing::Values(SliderCase{0.33, 0.3}, SliderCase{0.96, 1}, SliderCase{-0.2, 0},
                                           SliderCase{0.74, 0.7}));

TEST_F(ScreenRun, SlidersStartAtTheStoredVolumesAndATrackPressMovesOneStep) {
    start({"--preset", "musicVolume=0.2", "--preset", "sfxVolume=0.7"});
    auto& options = enter<game::AppOptions>();
    frames(64);
    auto& widget = *options.volumeWidget();
    EXPECT_DOUBLE_EQ(widget.fxSlider().value(), 0.7);
    EXPECT_DOUBLE_EQ(widget.musicSlider().value(), 0.2);
    const auto track = widget.musicSlider().track().bounds(nullptr);
    // Two pixels from the right end of the track is far from the handle, yet the value goes up by
    // one step and does not jump there.
    tap(track.right() - 2, track.y + track.height / 2);
    // Adding 0.1 to 0.2 in floating point is not exactly 0.3, hence the tolerance. The search in
    // the store still works, as it only needs the text to begin with 0.3.
    EXPECT_NEAR(widget.musicSlider().value(), 0.3, 1e-9);
    EXPECT_NE(host->dumps().store().dump().find("\"musicVolume\":0.3"), std::string::npos)
        << host->dumps().store().dump();
}

struct SwitchCase {
    bool flag, signedIn;
    const char* label;
    bool enabled;
};

// The label names what a press would do. Only a flag that is on without a sign-in gives the
// waiting text, and that is also the one case where the switch is disabled. With the flag off, the
// sign-in makes no difference.
TEST(AppOptionsSwitch, LabelFollowsTheFlagAndTheSignIn) {
    const SwitchCase cases[] = {{true, true, "Disable Play Games", true},
                                {false, true, "Enable Play Games", true},
                                {false, false, "Enable Play Games", true},
                                {true, false, "Wait for service", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::AppOptions::switchLabel(c.flag, c.signedIn, "Play Games"), c.label);
        EXPECT_EQ(game::AppOptions::switchEnabled(c.flag, c.signedIn), c.enabled);
    }
}

// Started without --service the switch is not created at all, so code that uses it must allow for
// null.
TEST_F(ScreenRun, NoServiceNoSwitch) {
    start();
    auto& options = enter<game::AppOptions>();
    EXPECT_EQ(options.leaderboardsEnabledSwitch(), nullptr);
}

// How the service answers, with the label and the stored flag that should follow.
struct SignInCase {
    const char* signin;
    const char* after;
    bool flagAfter;
};

class SwitchSignIn : public ScreenRun, public ::testing::WithParamInterface<SignInCase> {};

// The press shows the waiting label and disables the switch at once, before any frame. The answer
// arrives within three frames: success stores the flag as true and offers to disable, failure
// stores false and returns to the first label. Either way the switch can be used again.
TEST_P(SwitchSignIn, EnablingStartsTheSignInAndTheSwitchFollowsItsAnswer) {
    start({"--service", "gc", "--signin", GetParam().signin});
    auto& options = enter<game::AppOptions>();
    auto* sw = options.leaderboardsEnabledSwitch();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->label(), "Enable Game Center");
    EXPECT_DOUBLE_EQ(sw->x(), 15);
    EXPECT_DOUBLE_EQ(sw->y(), 186);
    frames(64);
    options.onSwitchLeaderboardsClicked();
    EXPECT_EQ(sw->label(), "Wait for service");
    EXPECT_FALSE(sw->enabled());
    frames(3);
    EXPECT_EQ(sw->label(), GetParam().after);
    EXPECT_TRUE(sw->enabled());
    EXPECT_NE(host->dumps().store().dump().find(std::string("\"leaderboardsEnabled\":") +
                                                (GetParam().flagAfter ? "true" : "false")),
              std::string::npos);
    EXPECT_NE(host->dumps().service().dump().find("authenticate"), std::string::npos)
        << host->dumps().service().dump();
    if (GetParam().flagAfter) {
        // Turning it off needs no answer from the service, so the label changes immediately.
        options.onSwitchLeaderboardsClicked();
        EXPECT_EQ(sw->label(), "Enable Game Center");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, SwitchSignIn,
                         ::testing::Values(SignInCase{"ok", "Disable Game Center", true},
                                           SignInCase{"fail", "Enable Game Center", false}));

TEST_F(ScreenRun, FlagOnAtStartShowsWaitUntilTheStartUpSignInAnswers) {
    start({"--service", "pg", "--signin", "ok", "--preset", "leaderboardsEnabled=true"});
    auto& options = enter<game::AppOptions>();
    auto* sw = options.leaderboardsEnabledSwitch();
    ASSERT_NE(sw, nullptr);
    // The sign-in begins with the app and may have been answered by the time the screen is
    // entered. Both orders are allowed; only the final label counts.
    if (sw->label() == "Wait for service") {
        frames(3);
    }
    EXPECT_EQ(sw->label(), "Disable Play Games");
}

// ---- pause popup ----------------------------------------------------------------------------------------

struct PopupCase {
    // Whether a restart action is passed in, and the buttons expected from top to bottom with
    // their y.
    bool restart;
    std::vector<std::pair<std::string, double>> buttons;
};

class PausePopup : public ScreenRun, public ::testing::WithParamInterface<PopupCase> {};

// The popup is listed and pressed directly, without being added to a stage. An empty restart
// function means no Restart button, and Leave moves up from 204 to 177 to close the gap. Pressing
// restart then has to do nothing: no call and no click, which is why two clicks are expected
// instead of three.
TEST_P(PausePopup, ButtonsAndTheirPlaces) {
    start();
    std::vector<std::string> calls;
    auto popup = std::make_shared<game::PopupPauseGame>(
        [&] { calls.push_back("return"); }, [&] { calls.push_back("leave"); },
        GetParam().restart ? std::function<void()>([&] { calls.push_back("restart"); })
                           : std::function<void()>());
    const auto list = game::listUi(*popup);
    std::vector<std::pair<std::string, double>> buttons;
    for (const auto& e : list)
        if (e.type == "button") {
            buttons.emplace_back(e.text, e.y);
            EXPECT_DOUBLE_EQ(e.x, 15);
            EXPECT_DOUBLE_EQ(e.w, 130);
            EXPECT_DOUBLE_EQ(e.h, 17);
        }
    EXPECT_EQ(buttons, GetParam().buttons);
    EXPECT_TRUE(control(list, "label", "Game Paused").has_value());
    // The two sliders are the volume controls, which the popup shows in both forms.
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& e) { return e.type == "slider"; }), 2);
    popup->pressReturn();
    popup->pressRestart();
    popup->pressLeave();
    EXPECT_EQ(calls, GetParam().restart ? (std::vector<std::string>{"return", "restart", "leave"})
                                        : (std::vector<std::string>{"return", "leave"}));
    EXPECT_EQ(plays("sfx_button_click"), GetParam().restart ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Restart, PausePopup,
    ::testing::Values(PopupCase{true, {{"Return to Game", 150}, {"Restart Level", 177}, {"Leave Game", 204}}},
                      PopupCase{false, {{"Return to Game", 150}, {"Leave Game", 177}}}));

// ---- high scores ----------------------------------------------------------------------------------------

TEST(HighscoreLineScore, ThousandsSeparators) {
    // Dots separate groups of three digits counted from the right, and the minus sign is not a
    // digit: -999 stays as it is while -1234 becomes -1.234. The last rows are the limits of a
    // 32-bit integer.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},
                                                          {999, "999"},
                                                          {1000, "1.000"},
                                                          {85000, "85.000"},
                                                          {1000000, "1.000.000"},
                                                          {-1234, "-1.234"},
                                                          {-999, "-999"},
                                                          {2147483647, "2.147.483.647"},
                                                          {-2147483648LL, "-2.147.483.648"}};
    for (const auto& [score, text] : cases)
        EXPECT_EQ(game::HighscoreLine::separateScore(score), text) << score;
}

TEST(HighscoreIndex, WrapsRoundTheList) {
    struct Case {
        int index, count, wrapped;
    };
    // A negative index must come out positive: -6 in a list of 5 leaves a remainder of -1, which
    // becomes 4. With a single entry every index given here ends at 0.
    const Case cases[] = {{-1, 1, 0}, {1, 1, 0}, {0, 1, 0},  {-1, 5, 4},
                          {5, 5, 0},  {4, 5, 4}, {-6, 5, 4}, {2, 5, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(game::AppHighscores::wrapIndex(c.index, c.count), c.wrapped) << c.index;
}

TEST_F(ScreenRun, HighScoresListEveryChapterWithItsBestAndThreeSlots) {
    // Forest sits exactly on its first limit, Beach has a negative best and is locked, and the
    // last two chapters have no entry in the preset and show 0.
    start({"--preset", "1=85000:1", "--preset", "2=70000:1", "--preset", "3=-1234:0"});
    enter<game::AppHighscores>();
    frames(120);
    const auto list = ui();
    std::vector<std::string> labels;
    for (const auto& e : list)
        if (e.type == "label") labels.push_back(e.text);
    // The Prologue is not listed. After the two headings come pairs of chapter name and best
    // score.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"High Scores", "Local Scores", "Ruins", "85.000", "Forest", "70.000",
                                        "Beach", "-1.234", "Factory", "0", "Volcano", "0"}));
    std::vector<std::string> stars;
    // The prefix is 21 characters long, so what remains is the star's number, with 0 for an empty
    // slot. Five chapters with three slots give 15 entries.
    for (const auto& e : list)
        if (e.type == "image" && e.texture.rfind("img_menu_star_small_s", 0) == 0)
            stars.push_back(e.texture.substr(21));
    // Ruins 3 stars, Forest (70000 of 70000..80000) 1, the rest none: three slots each.
    EXPECT_EQ(stars, (std::vector<std::string>{"1", "2", "3", "1", "0", "0", "0", "0", "0", "0", "0", "0",
                                               "0", "0", "0"}));
    EXPECT_FALSE(control(list, "button", "Leaderboards").has_value());
    EXPECT_FALSE(control(list, "button", "Achievements").has_value());
}

struct ServiceButtonsCase {
    const char* name;
    bool flag;
    const char* signin;
    bool enabled;
};

class HighscoreService : public ScreenRun, public ::testing::WithParamInterface<ServiceButtonsCase> {};

// A service makes both buttons exist in every case; the flag and the sign-in decide only whether
// they are enabled. The arrows wait out of sight, the left one at -22 and the right one at 165,
// past the 160 px edge.
TEST_P(HighscoreService, ButtonsAreEnabledOnlyWithTheFlagAndASignIn) {
    std::vector<std::string> args = {"--service", "gc", "--signin", GetParam().signin};
    if (GetParam().flag) args.insert(args.end(), {"--preset", "leaderboardsEnabled=true"});
    start(args);
    // The frames run before the screen is entered, so that it is built with the answer already
    // known.
    frames(3);  // the start-up sign-in answers
    auto& scores = enter<game::AppHighscores>();
    ASSERT_NE(scores.leaderboardsButton(), nullptr);
    EXPECT_EQ(scores.leaderboardsButton()->enabled(), GetParam().enabled);
    EXPECT_EQ(scores.achievementsButton()->enabled(), GetParam().enabled);
    EXPECT_DOUBLE_EQ(scores.leaderboardsButton()->y(), 186);
    EXPECT_DOUBLE_EQ(scores.achievementsButton()->y(), 164);
    EXPECT_DOUBLE_EQ(scores.leftButton()->x(), -22);
    EXPECT_DOUBLE_EQ(scores.rightButton()->x(), 165);
}

INSTANTIATE_TEST_SUITE_P(Cases, HighscoreService,
                         ::testing::Values(ServiceButtonsCase{"FlagOnSignedIn", true, "ok", true},
                                           ServiceButtonsCase{"FlagOnSignInFailed", true, "fail", false},
                                           ServiceButtonsCase{"FlagOff", false, "ok", false}),
                         [](const auto& info) { return info.param.name; });

// The first press only opens the choice of chapter: the button takes the name of the chapter and
// nothing is sent to the service. The next press opens the window for the chosen one.
TEST_F(ScreenRun, LeaderboardsChooseAChapterThenOpenItsWindow) {
    start({"--service", "gc", "--signin", "ok", "--preset", "leaderboardsEnabled=true"});
    frames(3);
    auto& scores = enter<game::AppHighscores>();
    auto* lb = scores.leaderboardsButton();
    scores.onLeaderboardsPressed();
    EXPECT_EQ(lb->label(), "Ruins");
    // This is an index into the listed chapters and not a level number: 0 is Ruins, whose level
    // number is 1.
    EXPECT_EQ(scores.currentLeaderboardsLevelID(), 0);
    EXPECT_EQ(host->dumps().service().dump().find("showLeaderboard"), std::string::npos);
    // Gives the arrows time to slide in from outside the stage.
    frames(40);
    EXPECT_DOUBLE_EQ(scores.leftButton()->x(), 8);
    EXPECT_DOUBLE_EQ(scores.rightButton()->x(), 135);
    // Left from the first chapter wraps round to the last. Two steps to the right then pass Ruins
    // and stop at Forest.
    scores.onLeftPressed();
    EXPECT_EQ(lb->label(), "Volcano");
    scores.onRightPressed();
    scores.onRightPressed();
    EXPECT_EQ(lb->label(), "Forest");
    scores.onLeaderboardsPressed();
    scores.onAchievementsPressed();
    frames(1);
    const auto calls = host->dumps().service().dump();
    EXPECT_NE(calls.find("showLeaderboard"), std::string::npos) << calls;
    EXPECT_NE(calls.find("showAchievements"), std::string::npos) << calls;
}

// ---- credits --------------------------------------------------------------------------------------------

TEST_F(ScreenRun, CreditsShowTheRolesAndNamesAtTheirOffsets) {
    start();
    enter<game::AppCredits>();
    // By now the rows have to be fully faded in, as their opacity is compared with 1.
    frames(100);
    const auto list = ui();
    const auto title = control(list, "label", "Credits");
    ASSERT_TRUE(title.has_value());
    const double base = title->y + title->h;
    // The names are taken from the screen's own list, so the test checks their places and not
    // their spelling. The list must hold at least five entries.
    const auto& n = game::AppCredits::names();
    const std::vector<std::pair<std::string, double>> rows = {
        {"Game Design, Programming and Art", 12}, {n[0], 23},  {n[1], 41}, {"PR Consulting", 70}, {n[2], 80},
        {"Music & Sound Effects", 110},           {n[3], 120}, {n[4], 138}};
    for (const auto& [text, offset] : rows) {
        const auto label = control(list, "label", text);
        ASSERT_TRUE(label.has_value()) << text;
        EXPECT_DOUBLE_EQ(label->y, base + offset) << text;
        EXPECT_DOUBLE_EQ(label->x, game::AppCredits::EDGE_MARGIN) << text << ": a pixel clear of the side";
        EXPECT_DOUBLE_EQ(label->alpha, 1) << text;
    }
}

}  // namespace
}  // namespace menutest

namespace menutest {
namespace {

// Back during play brings up the pause popup, and being on a stage is what tells that it is
// showing. Return takes it off again and the same state goes on, so the pointer stays usable and
// Back can open the popup a second time.
TEST_F(ScreenRun, PopupReturnResumesAndRestartBeginsTheEntryAnewWithThreeLives) {
    start({"--level", "1"});
    frames(10);
    key(Key::Back);
    frames(2);
    auto* state = screen<game::FingerState>();
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->pausePopup()->stage(), nullptr);
    state->pausePopup()->pressReturn();
    frames(1);
    EXPECT_EQ(state->pausePopup()->stage(), nullptr);
    key(Key::Back);
    frames(2);
    state->pausePopup()->pressRestart();
    frames(1);
    auto* again = screen<game::FingerState>();
    ASSERT_NE(again, nullptr);
    // A restart makes a new state for the same level instead of resetting the old one. The old
    // pointer is only compared here and no longer followed.
    EXPECT_NE(again, state);
    EXPECT_EQ(again->levelEntry()->levelID, 1);
}

}  // namespace
}  // namespace menutest

namespace menutest {
namespace {

TEST_F(ScreenRun, WithASingleChapterTheArrowsNeverComeIn) {
    start({"--service", "pg", "--signin", "ok", "--preset", "leaderboardsEnabled=true"});
    frames(3);
    // Takes a copy of the list, which is shared by the whole program and is cut down to Ruins on
    // the next line. It is put back at the end, so the checks in between are EXPECT ones: a failed
    // ASSERT would return before that.
    auto listed = game::LevelsManager::listedLevels();
    game::LevelsManager::listedLevels().resize(1);
    auto& scores = enter<game::AppHighscores>();
    scores.onLeaderboardsPressed();
    EXPECT_EQ(scores.leaderboardsButton()->label(), "Ruins");
    frames(40);
    // After the same 40 frames that bring the arrows in with five chapters, they are still outside
    // the stage, and a step to the right stays on the only entry.
    EXPECT_DOUBLE_EQ(scores.leftButton()->x(), -22);
    EXPECT_DOUBLE_EQ(scores.rightButton()->x(), 165);
    scores.onRightPressed();
    EXPECT_EQ(scores.currentLeaderboardsLevelID(), 0);
    // The choice is already open, so both of these presses open the window. Three presses in all
    // therefore give two calls.
    scores.onLeaderboardsPressed();
    scores.onLeaderboardsPressed();
    frames(1);
    const auto calls = host->dumps().service().dump();
    std::size_t opened = 0;
    for (auto at = calls.find("showLeaderboard"); at != std::string::npos;
         at = calls.find("showLeaderboard", at + 1))
        ++opened;
    EXPECT_EQ(opened, 2u) << calls;
    game::LevelsManager::listedLevels() = listed;
}

}  // namespace
}  // namespace menutest
