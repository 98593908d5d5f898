/*
 * Runs the game on a headless host in steps of 1/64 s and checks the main menu: where its parts
 * come to rest, on which frame they start to move, how long the intro lasts, and what keys and
 * taps do. A test calls start() first, because the rest works on its host, and often enterMenu()
 * next, to swap in a menu without the intro. frames() and runUntil() then move time on, and
 * results are read from the listing of drawn parts, the screen object or the picture's pixels.
 * Frame counts are exact, so changing a delay or the step length shifts the expected numbers.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/device/OverlayImage.hpp"
#include "engine/device/OverlayLayer.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/SdlRenderer.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "game/Main.hpp"
#include "game/Platform.hpp"
#include "game/menu/MainMenu.hpp"
#include "game/menu/options/AppOptions.hpp"
#include "tests/game/menu/MenuRun.hpp"

namespace menutest {
namespace {

using game::MainMenu;
using Key = app::ScriptEvent::KeyName;

class MainMenuRun : public MenuRun {
  protected:
    // The menu without its intro, as every way back from a sub-screen enters it.
    void enterMenu() {
        host->engine().setState(std::make_shared<MainMenu>(false));
        // The fixture's frame counter starts again here, so that it counts from the menu's entry
        // and not from the start-up.
        frame = 0;
    }
    // Looks the screen up afresh on each call, because setState() and some keys replace it. There
    // is no null check, so the current screen must be a MainMenu; a test that cannot be sure
    // asserts screen<MainMenu>() first.
    MainMenu& menu() { return *screen<MainMenu>(); }
};

// The intro has only begun at this point: withIntro() is already true while menuBuilt() is still
// false, and the preloader has been let go.
TEST_F(MainMenuRun, StartUpEndsOnTheMenuWithItsIntro) {
    start();
    ASSERT_NE(screen<MainMenu>(), nullptr);
    EXPECT_TRUE(menu().withIntro());
    EXPECT_FALSE(menu().menuBuilt());
    EXPECT_EQ(host->application()->preloader(), nullptr);
}

// Holds just what differs from button to button; the left edge of 30 and the width of 100 are
// common and stand in the test itself.
struct ButtonPlace {
    const char* label;
    double top, height;
    const char* texture;
};

TEST_F(MainMenuRun, ButtonsLinksAndMuteTakeTheirPlaces) {
    start();
    enterMenu();
    // Nearly two seconds, so that the slides are over and the listing shows resting places.
    frames(120);
    const auto list = ui();
    // The tops follow from the heights with a gap of 5: Play ends at 95 + 27 = 122 and Options
    // starts at 127, which ends at 144, so Highscores starts at 149.
    const ButtonPlace places[] = {{"Play", 95, 27, "img_menu_button_red_default"},
                                  {"Options", 127, 17, "img_menu_button_blue_default"},
                                  {"Highscores", 149, 17, "img_menu_button_blue_default"},
                                  {"Credits", 171, 17, "img_menu_button_blue_default"},
                                  {"Exit Game", 193, 17, "img_menu_button_blue_default"}};
    for (const auto& p : places) {
        const auto b = control(list, "button", p.label);
        ASSERT_TRUE(b.has_value()) << p.label;
        EXPECT_DOUBLE_EQ(b->x, 30) << p.label;
        EXPECT_DOUBLE_EQ(b->y, p.top) << p.label;
        EXPECT_DOUBLE_EQ(b->w, 100) << p.label;
        EXPECT_DOUBLE_EQ(b->h, p.height) << p.label;
        EXPECT_EQ(b->texture, p.texture) << p.label;
    }
    // The numbers are horizontal centres, 30 apart around the middle of the 160 px stage. The test
    // compares x + w / 2, so they hold whatever the width of each picture.
    const std::map<std::string, double> links = {{"img_menu_button_link_facebook", 50},
                                                 {"img_menu_button_link_studio", 80},
                                                 {"img_menu_button_link_twitter", 110}};
    // Counts the matches, since a link missing from the listing would otherwise skip its checks
    // without failing.
    int seen = 0;
    for (const auto& e : list) {
        if (auto it = links.find(e.texture); it != links.end()) {
            ++seen;
            EXPECT_DOUBLE_EQ(e.x + e.w / 2, it->second) << e.texture;
            EXPECT_DOUBLE_EQ(e.y, 215) << e.texture;
        }
        if (e.texture == "img_menu_button_mute_on") {
            EXPECT_DOUBLE_EQ(e.x, 140);
            EXPECT_DOUBLE_EQ(e.y, 3);
            EXPECT_DOUBLE_EQ(e.alpha, 0.5);
        }
    }
    EXPECT_EQ(seen, 3);
    // Drawn bottom to top as the menu lays them: Options under Play, the links last.
    std::vector<std::string> order;
    // The links are buttons too; asking for a text keeps the order list to the five labelled ones.
    for (const auto& e : list)
        if (e.type == "button" && !e.text.empty()) order.push_back(e.text);
    EXPECT_EQ(order, (std::vector<std::string>{"Options", "Play", "Credits", "Highscores", "Exit Game"}));
    EXPECT_TRUE(links.count(list.back().texture));
}

// Dropping one button must not pull up what lies below it: the last entry of the listing, a link,
// still rests at 215.
TEST_F(MainMenuRun, OnIOSThereIsNoExitAndTheLinksKeepTheirPlace) {
    start({"--manufacturer", "Apple iOS 17"});
    enterMenu();
    frames(120);
    const auto list = ui();
    EXPECT_FALSE(control(list, "button", "Exit Game").has_value());
    EXPECT_TRUE(control(list, "button", "Credits").has_value());
    EXPECT_DOUBLE_EQ(list.back().y, 215);
}

// Notes for each part the first frame on which its position differs from its start. The start
// values lie outside the 160 x 240 stage: a 100 px wide button at x = -100 ends exactly at the
// left edge, and 260 is past the right edge or below the bottom. A part that does not move keeps
// -1 and fails the comparison.
TEST_F(MainMenuRun, ButtonsStartOnePerFrameInTheTablesOrder) {
    start();
    enterMenu();
    struct Watch {
        const char* name;
        std::function<double()> read;
        double start;
        int moved = -1;
    };
    // Turns a getter of MainMenu into a reader of that button's x. It goes through menu() at every
    // read instead of keeping a button pointer.
    auto x = [this](eng::Button* (MainMenu::*getter)() const) {
        return [this, getter] { return (menu().*getter)()->x(); };
    };
    std::vector<Watch> watches = {{"Play", x(&MainMenu::playApp), -100},
                                  {"Options", x(&MainMenu::optionsApp), 260},
                                  {"Highscores", x(&MainMenu::highscoresApp), -100},
                                  {"Credits", x(&MainMenu::creditsApp), 260},
                                  {"Exit Game", x(&MainMenu::exitApp), -100}};
    for (std::size_t i = 0; i < 3; ++i)
        watches.push_back({i == 0   ? "link 1"
                           : i == 1 ? "link 2"
                                    : "link 3",
                           [this, i] { return menu().links().at(i)->y(); }, 260});
    // Counting from 1 makes f the number of frames run so far, the same count the expected table
    // uses. A start shows one frame after the clock passes its mark: 6/64 = 0.094 is the first
    // step beyond 0.09, and the button has moved by frame 7; 21/64 = 0.328 is the first beyond
    // 0.32, and link 1 moves on frame 22.
    for (int f = 1; f <= 40; ++f) {
        frames(1);
        for (auto& w : watches)
            if (w.moved < 0 && w.read() != w.start) w.moved = f;
    }
    // Play at once; the queued ones once the line's clock passes 0.09 s (frame 7 at 1/64 s), then one a
    // frame; the links once it passes 0.32, 0.38 and 0.41 s.
    const std::map<std::string, int> expected = {{"Play", 1},    {"Options", 7},    {"Highscores", 8},
                                                 {"Credits", 9}, {"Exit Game", 10}, {"link 1", 22},
                                                 {"link 2", 26}, {"link 3", 28}};
    for (const auto& w : watches) EXPECT_EQ(w.moved, expected.at(w.name)) << w.name;
}

// One way of touching the screen during the intro, with the number of frames until the menu is
// built. The name becomes the suffix of the generated test.
struct IntroCase {
    const char* name;
    enum Touch { None, HeldFromStart, DownAndUpInOneGap } touch;
    int framesToMenu;
};

class IntroLength : public MainMenuRun, public ::testing::WithParamInterface<IntroCase> {};

// The touch is given after start() and before the first counted frame. Held, the clock stands at 1
// + 10 * 57 = 571 steps after 58 frames and at 581 after 59, the first value to reach 576. A tap
// that goes down and up with no frame between leaves the intro at its full length.
TEST_P(IntroLength, MenuComesAfterTheIntro) {
    start();
    const auto& c = GetParam();
    if (c.touch == IntroCase::HeldFromStart) down(80, 120);
    if (c.touch == IntroCase::DownAndUpInOneGap) tap(80, 120);
    const int n = runUntil([this] { return menu().menuBuilt(); });
    EXPECT_EQ(n, c.framesToMenu);
}

// 9 s at 1/64 s is frame 576; held, the first frame runs at normal speed, the rest ten times as fast.
INSTANTIATE_TEST_SUITE_P(Cases, IntroLength,
                         ::testing::Values(IntroCase{"NoTouch", IntroCase::None, 576},
                                           IntroCase{"HeldFromStart", IntroCase::HeldFromStart, 59},
                                           IntroCase{"DownAndUpBetweenFrames", IntroCase::DownAndUpInOneGap,
                                                     576}),
                         [](const auto& info) { return info.param.name; });

// The finger goes down on one menu and is still down when the next one starts. Only a touch begun
// on the new screen may speed it up, so the full 576 frames are expected although the finger is
// never lifted.
TEST_F(MainMenuRun, ATouchBegunBeforeTheMenuDoesNotSpeedItsIntro) {
    start();
    down(80, 120);
    frames(5);
    host->engine().setState(std::make_shared<MainMenu>(true));
    const int held = runUntil([this] { return menu().menuBuilt(); });
    EXPECT_EQ(held, 576);
}

TEST_F(MainMenuRun, LiftingTheFingerRestoresNormalSpeed) {
    start();
    down(80, 120);
    // These 11 frames bring the intro to step 101. The twelfth still runs fast and makes it 111,
    // which leaves 576 - 111 = 465 at normal speed, or 477 frames in all.
    frames(11);  // intro time 1 + 10 * 10 frames; the lift is seen after the next fast frame
    up();
    const int rest = runUntil([this] { return menu().menuBuilt(); });
    EXPECT_EQ(11 + rest, 12 + (576 - 111));
}

// Each layer moves in a straight line from 20 * i to one shared end, where the front layer's
// bottom edge meets the stage's at 240. At time t its y is (1 - t) * 20 * i + t * end, so layer 2
// starts at 40 and halfway stands at 20 + end / 2.
TEST_F(MainMenuRun, BackgroundScrollsFromTwentyPxApartToTheEnd) {
    start();
    auto& m = menu();
    ASSERT_FALSE(m.background().empty());
    const double end = m.lastBackgroundPosition();
    EXPECT_EQ(end, 240 - m.background().front()->height());
    for (std::size_t i = 0; i < m.background().size(); ++i)
        EXPECT_DOUBLE_EQ(m.background()[i]->y(), 20.0 * i);
    m.setBackgroundTime(0.5);
    for (std::size_t i = 0; i < m.background().size(); ++i)
        EXPECT_DOUBLE_EQ(m.background()[i]->y(), 0.5 * 20 * i + 0.5 * end);
    // Time set by hand does not stop the intro; once it has run out, the layers lie exactly on top
    // of each other.
    runUntil([this] { return menu().menuBuilt(); });
    for (const auto& layer : menu().background()) EXPECT_DOUBLE_EQ(layer->y(), end);
}

TEST_F(MainMenuRun, TitleGlitchesAfterItsBounce) {
    start();
    enterMenu();
    frames(64);  // the bounce takes 1 s
    auto* title = menu().title();
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->scaleY(), 1);
    // Both flags gather over 600 frames, more than nine seconds, because the title is off its
    // place on some frames only. The limits are checked on every frame: 1 px sideways, 0.5 px up
    // or down, and a turn of at most 0.05 pi, about 0.157.
    bool jumped = false, tilted = false;
    for (int f = 0; f < 600; ++f) {
        frames(1);
        jumped |= title->x() != MainMenu::TITLE_X || title->y() != MainMenu::TITLE_Y;
        tilted |= title->rotation() != 0;
        EXPECT_LE(std::abs(title->x() - 80), 1);
        EXPECT_LE(std::abs(title->y() - 50), 0.5);
        EXPECT_LE(std::abs(title->rotation()), 0.05 * 3.1415927);
    }
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(tilted);
}

// The key has to work before the menu is built, ten frames into the intro. Coming back gives a
// menu that is complete after a single frame.
TEST_F(MainMenuRun, MenuKeyDuringTheIntroOpensTheOptionsAndBackSkipsTheIntro) {
    start();
    frames(10);
    key(Key::Menu);
    frames(1);
    ASSERT_NE(screen<game::AppOptions>(), nullptr);
    key(Key::Back);
    frames(1);
    ASSERT_NE(screen<MainMenu>(), nullptr);
    EXPECT_FALSE(menu().withIntro());
    EXPECT_TRUE(menu().menuBuilt());
}

TEST_F(MainMenuRun, ExitGameQuits) {
    start();
    enterMenu();
    // The press uses the position found in the listing, so the button must have finished sliding
    // in before it is read.
    frames(60);
    const auto exit = control(ui(), "button", "Exit Game");
    ASSERT_TRUE(exit.has_value());
    press(*exit);
    EXPECT_TRUE(host->quitRequested());
}

// Starts with one volume up and one at 0, which counts as not muted. The first tap sets both to 0
// and changes the skin; the second sets both to 0.5 and does not bring back the earlier 0.8 and 0.
// The store is searched for both keys as one piece of text, so they must stay next to each other
// in this order.
TEST_F(MainMenuRun, MuteButtonSilencesAndRestoresBothVolumes) {
    start({"--preset", "musicVolume=0.8", "--preset", "sfxVolume=0"});
    enterMenu();
    frames(2);
    auto& mute = *menu().muteButton();
    const auto store = [this] { return host->dumps().store().dump(); };
    tap(mute.x() + 5, mute.y() + 5);
    EXPECT_NE(store().find(R"("musicVolume":0,"sfxVolume":0)"), std::string::npos) << store();
    EXPECT_EQ(mute.name(), "img_menu_button_mute_off");
    tap(mute.x() + 5, mute.y() + 5);
    EXPECT_NE(store().find(R"("musicVolume":0.5,"sfxVolume":0.5)"), std::string::npos) << store();
}

// The volumes are text because they are pasted into the --preset arguments as they stand.
struct MuteStart {
    const char* name;
    const char* music;
    const char* sfx;
    const char* skin;
    bool slashed;  // the red slash of a silenced speaker
};

class MuteStartSkin : public MainMenuRun, public ::testing::WithParamInterface<MuteStart> {};

// The skin shown at the start says what the player hears: a speaker with waves while either volume is up, the
// red slash only when both are 0.
TEST_P(MuteStartSkin, ShowsWhatIsHeard) {
    const auto& c = GetParam();
    start({"--preset", std::string("musicVolume=") + c.music, "--preset", std::string("sfxVolume=") + c.sfx});
    enterMenu();
    frames(2);
    auto& mute = *menu().muteButton();
    EXPECT_EQ(mute.name(), c.skin);
    const eng::Bitmap px = host->picture();
    // The bounds are used directly as pixel coordinates, so the picture must have one pixel to a
    // stage unit.
    const auto box = mute.bounds(nullptr);
    int red = 0;
    for (int y = int(box.y); y < int(box.bottom()); ++y)
        for (int x = int(box.x); x < int(box.right()); ++x) {
            // A pixel holds red in its top byte, then green, blue and alpha. It counts as red only
            // if red leads both others by more than 40: (200, 60, 60) counts, while the light grey
            // (200, 180, 180) does not.
            const std::uint32_t p = px.pixel(x, y);
            const int r = p >> 24, g = (p >> 16) & 0xFF, b = (p >> 8) & 0xFF;
            if (r > g + 40 && r > b + 40) ++red;
        }
    EXPECT_EQ(red > 0, c.slashed) << red << " red pixels in the mute button";
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, MuteStartSkin,
    ::testing::Values(MuteStart{"BothUp", "0.5", "0.5", "img_menu_button_mute_on", false},
                      MuteStart{"MusicOnly", "0.8", "0", "img_menu_button_mute_on", false},
                      MuteStart{"EffectsOnly", "0", "0.3", "img_menu_button_mute_on", false},
                      MuteStart{"BothSilent", "0", "0", "img_menu_button_mute_off", true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace menutest

namespace menutest {
namespace {

// The bars hang in the platform's middle layer and not in the menu, so they must still be there
// after the Menu key has led to another screen. On a 240 x 240 device the 2:3 picture is 160 wide,
// which leaves 80 px for the sides.
TEST_F(MainMenuRun, LetterboxBarsFadeInWithTheFirstMenuAndStay) {
    start();
    // A device wider than the picture: borders at the sides.
    host->renderer().resize(240, 240);
    frames(1);
    host->engine().setState(std::make_shared<game::MainMenu>(false));
    // One second, enough for the fade to reach its final 0.7.
    frames(64);
    auto* left = game::App::blackBar(0).get();
    auto* right = game::App::blackBar(1).get();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->parent(), game::Platform::get().middleLayer);
    EXPECT_NEAR(left->alpha(), 0.7, 1e-9);
    EXPECT_NEAR(right->alpha(), 0.7, 1e-9);
    key(app::ScriptEvent::KeyName::Menu);
    frames(2);
    EXPECT_EQ(left->parent(), game::Platform::get().middleLayer);
}

struct Border {
    const char* name;
    int width, height;
};

// Both shapes keep the picture at 160 x 240: a 240 x 240 device leaves 80 px at the sides, a 160 x
// 320 one leaves 80 px above and below.
class LetterboxBars : public MainMenuRun, public ::testing::WithParamInterface<Border> {};

// The bars are plain: over the borders every device pixel stays black, with no outline or corner of a panel.
TEST_P(LetterboxBars, ArePlainBlack) {
    start();
    host->renderer().resize(GetParam().width, GetParam().height);
    frames(1);
    host->engine().setState(std::make_shared<game::MainMenu>(false));
    frames(64);
    // Without this check the test would also pass when no bars exist, as an empty border is black
    // too.
    ASSERT_NE(game::App::blackBar(0), nullptr);
    const eng::Bitmap px = host->picture();
    const eng::Rect v = host->renderer().viewport();
    int lit = 0;
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x) {
            // The viewport is the picture's rectangle in device pixels; whatever lies outside it
            // is border. The shift by 8 drops the alpha byte, so only colour counts as lit.
            const bool border = x < v.x || x >= v.x + v.width || y < v.y || y >= v.y + v.height;
            if (border && (px.pixel(x, y) >> 8) != 0) ++lit;
        }
    EXPECT_EQ(lit, 0) << "pixels drawn over the borders";
}

INSTANTIATE_TEST_SUITE_P(Devices, LetterboxBars,
                         ::testing::Values(Border{"Sides", 240, 240}, Border{"TopAndBottom", 160, 320}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace menutest
