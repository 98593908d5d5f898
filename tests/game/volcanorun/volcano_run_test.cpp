// The Volcano through the headless runner: `--level 5` plays the chapter on unsafe ground.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class VolcanoRun : public testsupport::RunFixture {
  protected:
    VolcanoRun() : RunFixture("volcanorun") {}
    int run(const std::string& input, int frames) {
        script(input);
        return app::run({"--headless", "--level", "5", "--input", path("in.txt"), "--save-dir", path("save"),
                         "--frames", std::to_string(frames), "--state", path("end.json")});
    }
};

struct TouchCase {
    const char* name;
    const char* input;
    int frames;
    int life;
    bool active;
};

class VolcanoTouches : public VolcanoRun, public ::testing::WithParamInterface<TouchCase> {};

// Frames are 1/64 s. The path's base covers the view down to y 235 at the start; at 11 s the camera has
// climbed some 300 px and the neck (x 35 to 125) stands in the lava. The run ends with the finger still
// down, so the tiles are torn down under it with the state.
TEST_P(VolcanoTouches, TouchingDownBesideTheTilesOrBeingCarriedOffThemCostsALife) {
    const auto c = GetParam();
    ASSERT_EQ(run(c.input, c.frames), 0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("levelClass":"Level5")")) << end;
    EXPECT_TRUE(has(end, "\"life\":" + std::to_string(c.life) + ",")) << end;
    EXPECT_TRUE(has(end, std::string("\"finger\":{\"active\":") + (c.active ? "true" : "false"))) << end;
    if (c.active) {
        EXPECT_TRUE(has(end, R"("tapEnabled":true,"holdEnabled":true)")) << end;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ground, VolcanoTouches,
    ::testing::Values(TouchCase{"DownOnATile", "0.5 down 80 200\n", 96, 3, true},
                      TouchCase{"DownBelowTheLastRow", "0.5 down 80 238\n", 96, 2, false},
                      TouchCase{"DownInTheLavaBesideTheNeck", "11 down 10 100\n", 736, 2, false},
                      TouchCase{"DownOnTheNeck", "11 down 80 100\n", 736, 3, true},
                      TouchCase{"SlideAcrossTheSeamOfTwoTiles",
                                "0.5 down 65 200\n0.6 move 70 200\n0.7 move 75 200\n0.8 move 80 200\n"
                                "0.9 move 85 200\n1.0 move 90 200\n1.1 move 95 200\n",
                                100, 3, true},
                      TouchCase{"HeldStillBesideTheNeckWhileTheViewClimbs", "0.5 down 20 200\n", 740, 2,
                                false},
                      TouchCase{"HeldStillOverTheNeckWhileTheViewClimbs", "0.5 down 80 200\n", 740, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The opening's climb is 470 px over 20 s; the four pizzas of 10 s hold the burst long after it.
TEST_F(VolcanoRun, TheOpeningClimbs470PixelsInTwentySecondsAndWaitsForItsPizzas) {
    ASSERT_EQ(run("", 64 * 24), 0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("camera":{"x":0,"y":-470})")) << end;
    EXPECT_TRUE(has(end, R"("level":{"burst":0,"burstsLeft":26,)")) << end;
    EXPECT_TRUE(has(end, R"("HudVfxExageratedTitleSubtitle","Final Chapter","Through Fire"])")) << end;
    EXPECT_TRUE(has(end, R"("RobotoPizza":4)")) << end;
    EXPECT_TRUE(has(end, R"("hold":{"class":"HoldBlue")")) << end;
    EXPECT_TRUE(has(end, R"("bgm_level5_attack")")) << end;
}

}  // namespace
