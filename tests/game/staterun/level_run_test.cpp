/*
 * Plays whole levels through app::run without a window and judges them by exit code, error output
 * and the JSON they leave. A test writes a script of timed lines to in.txt, passes it with
 * --input, and looks for fragments in the dumps: --dump writes one at a chosen frame, --state one
 * at the end of the run. Saves go to a folder of the fixture. The later tests cover runs that must
 * be refused or fail, where the exit code tells the kind of failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

// The headless runner entering the gameplay state for --level, driven by a script, read back from its dumps.
class LevelRun : public testsupport::RunFixture {
  protected:
    LevelRun() : RunFixture("level") {}
};

TEST_F(LevelRun, ScoreAndWinReachTheDumpAndTheStore) {
    // Both scores come before the win, and the dump at frame 20 falls between them and it: there
    // the 300 points are still in the buffer, with the level's score at 0 and the mode at 0.
    script("0.1 score 100 50 50\n0.2 score 200 50 50\n0.5 win\n");
    ASSERT_EQ(app::run({"--headless", "--level", "1", "--level-class", "Empty", "--frames", "800", "--input",
                        path("in.txt"), "--save-dir", path("save"), "--dump", "20:" + path("early.json"),
                        "--state", path("end.json")}),
              0);
    const auto early = read(path("early.json"));
    EXPECT_TRUE(has(early, R"("screen":"FingerState")")) << early;
    EXPECT_TRUE(has(early,
                    R"("entry":{"id":1,"name":"Ruins","levelClass":"Level1","par":300,"hasRestart":true},)"
                    R"("mode":0,"paused":false,"saved":false,"slowDown":1,"freeze":0,"flashes":[],)"
                    R"("camera":{"x":0,"y":0},)"
                    R"("score":{"level":0,"buffer":300,"multiplier":1.1,)"))
        << early;
    EXPECT_TRUE(has(early, R"("input":{"touchInit":0,"touchFinish":0,"tap":0})")) << early;

    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("mode":1,"paused":false,"saved":true,)")) << end;
    // The win pays the buffer out with its multiplier, 300 * 1.1 = 330, and leaves buffer and
    // multiplier at 0.
    EXPECT_TRUE(has(end, R"("score":{"level":330,"buffer":0,"multiplier":0,"countdown":0,"tooSlow":false})"))
        << end;
    // A single payment of the multiplied sum, not one for each of the two scores.
    EXPECT_TRUE(has(end, R"("addPoints":[330])")) << end;
    EXPECT_TRUE(has(end, R"(,"HudVfxWinScore","330",""])")) << end;
    // The results screen 1 s after the win, then its count, and a best of 0 beaten.
    EXPECT_TRUE(has(end,
                    R"("end":{"kind":"results","title":"NEW HIGHSCORE",)"
                    R"("rows":{"Score":"0000330","Best":"0000330","Health":" x 3","Time":"0","Par":"5m00s"},)"
                    R"("stars":0,"tip":"",)"
                    R"("buttons":[{"label":"Retry","red":false,"x":19,"y":218.4,"w":55,"h":17},)"
                    R"({"label":"Continue","red":false,"x":85,"y":218.4,"w":55,"h":17},)"
                    R"({"label":"Leave to Menu","red":false,"x":25,"y":5,"w":110,"h":17}]})"))
        << end;
    EXPECT_TRUE(has(end, R"([563,65280,1])")) << "the high score's green flash" << end;
    // The high score of 330 stored for chapter 1 and chapter 2 unlocked.
    EXPECT_TRUE(has(end, R"("1":"0000014a00","2":"0000000001")")) << end;
}

TEST_F(LevelRun, BackKeyPausesAndTheDamageFixtureCostsALife) {
    // The damage comes first because the back key pauses the game. With --lives 2, the one hit
    // leaves a life of 1.
    script("0.25 damage\n1.0 key back\n");
    ASSERT_EQ(
        app::run({"--headless", "--level", "2", "--level-class", "Empty", "--lives", "2", "--frames", "100",
                  "--input", path("in.txt"), "--save-dir", path("save"), "--state", path("end.json")}),
        0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("levelClass":"Level2")")) << end;
    EXPECT_TRUE(has(end, R"("paused":true)")) << end;
    EXPECT_TRUE(has(end, R"("sfx_elevator_bell",0.4,0,0])"))
        << "the pause bell at the volume it is heard at: " << end;
    EXPECT_TRUE(has(end, R"("life":1,)")) << end;
    EXPECT_TRUE(has(end, R"("flashes":[[16,12013650,0.3334]])")) << end;
}

TEST_F(LevelRun, ATouchEntersTheAvatarAndThePauseButtonKeepsItsTouches) {
    // The first touch is a tap in the middle of the stage, the second lands on the pause button
    // near the corner. The dump at frame 30 still sees the game unpaused, so it stands between the
    // two.
    script("0.2 down 80 120\n0.25 up\n0.5 down 153 7\n0.55 up\n");
    ASSERT_EQ(
        app::run({"--headless", "--level", "1", "--frames", "60", "--input", path("in.txt"), "--save-dir",
                  path("save"), "--dump", "30:" + path("mid.json"), "--state", path("end.json")}),
        0);
    const auto mid = read(path("mid.json"));
    EXPECT_TRUE(has(mid, R"("fingerEnterScreen":1,)")) << mid;
    EXPECT_TRUE(has(mid, R"("input":{"touchInit":1,"touchFinish":1,"tap":1})")) << mid;
    EXPECT_TRUE(has(mid, R"("paused":false)")) << mid;
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("paused":true)")) << end;
    // The counts are the same as in the middle of the run: the touch on the pause button paused
    // the game but was not counted as gameplay input.
    EXPECT_TRUE(has(end, R"("input":{"touchInit":1,"touchFinish":1,"tap":1})")) << end;
}

TEST_F(LevelRun, TheLastLifeLostEndsInTheGameOverScreen) {
    script("0.25 damage\n2.5 damage\n4.75 damage\n");  // each past the freeze and invincibility
    ASSERT_EQ(
        app::run({"--headless", "--level", "1", "--frames", "480", "--input", path("in.txt"), "--save-dir",
                  path("save"), "--dump", "380:" + path("before.json"), "--state", path("end.json")}),
        0);
    const auto before = read(path("before.json"));
    // The mode changes as soon as the last life is lost, but the end screen follows later. At
    // frame 380 the mode is already 2 with no end screen yet, and the final dump at frame 480 has
    // it.
    EXPECT_TRUE(has(before, R"("mode":2,)")) << before;
    EXPECT_TRUE(has(before, R"("end":null)")) << before;
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("end":{"kind":"gameover")")) << end;
    // A lost level is not saved, unlike the won one above.
    EXPECT_TRUE(has(end, R"("saved":false)")) << end;
    EXPECT_TRUE(has(end, R"(,"lose!"])")) << end;
}

}  // namespace

namespace {

TEST_F(LevelRun, SpawnMakesARegisteredClass) {
    script("0.1 spawn Piece 80 100\n");
    ASSERT_EQ(app::run({"--headless", "--level", "1", "--level-class", "Empty", "--frames", "30", "--input",
                        path("in.txt"), "--save-dir", path("save"), "--state", path("end.json")}),
              0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("Piece":1)")) << end;
}

// What the run could only fail on once playing is found before frame 1, named, with exit 2 and no output.
TEST_F(LevelRun, LinesAndLevelsThatCannotBePlayedEndTheRunBeforeFrameOne) {
    struct Case {
        const char* name;
        std::string line;
        std::string level;
        std::string says;
    };
    // Each case breaks one thing and names a word that the message must contain, so the player of
    // a script learns which part was refused. In the last case the line is valid and the level is
    // what can't be found.
    for (const auto& c : {Case{"unknown spawn", "0.2 spawn NoSuchThing 1 1", "1", "NoSuchThing"},
                          Case{"a nan challenge", "0.2 challenge TimeChallenge nan nan", "1", "nan"},
                          Case{"a time past the clock", "0.2 challenge TimeChallenge 3 3e9", "1", "seconds"},
                          Case{"no such challenge", "0.2 challenge NoChallenge 1", "1", "NoChallenge"},
                          Case{"no such level", "0.2 win", "foo", "'foo'"}}) {
        SCOPED_TRACE(c.name);
        // The first line is valid in each case, so it is the second line or the level that stops
        // the run.
        script("0.1 score 100 50 50\n" + c.line + "\n");
        // The cases share one path, so a file left by anything earlier would make the check that
        // nothing ran meaningless.
        std::filesystem::remove(path("end.json"));
        ::testing::internal::CaptureStderr();
        // EXPECT and not ASSERT: a failed ASSERT would leave the test with the capture of stderr
        // still open, and only one can be open at a time.
        EXPECT_EQ(app::run({"--headless", "--level", c.level, "--frames", "30", "--input", path("in.txt"),
                            "--save-dir", path("save"), "--state", path("end.json")}),
                  2);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(std::filesystem::exists(path("end.json"))) << "nothing ran";
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

// Long frames are legitimate in tests: a billion seconds a frame steps every clip and clock in one go.
TEST_F(LevelRun, AFrameOfABillionSecondsPlaysAtOnce) {
    // Three frames of 1e9 seconds each. The test asks only that the run comes to its end and is
    // still in the gameplay state, so a loop that steps through such a time in small parts would
    // show as a hang.
    ASSERT_EQ(app::run({"--headless", "--level", "1", "--dt", "1e9", "--frames", "3", "--save-dir",
                        path("save"), "--state", path("end.json")}),
              0);
    EXPECT_TRUE(has(read(path("end.json")), R"("screen":"FingerState")"));
}

// A picture that cannot be written fails the run as a dump does.
TEST_F(LevelRun, AScreenshotIntoAMissingFolderFailsTheRun) {
    // The two options take their target differently: --screenshot a plain path, --shot a frame and
    // a path as in "2:path". Frame 2 lies within the three frames of the run, so the picture does
    // come due.
    for (const std::string option : {"--screenshot", "--shot"}) {
        SCOPED_TRACE(option);
        const std::string target = path("no/such/folder/end.png");
        ::testing::internal::CaptureStderr();
        // The exit code is 1 because the run was played and its output failed; input that can't be
        // played gives 2.
        EXPECT_EQ(app::run({"--headless", "--level", "1", "--frames", "3", "--save-dir", path("save"), option,
                            option == "--shot" ? "2:" + target : target}),
                  1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        // The message has the bare path for both options, without the frame that --shot puts
        // before it.
        EXPECT_NE(said.find("cannot write the screenshot " + target), std::string::npos) << said;
    }
}

}  // namespace
