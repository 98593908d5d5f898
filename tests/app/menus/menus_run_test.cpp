#include <gtest/gtest.h>

#include <string>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class MenusRun : public testsupport::RunFixture {
  protected:
    MenusRun() : RunFixture("menus") {}
};

TEST_F(MenusRun, FromStartUpThroughTheIntroAndPlayIntoThePrologue) {
    // The intro ends at 9 s; "Play" is in place 0.6 s later; the prologue icon has appeared 0.25 s after the
    // picker opened.
    script("10.0 down 80 108\n10.02 up\n10.6 down 30 60\n");
    ASSERT_EQ(app::run({"--headless", "--frames", "700", "--input", path("in.txt"), "--dump",
                        "1:" + path("first.json"), "--dump", "660:" + path("picker.json"), "--state",
                        path("end.json")}),
              0);
    const auto first = read(path("first.json"));
    EXPECT_TRUE(has(first, R"("screen":"MainMenu")")) << first;
    EXPECT_TRUE(has(first, R"("msgs":["Input setup ok","Preloader initialized ok","Assets enqueued ok",)"
                           R"("Database setup ok","No game service supported","Game service setup ok",)"
                           R"("Assets loaded ok","Levels manager setup ok","Sound system setup ok",)"
                           R"("Preloader finish ok"])"))
        << first;
    EXPECT_FALSE(has(first, R"("text":"Play")")) << first;  // the intro is still on

    const auto picker = read(path("picker.json"));
    EXPECT_TRUE(has(picker, R"("screen":"AppPlay")")) << picker;
    EXPECT_TRUE(has(picker, R"({"type":"icon","text":"Prologue","texture":"img_menu_icon_prologue",)"))
        << picker;
    EXPECT_TRUE(has(picker, R"({"type":"icon","text":"Ruins","texture":"img_menu_icon_locker",)")) << picker;

    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("screen":"FingerState")")) << end;
    EXPECT_TRUE(has(end, R"(,"sfx_button_click",)")) << end;
}

TEST_F(MenusRun, FromAPauseThroughLeaveGameBackToTheMenu) {
    script("1.0 key back\n1.5 down 80 212\n1.52 up\n");
    ASSERT_EQ(app::run({"--headless", "--frames", "200", "--level", "1", "--input", path("in.txt"), "--dump",
                        "70:" + path("paused.json"), "--state", path("end.json")}),
              0);
    const auto paused = read(path("paused.json"));
    EXPECT_TRUE(has(paused, R"("screen":"FingerState")")) << paused;
    EXPECT_TRUE(has(paused,
                    R"({"type":"button","text":"Return to Game","texture":"img_menu_button_blue_default",)"
                    R"("x":15,"y":150,"w":130,"h":17,)"))
        << paused;
    EXPECT_TRUE(
        has(paused, R"("text":"Restart Level","texture":"img_menu_button_blue_default","x":15,"y":177,)"))
        << paused;
    EXPECT_TRUE(
        has(paused, R"("text":"Leave Game","texture":"img_menu_button_blue_default","x":15,"y":204,)"))
        << paused;

    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("screen":"MainMenu")")) << end;
    // Without the intro the buttons are there at once; leaving stopped every sound, so the menu music starts
    // anew.
    EXPECT_TRUE(
        has(end, R"({"type":"button","text":"Play","texture":"img_menu_button_red_default","x":30,"y":95,)"))
        << end;
    EXPECT_TRUE(has(end, R"(,"bgm_menu",1,0,-1])")) << end;
}

TEST_F(MenusRun, TheFinalLevelsPopupHasNoRestart) {
    script("1.0 key back\n");
    ASSERT_EQ(app::run({"--headless", "--frames", "80", "--level", "6", "--input", path("in.txt"), "--state",
                        path("end.json")}),
              0);
    const auto end = read(path("end.json"));
    EXPECT_FALSE(has(end, R"("text":"Restart Level")")) << end;
    EXPECT_TRUE(has(end, R"("text":"Leave Game","texture":"img_menu_button_blue_default","x":15,"y":177,)"))
        << end;
}

TEST_F(MenusRun, ExitGameEndsTheRunWithItsDumps) {
    // Menu key, then back: the main menu without its intro; "Exit Game" is in place 0.6 s after it started.
    script("0.1 key menu\n0.2 key back\n1.5 down 80 201\n1.52 up\n");
    ASSERT_EQ(
        app::run({"--headless", "--frames", "1000", "--input", path("in.txt"), "--state", path("end.json")}),
        0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("frame":97,)")) << end.substr(0, 80);
    EXPECT_TRUE(has(end, R"("screen":"MainMenu")"));
}

struct SecondClick {
    const char* name;
    double at;  // the second click on the place of "Play", which the picker's Factory icon takes
    const char* screen;
};

class PlayDoubleClick : public MenusRun, public ::testing::WithParamInterface<SecondClick> {};

// The picker's icons take touches once their fade-in has begun: the fifth icon (Factory, under "Play") begins
// at 0.4 s, so a fast second click on "Play" starts nothing, and a later one starts the chapter.
TEST_P(PlayDoubleClick, StartsAChapterOnlyOnceItsIconAppears) {
    const double t = GetParam().at;
    script("10.0 down 80 100\n10.02 up\n" + std::to_string(t) + " down 80 100\n" + std::to_string(t + 0.02) +
           " up\n");
    ASSERT_EQ(app::run({"--headless", "--frames", "720", "--preset", "4=0:1", "--input", path("in.txt"),
                        "--state", path("end.json")}),
              0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, std::string(R"("screen":")") + GetParam().screen + "\"")) << end;
    if (std::string(GetParam().screen) == "FingerState") {
        EXPECT_TRUE(has(end, R"("entry":{"id":4,"name":"Factory")")) << end;
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, PlayDoubleClick,
                         ::testing::Values(SecondClick{"BeforeTheIconAppears", 10.1, "AppPlay"},
                                           SecondClick{"AfterItBeganToFadeIn", 10.6, "FingerState"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
