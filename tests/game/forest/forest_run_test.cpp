// The Forest through the headless runner: `--level 2` plays the chapter's own script.
#include <gtest/gtest.h>

#include <string>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class ForestRun : public testsupport::RunFixture {
  protected:
    ForestRun() : RunFixture("forestrun") {}
    int run(std::vector<std::string> extra) {
        script("");
        std::vector<std::string> args = {"--headless", "--level",      "2",
                                         "--input",    path("in.txt"), "--save-dir",
                                         path("save"), "--state",      path("end.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        return app::run(args);
    }
};

// The opening fires its four entries in the first frame and holds nothing, so the trees' burst starts in
// the next one while the fade and the climb are still under way.
TEST_F(ForestRun, TheOpeningFiresInTheFirstFrameAndTheChaseBeginsInTheNext) {
    ASSERT_EQ(run({"--frames", "130", "--dump", "1:" + path("f1.json"), "--dump", "2:" + path("f2.json")}),
              0);
    const auto f1 = read(path("f1.json"));
    EXPECT_TRUE(has(f1, R"("levelClass":"Level2")")) << f1;
    EXPECT_TRUE(has(f1, R"("level":{"burst":1,"burstsLeft":20,)")) << f1;
    EXPECT_TRUE(has(f1, R"("HudVfxExageratedTitleSubtitle","Chapter 2","Chase in the Forest"])")) << f1;
    EXPECT_TRUE(has(f1, R"("bgm_level2_attack")")) << f1;
    EXPECT_TRUE(has(f1, R"("hold":{"class":"HoldBlue")")) << f1;
    const auto f2 = read(path("f2.json"));
    EXPECT_TRUE(has(f2, R"("level":{"burst":1,"burstsLeft":20,)")) << f2;
    EXPECT_TRUE(has(f2, R"("AdornTree":1)")) << "the first tree, in the second frame: " << f2;
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("AdornTree":2)")) << "the second tree at 2 s: " << end;
    EXPECT_TRUE(has(end, R"("camera":{"x":0,"y":-)")) << end;
}

}  // namespace
