// The factory chapter in the headless runner: its first frame, the climb to the entry room with the title
// and the music, and the preamble that clears the field at every room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class FactoryRun : public testsupport::RunFixture {
  protected:
    FactoryRun() : RunFixture("factoryrun") {}
    std::string play(std::vector<std::string> extra) {
        script("");
        std::vector<std::string> args = {"--headless", "--level",      "4",
                                         "--input",    path("in.txt"), "--save-dir",
                                         path("save"), "--state",      path("end.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(app::run(args), 0);
        return read(path("end.json"));
    }
};

TEST_F(FactoryRun, TheChapterOpensWithTheHudAndClimbsToTheEntryWhereTitleAndMusicCome) {
    const auto end = play(
        {"--frames", "200", "--dump", "1:" + path("first.json"), "--dump", "130:" + path("climbed.json")});
    const auto first = read(path("first.json"));
    EXPECT_TRUE(has(first, R"("entry":{"id":4,"name":"Factory","levelClass":"Level4","par":500,)")) << first;
    EXPECT_TRUE(has(first, R"("camera":{"x":0,"y":0})")) << first;
    EXPECT_TRUE(has(first, R"("hud":{"visible":true,)")) << "the HUD from the first frame: " << first;
    EXPECT_TRUE(has(first, R"("hold":{"class":"HoldBlue",)")) << first;
    EXPECT_TRUE(has(first, R"("everyoneShouldDie":1,)")) << "the entry room's preamble: " << first;

    // 2 s of climbing to -240 (frames of 1/64 s): the title and the music come with the camera, in frame 129.
    const auto climbed = read(path("climbed.json"));
    EXPECT_TRUE(has(climbed, R"("camera":{"x":0,"y":-240})")) << climbed;
    EXPECT_TRUE(has(climbed, R"([129,"HudVfxExageratedTitleSubtitle","Chapter 4","Zorvane Factory"])"))
        << climbed;
    EXPECT_TRUE(has(climbed, R"([129,"bgm_level4",)")) << climbed;
    EXPECT_TRUE(has(end, R"("music":{"name":"bgm_level4","playing":true})")) << end;
    EXPECT_TRUE(has(end, R"("watch":{"text":"08:1)")) << "the par clock runs from the title: " << end;
}

}  // namespace
