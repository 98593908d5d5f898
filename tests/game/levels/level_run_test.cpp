#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

// The headless runner playing a chapter entry (the empty level until its script exists) with the
// challenge fixture, read back from its dumps.
class LevelFixtureRun : public testsupport::RunFixture {
  protected:
    LevelFixtureRun() : RunFixture("levelrun") {}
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
};

TEST_F(LevelFixtureRun, ATimedPointsChallengeCountsThePayOutAndIsWonWhenItsTimeRunsOut) {
    // Frames of 1/64 s. The combo of 200 at 1.1 pays 220 at 0.3 + 1.25 s; the challenge ends after 2 s.
    ASSERT_EQ(run("0.1 challenge PointsTimeChallenge 100 2\n0.2 score 100 50 50\n0.3 score 100 50 50\n",
                  {"--frames", "180", "--dump", "20:" + path("running.json")}),
              0);
    const auto running = read(path("running.json"));
    EXPECT_TRUE(has(running, R"("level":{"burst":0,"burstsLeft":1,)")) << running;
    EXPECT_TRUE(
        has(running,
            R"("minions":0,"locked":true,"frozen":false,)"
            R"("challenge":{"class":"PointsTimeChallenge",)"
            R"("instruction":"Make 100 POINTS in 2seconds!","score":0,"par":100},)"
            R"("challenges":[[6,"start","PointsTimeChallenge","Make 100 POINTS in 2seconds!",0,100,0]])"))
        << running;
    EXPECT_TRUE(has(running, R"("HudVFXChallenge","CHALLENGE","Make 100 POINTS in 2seconds!")")) << running;

    const auto end = read(path("end.json"));
    EXPECT_TRUE(
        has(end, R"(,"won","PointsTimeChallenge","Make 100 POINTS in 2seconds!",220.00000000000003,100,60])"))
        << end;
    EXPECT_TRUE(has(end, R"("challenge":null)")) << end;
    EXPECT_TRUE(has(end, R"("HudVfxChallengeWin","GOOD JOB!","220.0 out of 100")")) << end;
    // The prize choice waits for the player with the world slowed.
    EXPECT_TRUE(has(end, R"("slowDown":0.2,)")) << end;
    EXPECT_TRUE(has(end, R"("mode":0,)")) << end;
}

TEST_F(LevelFixtureRun, TheEndOfTheLastBurstJudgesACombo) {
    ASSERT_EQ(run("0.1 challenge ComboChallenge 3\n0.2 score 10 50 50\n0.3 score 10 50 50\n0.4 score 10 50 "
                  "50\n0.5 win\n",
                  {"--frames", "120"}),
              0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("burst":1,"burstsLeft":0,)")) << end;
    EXPECT_TRUE(
        has(end, R"(,"won","ComboChallenge","Deliver a COMBO of x1.2 or more!",1.2000000000000002,1.2,0]])"))
        << end;
    EXPECT_TRUE(has(end, R"("mode":1,)")) << end;
    EXPECT_TRUE(has(end, R"("2":"0000000001")")) << end;
}

TEST_F(LevelFixtureRun, ATimedChallengeStillRunningAtTheWinEndsUnjudged) {
    ASSERT_EQ(run("0.1 challenge TimeChallenge 5 100\n0.2 win\n", {"--frames", "40"}), 0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"([14,"ended","TimeChallenge","Do 5 things!",0,5,0]])")) << end;
    EXPECT_TRUE(has(end, R"("mode":1,)")) << end;
    EXPECT_FALSE(has(end, "HudVfxChallengeLose")) << end;
}

}  // namespace

namespace {

TEST_F(LevelFixtureRun, AWinBelowTheStoredHighScoreStillUnlocksTheNextChapter) {
    ASSERT_EQ(run("0.1 score 100 50 50\n0.2 win\n", {"--frames", "200", "--preset", "1=5000:1"}), 0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("saved":true)")) << end;
    // Ruins keeps 5000 (0x1388), Forest is unlocked, Beach stays locked.
    EXPECT_TRUE(has(end, R"("1":"0000138801","2":"0000000001","3":"0000000000")")) << end;
}

TEST_F(LevelFixtureRun, AHigherScoreIsStoredAtTheWin) {
    ASSERT_EQ(run("0.1 score 6000 50 50\n0.2 win\n", {"--frames", "200", "--preset", "1=5000:1"}), 0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("1":"0000177001","2":"0000000001")")) << end;
}

}  // namespace

namespace {

TEST_F(LevelFixtureRun, APrizeButtonTouchedAfterAWinAppliesThePrizeAndGivesTheWorldBack) {
    // Won when its half second runs out (a par of 0); the buttons come 0.5 s later; "+ LIFE" is the
    // first, sliding to y 113 by prize index, in place 1.25 s after the win.
    ASSERT_EQ(run("0.1 challenge TimeChallenge 0 0.5\n2.0 down 80 121\n2.05 up\n",
                  {"--frames", "200", "--dump", "80:" + path("offer.json")}),
              0);
    const auto offer = read(path("offer.json"));
    EXPECT_TRUE(has(offer, R"("slowDown":0.2,)")) << offer;
    EXPECT_TRUE(has(offer, R"("life":3,)")) << offer;
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("slowDown":1,)")) << end;
    EXPECT_TRUE(has(end, R"("life":4,)")) << end;
    // The touch stopped at the button: the avatar never saw it.
    EXPECT_TRUE(has(end, R"("input":{"touchInit":0,"touchFinish":0,"tap":0})")) << end;
}

}  // namespace
