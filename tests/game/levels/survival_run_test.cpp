/*
 * Runs the whole program headless on the Survival entry and checks the text of the JSON it writes.
 * run() stores the scripted input, adds the options a test passes and returns the runner's exit
 * code; --dump catches chosen frames and end.json holds the final state. A frame lasts 1/64 s, so
 * frame numbers stand for times, such as 1200 for 18.75 s. The seed is fixed at 3, which keeps the
 * random draws the same from one run to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

// The headless runner on the Survival entry (--level -1), read back from its dumps.
class SurvivalRun : public testsupport::RunFixture {
  protected:
    SurvivalRun() : RunFixture("survival") {}
    int run(const std::string& text, std::vector<std::string> extra) {
        script(text);
        std::vector<std::string> args = {
            "--headless", "--level",    "-1",      "--seed",        "3", "--input", path("in.txt"),
            "--save-dir", path("save"), "--state", path("end.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        return app::run(args);
    }
    /// The number after the first match of `before` in the dump.
    static double number(const std::string& dump, const std::string& before) {
        std::smatch m;
        // The text in before is itself a regular expression, which is why callers escape the
        // brace; the group after it captures the number. Without a match the EXPECT fails and 0 is
        // returned, so the test goes on.
        const std::regex re(before + R"((-?[0-9.e+-]+))");
        EXPECT_TRUE(std::regex_search(dump, m, re)) << before;
        return m.empty() ? 0 : std::stod(m[1]);
    }
};

TEST_F(SurvivalRun, ItOpensWithItsTitleTheBlueHoldWeaponAndTheScrollingAndFillsItsTimelineForEver) {
    // The dumps at frames 300 and 364 lie one second apart, so the camera's y may differ by just
    // the 20 px of one second's scrolling; both come after the 3.5 s at which full speed is
    // reached.
    ASSERT_EQ(
        run("", {"--frames", "1200", "--dump", "300:" + path("a.json"), "--dump", "364:" + path("b.json")}),
        0);
    const auto a = read(path("a.json"));
    EXPECT_TRUE(has(a, R"("entry":{"id":-1,"name":"Survival","levelClass":"LevelInfinityRun","par":-1,)"))
        << a;
    EXPECT_TRUE(has(a, R"([1,"HudVfxExageratedTitleSubtitle","Infinity Run","Go for points!!"])")) << a;
    EXPECT_TRUE(has(a, R"("hold":{"class":"HoldBlue","weaponLevel":1,"level":1},"tap":null)")) << a;
    EXPECT_TRUE(has(a, R"("survival":{"difficulty":0,"run":0,"changes":[],)"
                       R"("slots":[[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]})"))
        << a;
    EXPECT_TRUE(has(a, R"("made":{)")) << a;
    // The second search starts at the made object, so a RobotoPizza named earlier in the dump does
    // not count.
    EXPECT_NE(a.find(R"("RobotoPizza":)", a.find(R"("made":{)")), std::string::npos)
        << "the opening's pizzas: " << a;
    // The opening's two bursts end as soon as their entries are spent; the first fill follows.
    EXPECT_TRUE(has(a, R"([35,"Minion timeline! 0.53125 0.53125 0.53125"])")) << a;
    // 20 px/s upwards once reached, 3 s after the camera start at 0.5 s.
    const double ya = number(a, R"("camera":\{"x":0,"y":)");
    const double yb = number(read(path("b.json")), R"("camera":\{"x":0,"y":)");
    EXPECT_NEAR(yb - ya, -20, 1e-6);

    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("mode":0,)")) << "never won: " << end;
    EXPECT_TRUE(has(end, R"("watch":{"text":"00:18",)")) << "the play clock counts up: " << end;
    std::size_t fills = 0;
    for (auto at = end.find("Minion timeline! "); at != std::string::npos;
         at = end.find("Minion timeline! ", at + 1))
        ++fills;
    EXPECT_GE(fills, 4u) << end;
}

TEST_F(SurvivalRun, ScreenEnemiesTakeTheirSlotsInTheDump) {
    // At 11 s, 22 s and 33 s of level time; a run change comes no earlier than 30 s.
    ASSERT_EQ(run("", {"--frames", "1440", "--dump", "700:" + path("a.json")}), 0);
    EXPECT_TRUE(has(read(path("a.json")), R"("slots":[[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]])"));
    // The run ends at 22.5 s, after the screen functions at 11 s and 22 s; frame 700, at 10.9 s,
    // lies before the first.
    const auto end = read(path("end.json"));
    const auto slots = end.substr(end.find(R"("slots":)"), 60);
    int taken = 0;
    for (char ch : slots) taken += ch == '1' ? 1 : 0;
    // Two enemies take between one and five slots each, hence 2 to 10.
    EXPECT_GE(taken, 2) << slots;
    EXPECT_LE(taken, 10) << slots;
}

TEST_F(SurvivalRun, TheLastLifeFreezesTheRunAndTheResultsFollowWithTheBestScoreKept) {
    struct Case {
        const char* preset;
        const char* record;
    };
    // 100 points paid out before the damage; a record of 50 is beaten, one of 5000 stays.
    for (const auto& c :
         {Case{"-1=50:1", R"("-1":"0000006401")"}, Case{"-1=5000:1", R"("-1":"0000138801")"}}) {
        // Each case must start from its own preset record, not from what the case before it saved.
        std::filesystem::remove_all(path("save"));
        // Damage comes at 2 s: frame 170 is at 2.66 s, before the results, and frame 260 at 4.06
        // s, after them.
        ASSERT_EQ(run("0.2 score 100 50 50\n2.0 damage\n", {"--lives", "1", "--preset", c.preset, "--frames",
                                                            "260", "--dump", "170:" + path("dead.json")}),
                  0);
        const auto dead = read(path("dead.json"));
        EXPECT_TRUE(has(dead, R"("mode":1,)")) << dead;
        EXPECT_TRUE(has(dead, R"("frozen":true,)")) << dead;
        EXPECT_TRUE(has(dead, R"("end":null)")) << "the results come 1 s later: " << dead;
        const auto end = read(path("end.json"));
        EXPECT_TRUE(has(end, R"("end":{"kind":"results",)")) << end;
        EXPECT_TRUE(has(end, R"("score":{"level":100,)")) << end;
        EXPECT_TRUE(has(end, c.record)) << end;
        EXPECT_TRUE(has(end, R"("everyoneShouldDie":1,)")) << end;
        EXPECT_FALSE(has(end, "gameover")) << end;
    }
}

TEST_F(SurvivalRun, ContinuingFromTheResultsLeadsToTheCredits) {
    // Taps bring the results up in full; then Continue.
    ASSERT_EQ(run("2.0 damage\n4.0 down 80 120\n4.05 up\n5.0 down 80 120\n5.05 up\n6.0 down 80 120\n6.05 up\n"
                  "7.0 down 112 226\n7.05 up\n",
                  {"--lives", "1", "--frames", "560", "--dump", "440:" + path("results.json")}),
              0);
    const auto results = read(path("results.json"));
    // The last tap, at (112, 226), falls inside this button, which spans x 85 to 140 and y 218.4
    // to 235.4. Frame 440 is at 6.88 s, after the third tap and before that one.
    EXPECT_TRUE(has(results, R"({"label":"Continue","red":false,"x":85,"y":218.4,"w":55,"h":17})"))
        << results;
    EXPECT_TRUE(has(read(path("end.json")), R"("screen":"AppCredits")"));
}

}  // namespace
