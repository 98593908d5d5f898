/*
 * Runs the app headless through app::run and judges it by the files it leaves behind: PNG
 * screenshots are decoded again, and JSON dumps are searched for exact fragments of text. The
 * fixture supplies the paths, the input script and the file reading, so a test writes its script
 * first, runs, and then reads the dumps. The parameterised part plays the same script twice, with
 * and without drawing each frame, and compares the two sets of dumps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "app/Runner.hpp"
#include "engine/display/Bitmap.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class GameHostRun : public testsupport::RunFixture {
  protected:
    GameHostRun() : RunFixture("host") {}
};

TEST_F(GameHostRun, HeadlessRunWritesAStageSizedScreenshotAndTheAudioPart) {
    // With the default step of 0.015625 s, 64 frames make exactly one second, which is why the
    // dump must show frame 64 with time 1.
    ASSERT_EQ(app::run({"--headless", "--frames", "64", "--screenshot", path("out.png"), "--shot",
                        "3:" + path("three.png"), "--state", path("out.json")}),
              0);
    for (const char* name : {"out.png", "three.png"}) {
        auto shot = eng::Bitmap::loadPng(path(name));
        EXPECT_EQ(shot.width(), 160);
        EXPECT_EQ(shot.height(), 240);
    }
    auto dump = read(path("out.json"));
    EXPECT_NE(dump.find(R"("frame":64,"time":1)"), std::string::npos) << dump;
    // Start-up (frame 0) set up the groups and began the menu music's opening piece.
    EXPECT_NE(
        dump.find(
            R"("audio":{"groups":{"BGM":0.5,"SFX":0.5,"UI":1},"music":{"name":"bgm_menu_attack","playing":true},)"
            R"("plays":[[0,"bgm_menu_attack",1,0,0])"),
        std::string::npos)
        << dump;
}

TEST_F(GameHostRun, ExitEventEndsTheRunWithItsDumps) {
    // The exit falls at 0.5 / 0.015625 = frame 32, far below the limit of 640, so frame 32 in the
    // dump shows that the event ended the run, not the frame count.
    script("0.5 exit\n");
    ASSERT_EQ(
        app::run({"--headless", "--frames", "640", "--input", path("in.txt"), "--state", path("end.json")}),
        0);
    EXPECT_NE(read(path("end.json")).find(R"("frame":32,)"), std::string::npos) << read(path("end.json"));
}

TEST_F(GameHostRun, PresetsReachTheStoreAndTheDumpReadsThemBack) {
    // A level preset reads id=score:unlocked. The dump shows the record as eight hex digits of
    // score and two of the flag: 80000 is 0x13880, so 1=80000:1 becomes 0001388001, and -1=5:0
    // becomes 0000000500.
    ASSERT_EQ(app::run({"--headless", "--frames", "1", "--save-dir", path("save"), "--preset",
                        "musicVolume=0.3", "--preset", "1=80000:1", "--preset", "-1=5:0", "--preset",
                        "leaderboardsEnabled=true", "--state", path("s.json")}),
              0);
    const auto dump = read(path("s.json"));
    // Start-up read the presets back: no service turns the stored option off; the registry adds the other
    // records and unlocks the prologue.
    EXPECT_NE(
        dump.find(
            R"("store":{"leaderboardsEnabled":false,"finished":null,"musicVolume":0.3,"sfxVolume":null,)"
            R"("levels":{"-1":"0000000500","0":"0000000001","1":"0001388001","2":"0000000000",)"),
        std::string::npos)
        << dump;
    EXPECT_NE(dump.find(R"("notices":[[0,"No leaderboards service found in your device",3]])"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find(R"("service":{"kind":"none","calls":[]})"), std::string::npos) << dump;
}

}  // namespace

// One scene to play twice: args are added to the common options, script is the input both runs
// share, and name becomes part of the test's name.
struct DrawingCase {
    const char* name;
    std::vector<std::string> args;
    const char* script;
};

class DrawingRun : public GameHostRun, public ::testing::WithParamInterface<DrawingCase> {};

// A headless run draws only the frames someone looks at; the game must not notice: every dump of a run that
// draws each frame, as a window does, is the same text.
TEST_P(DrawingRun, ChangesNothingInTheDumps) {
    const auto& c = GetParam();
    script(c.script);
    // The tag prefixes the dump names, so the second run does not overwrite the files of the
    // first.
    auto runOnce = [&](const std::string& tag, bool drawEveryFrame) {
        std::vector<std::string> args = {"--headless",
                                         "--frames",
                                         "600",
                                         "--input",
                                         path("in.txt"),
                                         "--dump",
                                         "200:" + path(tag + "200.json"),
                                         "--state",
                                         path(tag + "end.json")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The callback builds the host for app::run, which lets the drawing flag be set before the
        // run receives it.
        const int code = app::run(args, [drawEveryFrame](const app::RunOptions&) {
            auto host = std::make_unique<app::GameHost>();
            host->setDrawEveryFrame(drawEveryFrame);
            return host;
        });
        EXPECT_EQ(code, 0);
    };
    runOnce("drawn", true);
    runOnce("seen", false);
    // Frame 200 is 3.125 s into the run, before Survival's last move at 4.0 s, so the dumps are
    // compared both midway and at the end.
    for (const char* dump : {"200.json", "end.json"}) {
        const std::string drawn = read(path(std::string("drawn") + dump));
        // Two empty texts would compare equal, so the first must be shown to hold something.
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(drawn, read(path(std::string("seen") + dump))) << dump;
    }
}

// The last argument turns the case's name into the test's suffix; googletest needs it unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Scenes, DrawingRun,
    ::testing::Values(DrawingCase{"Menu", {}, "1.0 down 80 150\n1.1 up\n3.0 down 80 200\n3.1 up\n"},
                      DrawingCase{"Survival",
                                  {"--level", "-1"},
                                  "0.5 down 80 150\n1.0 move 40 100\n2.0 move 120 200\n4.0 move 80 60\n"},
                      DrawingCase{"FirstChapter", {"--level", "1"}, "0.5 down 80 150\n3.0 move 100 100\n"}),
    [](const auto& info) { return info.param.name; });
