#include <gtest/gtest.h>

#include <string>

#include "app/Runner.hpp"
#include "engine/display/Bitmap.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class GameHostRun : public testsupport::RunFixture {
  protected:
    GameHostRun() : RunFixture("host") {}
};

TEST_F(GameHostRun, HeadlessRunWritesAStageSizedScreenshotAndTheAudioPart) {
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
    script("0.5 exit\n");
    ASSERT_EQ(
        app::run({"--headless", "--frames", "640", "--input", path("in.txt"), "--state", path("end.json")}),
        0);
    EXPECT_NE(read(path("end.json")).find(R"("frame":32,)"), std::string::npos) << read(path("end.json"));
}

TEST_F(GameHostRun, PresetsReachTheStoreAndTheDumpReadsThemBack) {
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
