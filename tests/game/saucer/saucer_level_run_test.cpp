// The saucer test level played through the headless runner: the camera climb, the waiting saucer, the four
// catapults and the clearing of the field that starts the fight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

// Runs the saucer test level once without any touch and reads JSON dumps taken at chosen frames.
// run() writes an empty input script, then starts the app with the level, the save folder and the
// path of the final state; the test adds the frame count and the dumps. The dumps follow the level
// in order: before and after the saucer is made, with the catapults out, just before the field is
// cleared, and after it.
class SaucerLevelRun : public testsupport::RunFixture {
  protected:
    SaucerLevelRun() : RunFixture("saucerlevel") {}
    int run(std::vector<std::string> extra) {
        script("");
        std::vector<std::string> args = {"--headless", "--level",      "Saucer",
                                         "--input",    path("in.txt"), "--save-dir",
                                         path("save"), "--state",      path("end.json")};
        // The caller's options go after the common ones, so each test chooses its own length and
        // dumps.
        args.insert(args.end(), extra.begin(), extra.end());
        return app::run(args);
    }
};

// The dumps sit on both sides of each event. Frames 127 and 130 enclose the saucer's making at 2 s
// (128 / 64). Frame 450 is about 7 s, after the first two catapults at 5.5 s and the end of the
// climb at 5 s. Frames 780 and 990 enclose the clearing: 13.5 s is frame 864, and the freezes push
// it a little later.
TEST_F(SaucerLevelRun, TheSaucerWaitsAboveTheCatapultsUntilTheFieldIsClearedAtThirteenAndAHalfSeconds) {
    // Frames of 1/64 s: 2 s is frame 128, 13.5 s near frame 870 (the hits' freezes hold the level's time).
    ASSERT_EQ(
        run({"--frames", "1000", "--dump", "1:" + path("first.json"), "--dump", "127:" + path("before.json"),
             "--dump", "130:" + path("made.json"), "--dump", "450:" + path("catapults.json"), "--dump",
             "780:" + path("waiting.json"), "--dump", "990:" + path("cleared.json")}),
        0);
    const auto first = read(path("first.json"));
    EXPECT_TRUE(has(first, R"("entry":{"id":-2,"name":"Saucer","levelClass":"BossSaucer")")) << first;
    EXPECT_TRUE(has(first, R"("hud":{"visible":true)")) << "the HUD shows from the first update";
    EXPECT_TRUE(has(read(path("before.json")), R"("boss":null)"));
    const auto made = read(path("made.json"));
    EXPECT_TRUE(has(made, R"("boss":{"class":"DaddyFlyingSaucer","life":70,"lifeRatio":1})")) << made;
    EXPECT_TRUE(has(made, R"("minions":1,)")) << "the saucer holds the burst";
    EXPECT_TRUE(has(made, R"("hold":{"class":"HoldBlue","weaponLevel":3)")) << made;
    const auto catapults = read(path("catapults.json"));
    EXPECT_TRUE(has(catapults, R"("RobotoCatapult":2)")) << "two at 5.5 s: " << catapults;
    // The saucer and its two catapults make three.
    EXPECT_TRUE(has(catapults, R"("minions":3,)")) << "each counted in the burst: " << catapults;
    EXPECT_TRUE(has(catapults, R"("camera":{"x":0,"y":-300})")) << "300 px up by 5 s: " << catapults;
    const auto waiting = read(path("waiting.json"));
    EXPECT_TRUE(has(waiting, R"("everyoneShouldDie":0)")) << waiting;
    // Rules out just the count of 1, which would mean the saucer was alone before the clearing;
    // how many catapults are left stays open.
    EXPECT_FALSE(has(waiting, R"("minions":1,)")) << "a catapult still holds the burst: " << waiting;
    const auto cleared = read(path("cleared.json"));
    EXPECT_TRUE(has(cleared, R"("everyoneShouldDie":1)")) << cleared;
    EXPECT_TRUE(has(cleared, R"("minions":1,)")) << "the saucer alone: " << cleared;
    EXPECT_TRUE(has(cleared, R"("DaddyFlyingSaucer":1)")) << cleared;
    EXPECT_TRUE(has(cleared, R"("DaddyHimself":1)")) << cleared;
    // The state written when the run ends, after all 1000 frames, by which time the shield ring is
    // in the field.
    const auto end = read(path("end.json"));
    EXPECT_FALSE(has(end, "HudVfxExageratedTitleSubtitle")) << "a test level without its chapter title";
    EXPECT_TRUE(has(end, R"("DaddyFlyingSaucerBaseShield":1)")) << end;
}

}  // namespace
