/*
 * Runs the whole game without a window and checks the HUD from outside. Each test writes timed
 * input lines, starts the runner with a fixed number of frames, and then searches the JSON dumps
 * and pictures it saved for exact pieces of text. A time t in a script takes effect around frame
 * 64 t, and dumps are placed a frame or more after the line they observe. Two small things
 * registered by name let scripts spawn something that needs a warning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "engine/display/Bitmap.hpp"
#include "game/Thing.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

/// Comes in from the left at 100 px/s and asks for an edge warning as it is made.
class Intruder final : public game::Thing {
  public:
    explicit Intruder(Key key) : game::Thing(key, "intruder") {}
    // At this speed it goes from x -20 to the screen's edge in 0.2 s, before its sign has finished
    // blinking.
    void update(double dt) override {
        game::Thing::update(dt);
        setX(x() + 100 * dt);
    }

  protected:
    void afterConstruct() override { addToHudWarning(); }
};

/// Asks for a warning, then dies above the screen before it was ever dangerous.
class Doomed final : public game::Thing {
  public:
    explicit Doomed(Key key) : game::Thing(key, "doomed") {}
    void update(double dt) override {
        game::Thing::update(dt);
        // Two updates pass before the death, so the warning is already waiting when the thing
        // dies. Counting updates instead of time keeps this independent of the length of a frame.
        if (++updates_ == 3) kill();
    }

  protected:
    void afterConstruct() override { addToHudWarning(); }

  private:
    int updates_ = 0;
};

// The headless runner in a chapter, driven by score, damage and touch lines, read back from its dumps.
class HudRun : public testsupport::RunFixture {
  protected:
    HudRun() : RunFixture("hud") {}
    // Runs once before the first test of the suite, so the names are known by the time a script
    // line spawns them.
    static void SetUpTestSuite() {
        game::Thing::registerClass<Intruder>("HudTestIntruder");
        game::Thing::registerClass<Doomed>("HudTestDoomed");
    }
    // Writes the script, runs the game and returns its exit code, which the tests expect to be 0.
    // Each run leaves its last state in end.json, so a second run in the same test replaces it.
    int run(const std::string& text, std::vector<std::string> extra) {
        script(text);
        std::vector<std::string> args = {"--headless", "--level",      "1",
                                         "--input",    path("in.txt"), "--save-dir",
                                         path("save"), "--state",      path("end.json")};
        // The empty field on chapter 1's entry, unless the case names a class of its own.
        if (std::find(extra.begin(), extra.end(), "--level-class") == extra.end())
            extra.insert(extra.end(), {"--level-class", "Empty"});
        args.insert(args.end(), extra.begin(), extra.end());
        return app::run(args);
    }
    /// The "hud" object's field of a dump, as text ("score" gives {"text":...,"color":...}).
    std::string hudField(const std::string& file, const std::string& field) const {
        const std::string text = read(path(file));
        const auto at = text.find("\"hud\":");
        // An empty result, here or below, makes a comparison with expected text fail instead of
        // matching something outside the HUD's part.
        if (at == std::string::npos) return "";
        std::smatch m;
        // Kept in a variable because the match refers to its characters; a temporary would be gone
        // before m.str() copies them.
        const std::string rest = text.substr(at);
        // The pattern ends at the first closing brace, so it suits fields without an object
        // inside. The field name goes into it unescaped and must be plain text.
        if (!std::regex_search(rest, m, std::regex("\"" + field + "\":\\{[^}]*\\}"))) return "";
        return m.str();
    }
};

TEST_F(HudRun, ACombosTextsThenItsPayoutWithAGreenPopUp) {
    // Frames of 1/64 s: the lines land after frames 32, 44 and 57; the payout 80 frames after the last.
    ASSERT_EQ(run("0.5 score 10 50 50\n0.7 score 10 60 60\n0.9 score 20 70 70\n",
                  {"--frames", "200", "--dump", "33:" + path("a.json"), "--dump", "45:" + path("b.json"),
                   "--dump", "58:" + path("c.json")}),
              0);
    // Position 0 means that the field begins with this text, so any members after it do not
    // matter.
    EXPECT_EQ(hudField("a.json", "combo").find(R"("combo":{"text":"10 x1.0","alpha":0.999})"), 0u)
        << hudField("a.json", "combo");
    EXPECT_NE(hudField("b.json", "combo").find(R"("text":"20 x1.1")"), std::string::npos);
    EXPECT_NE(hudField("c.json", "combo").find(R"("text":"40 x1.2")"), std::string::npos);
    // The points stay out of the score until the payout.
    EXPECT_EQ(hudField("c.json", "score"), R"("score":{"text":"0000000","color":16777215})");
    const auto end = read(path("end.json"));
    // The three scores add up to 40 at x1.2, which pays 48. The last line lands after frame 57, so
    // the payout falls near frame 137, well before frame 200.
    EXPECT_EQ(hudField("end.json", "score"), R"("score":{"text":"0000048","color":16777215})");
    EXPECT_TRUE(has(end, R"("hud":{"visible":true,)")) << end;
    EXPECT_TRUE(has(end, R"(,"HudVfxWinScore","48",""])")) << end;
    EXPECT_TRUE(has(end, R"(,"sfx_win_points",1,0,0])")) << end;
    EXPECT_NE(hudField("end.json", "combo").find(R"("alpha":0})"), std::string::npos) << "faded";
}

// The same combo as before, but damage at 1.0 s comes while it still waits. The 48 points it would
// have paid go into the red pop-up, and the score stays at zero.
TEST_F(HudRun, AHurtBeforeThePayoutLosesTheComboInRed) {
    ASSERT_EQ(
        run("0.5 score 10 50 50\n0.7 score 10 60 60\n0.9 score 20 70 70\n1.0 damage\n", {"--frames", "200"}),
        0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"(,"HudVfxLoseScore","48",""])")) << end;
    EXPECT_TRUE(has(end, R"(,"sfx_lose_points",1,0,0])")) << end;
    EXPECT_FALSE(has(end, "HudVfxWinScore")) << end;
    EXPECT_EQ(hudField("end.json", "score"), R"("score":{"text":"0000000","color":16777215})");
}

// A single score has multiplier 1 and is paid 80 frames after frame 32, within the 150. Dots group
// the digits in the pop-up; the score itself is written without them.
TEST_F(HudRun, ABigPayoutGroupsItsDigits) {
    ASSERT_EQ(run("0.5 score 1234567 50 50\n", {"--frames", "150"}), 0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"(,"HudVfxWinScore","1.234.567",""])")) << end;
    EXPECT_EQ(hudField("end.json", "score"), R"("score":{"text":"1234567","color":16777215})");
}

TEST_F(HudRun, TheWatchCountsDownToTheChaptersPar) {
    // Ruins has a par of 300 s; the title starts the play clock on the level's first frame.
    ASSERT_EQ(run("", {"--frames", "130"}), 0);
    // 130 frames are about 2.03 s, so 297.97 s are left, shown with the fraction dropped as 4 min
    // 57 s.
    EXPECT_EQ(hudField("end.json", "watch"), R"("watch":{"text":"04:57","color":16777012})");  // 0xFFFF34
}

// The button covers x 148 to 158 and y 2 to 12, so a touch at (153, 7) hits it. It goes down near
// frame 32 and up near 38: frame 34 shows it pressed, frame 40 the paused game. The back key then
// resumes, so that the win at 1.0 s happens in a running game.
TEST_F(HudRun, ThePauseButtonKeepsItsTouchesAndGoesAfterAWin) {
    ASSERT_EQ(run("0.5 down 153 7\n0.6 up\n0.8 key back\n1.0 win\n",
                  {"--frames", "150", "--dump", "34:" + path("down.json"), "--shot", "34:" + path("down.png"),
                   "--dump", "40:" + path("paused.json"), "--shot", "20:" + path("up.png"), "--dump",
                   "20:" + path("up.json")}),
              0);
    const auto up = read(path("up.json"));
    EXPECT_TRUE(has(up, R"("ui":[{"type":"button","text":"","texture":"","x":148,"y":2,"w":10,"h":10,)"
                        R"("alpha":1,"enabled":true}])"))
        << up;
    const auto paused = read(path("paused.json"));
    EXPECT_TRUE(has(paused, R"("paused":true)")) << paused;
    EXPECT_TRUE(has(paused, R"("ui":[{"type":"button","text":"","texture":"","x":148,"y":2,)")) << paused;
    EXPECT_TRUE(has(paused, R"("input":{"touchInit":0,"touchFinish":0,"tap":0})"))
        << "the touch never reached the touch layer: " << paused;
    EXPECT_TRUE(has(paused, R"("fingerEnterScreen":0,)")) << paused;
    // Running: white bars on black; pressed: black bars on white.
    const auto upShot = eng::Bitmap::loadPng(path("up.png"));
    // The shift drops the lowest byte of the pixel and leaves the 24 colour bits to compare.
    EXPECT_EQ(upShot.pixel(148, 2) >> 8, 0x000000u);
    EXPECT_EQ(upShot.pixel(150, 5) >> 8, 0xFFFFFFu);
    EXPECT_EQ(upShot.pixel(153, 5) >> 8, 0x000000u) << "the gap between the bars";
    const auto downShot = eng::Bitmap::loadPng(path("down.png"));
    // Pressing swaps the two colours, so the same two points are looked at again.
    EXPECT_EQ(downShot.pixel(148, 2) >> 8, 0xFFFFFFu);
    EXPECT_EQ(downShot.pixel(150, 5) >> 8, 0x000000u);

    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("paused":false)")) << end;
    EXPECT_TRUE(has(end, R"("mode":1,)")) << end;
    EXPECT_TRUE(has(end, R"("ui":[])")) << "hidden after the win: " << end;
}

// The intruder is in view 0.2 s after it appears, but its sign finishes the blinks at its edge, so
// three beeps with the same pan are expected. The doomed thing stays above the screen and dies
// without ever getting a sign.
TEST_F(HudRun, AnIntruderBeepsItsWarningAndOneThatDiesFirstIsLogged) {
    ASSERT_EQ(run("0.5 spawn HudTestIntruder -20 100\n0.5 spawn HudTestDoomed 80 -50\n", {"--frames", "120"}),
              0);
    const auto end = read(path("end.json"));
    // Panned by the sign's x over 160: 10/160 at the left edge.
    const std::regex beep(R"(\[(\d+),"sfx_suicide_roboto_bip",1,0\.0625,0\])");
    std::vector<int> frames;
    // A default-made iterator marks the end. The iterators refer to both the text and the pattern,
    // so these are named variables that outlive the loop.
    for (std::sregex_iterator it(end.begin(), end.end(), beep), stop; it != stop; ++it)
        frames.push_back(std::stoi((*it)[1]));
    ASSERT_EQ(frames.size(), 3u) << end;
    // 0.2 s apart on the game clock, in frames of 1/64 s.
    EXPECT_NEAR(frames[1] - frames[0], 13, 1);
    // 0.2 s are 12.8 frames, so the gap is 13 give or take one.
    EXPECT_NEAR(frames[2] - frames[1], 13, 1);
    EXPECT_TRUE(has(end, R"(,"WARNING: thing died before being dangerous Doomed WarningMaster"])")) << end;
}

// A won chapter: the first touch brings the buttons, the second the full count, and "Continue" leads on.
TEST_F(HudRun, TheResultsScreenSkipsOnTouchesAndItsContinueOpensTheNextChapter) {
    // The dumps sit around the touches: 125 before the first at frame 128, 130 after it, 150 after
    // the second near 147, and 255 just before "Continue" is touched at 256. The win comes before
    // the combo would have been paid at about 1.45 s.
    ASSERT_EQ(run("0.1 score 100 50 50\n0.2 score 200 50 50\n0.5 win\n"
                  "2.0 down 80 120\n2.05 up\n2.3 down 80 120\n2.35 up\n4.0 down 112 226\n4.05 up\n",
                  {"--frames", "300", "--dump", "125:" + path("before.json"), "--dump",
                   "130:" + path("one.json"), "--dump", "150:" + path("two.json"), "--dump",
                   "255:" + path("shown.json"), "--shot", "255:" + path("results.png")}),
              0);
    const auto before = read(path("before.json"));
    EXPECT_TRUE(has(before, R"("end":{"kind":"results","title":"STAGE CLEARED",)")) << before;
    EXPECT_TRUE(has(before, R"("buttons":[]})")) << before;
    const auto one = read(path("one.json"));
    EXPECT_TRUE(has(one, R"({"label":"Retry","red":false,"x":19,)")) << one;
    EXPECT_TRUE(has(one, R"("rows":{"Score":"0000000",)")) << "still counting" << one;
    const auto two = read(path("two.json"));
    // 100 and 200 points make 300 at x1.1, so the combo still open at the win counts in full.
    EXPECT_TRUE(has(two, R"("rows":{"Score":"0000330",)")) << two;
    const auto shown = read(path("shown.json"));
    EXPECT_TRUE(has(shown, R"("title":"NEW HIGHSCORE",)")) << shown;
    // The button reaches from x 85 to 140 and from y 218.4 to 235.4, so the touch at (112, 226)
    // lands inside it.
    EXPECT_TRUE(has(shown, R"({"label":"Continue","red":false,"x":85,"y":218.4,"w":55,"h":17})")) << shown;
    EXPECT_TRUE(has(shown, R"("type":"button","text":"Leave to Menu",)"))
        << "the HUD's buttons in ui" << shown;
    EXPECT_TRUE(has(shown, R"(,"sfx_cheers",2,)")) << shown;
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("entry":{"id":2,)")) << "the next chapter" << end;
    EXPECT_TRUE(has(end, R"(,"sfx_button_click",)")) << end;
    EXPECT_TRUE(has(end, R"("1":"0000014a00",)")) << "the run saved once" << end;
}

// The last life: the lids close, then the game-over screen with its tip and choices; leaving opens the
// chapter picker, also from the final level, which offers nothing else.
TEST_F(HudRun, GameOverOffersItsChoicesAndGivingUpOpensTheChapterPicker) {
    struct Case {
        std::vector<std::string> level;
        const char* buttons;
        // The script lines that press the button for leaving; its place differs because the final
        // level shows one wide button instead of two.
        const char* touch;
    };
    const Case cases[] = {
        {{"--level", "1", "--level-class", "Empty"},
         R"("buttons":[{"label":"Retry","red":false,"x":19,"y":218.4,"w":55,"h":17},)"
         R"({"label":"Give up","red":true,"x":85,"y":218.4,"w":55,"h":17}]})",
         "5.0 down 112 226\n5.05 up\n"},
        {{"--level", "6", "--level-class", "Empty"},
         R"("buttons":[{"label":"Zav wins...","red":true,"x":25,"y":218.4,"w":110,"h":17}]})",
         "5.0 down 80 226\n5.05 up\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level[1]);
        // With a single life, one damage line ends the game.
        script(std::string("0.5 damage\n") + c.touch);
        // The arguments are built here because run() fixes the level to 1. Frame 300 is dumped
        // before the touch at frame 320, and the run ends at 340, after the picker has opened.
        std::vector<std::string> args = {"--headless",
                                         "--input",
                                         path("in.txt"),
                                         "--save-dir",
                                         path("save"),
                                         "--state",
                                         path("end.json"),
                                         "--lives",
                                         "1",
                                         "--frames",
                                         "340",
                                         "--dump",
                                         "300:" + path("over.json")};
        args.insert(args.end(), c.level.begin(), c.level.end());
        ASSERT_EQ(app::run(args), 0);
        const auto over = read(path("over.json"));
        EXPECT_TRUE(has(over, R"("end":{"kind":"gameover","title":"GAME OVER","rows":{},"stars":0,"tip":")"))
            << over;
        // The check above also matches an empty tip, since it stops at the opening quote; this one
        // rules that out without fixing which tip is shown.
        EXPECT_FALSE(has(over, R"("tip":"",)")) << over;
        EXPECT_TRUE(has(over, c.buttons)) << over;
        const auto end = read(path("end.json"));
        EXPECT_TRUE(has(end, R"("screen":"AppPlay")")) << end;
    }
}

}  // namespace
