// The test levels of the debug list, played through the headless runner by their names.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

// Plays each debug level by name without a window and checks the JSON dumps taken at chosen
// frames. Every test hands its level, a script of touches and its extra options to run, then reads
// the dumps back and looks for pieces of their text. Frames last 1/64 s, so a dump's frame number
// divided by 64 is its time, and the numbers are picked to fall just before or after an event. The
// dump end.json shows the state when the run is over.
class BossLevelRun : public testsupport::RunFixture {
  protected:
    BossLevelRun() : RunFixture("bosslevels") {}
    int run(const std::string& level, const std::string& text, std::vector<std::string> extra) {
        return runLevel(level, text, std::move(extra));
    }
    /// The number after the first match of `before` in the dump.
    static double number(const std::string& dump, const std::string& before) {
        std::smatch m;
        // The text in before is used as a regular expression, so a brace in it must be escaped,
        // and it must hold no group of its own, because the number is read from group 1.
        const std::regex re(before + R"((-?[0-9.e+-]+))");
        EXPECT_TRUE(std::regex_search(dump, m, re)) << before;
        // A missing match has already failed the test above; 0 is returned so that the caller can
        // go on to its other checks.
        return m.empty() ? 0 : std::stod(m[1]);
    }
};

TEST_F(BossLevelRun, RockMachineBringsTheCartAsTheBossWithItsLineBandSlowMotionAndMusic) {
    // Frames of 1/64 s: the boss comes at 1 s, talks 1 s later, its show at 1 s of its own time.
    ASSERT_EQ(
        run("RockMachine", "",
            {"--frames", "400", "--dump", "1:" + path("first.json"), "--dump", "60:" + path("before.json"),
             "--dump", "70:" + path("made.json"), "--dump", "200:" + path("show.json")}),
        0);
    const auto first = read(path("first.json"));
    EXPECT_TRUE(has(first, R"("entry":{"id":-2,"name":"RockMachine","levelClass":"BossRockMachine")"))
        << first;
    EXPECT_TRUE(has(first, R"("hud":{"visible":true)")) << "the HUD shows from the first update";
    EXPECT_TRUE(has(read(path("before.json")), R"("boss":null)"));
    const auto made = read(path("made.json"));
    EXPECT_TRUE(has(made, R"("boss":{"class":"DaddyRockMachine","life":90,"lifeRatio":1})")) << made;
    // The boss counts as a minion, so the burst cannot end while he lives.
    EXPECT_TRUE(has(made, R"("minions":1,)")) << "the boss holds the burst";
    EXPECT_TRUE(has(made, R"("hold":{"class":"HoldBlue","weaponLevel":3)")) << made;
    const auto show = read(path("show.json"));
    EXPECT_TRUE(has(show, R"("slowDown":0.1,)")) << show;
    EXPECT_TRUE(has(show, R"("HudVfxBossName","ZAV BRINGS TODAY","The Rock Machine"])")) << show;
    const auto end = read(path("end.json"));
    EXPECT_FALSE(has(end, "HudVfxExageratedTitleSubtitle")) << "a test level without its chapter title";
    // One of the entry lines, said through his bubble.
    const bool entryLine = has(end, R"("HudVfxChatBox","Surprise surprise!")") ||
                           has(end, R"("HudVfxChatBox","Miss me, darlin'?")") ||
                           has(end, R"("HudVfxChatBox","HOHOHO! Surprise!")");
    EXPECT_TRUE(entryLine) << end;
    EXPECT_TRUE(has(end, R"("bgm_boss_attack")")) << end;
    EXPECT_TRUE(has(end, R"("music":{"name":"bgm_boss","playing":true})")) << end;
    // The show starts at about 2 s and its slow motion ends at about 6 s; the run stops at 6.25 s,
    // just late enough to see normal speed again.
    EXPECT_TRUE(has(end, R"("slowDown":1,)")) << "the show's slow motion lasts 4 s";
}

// This boss has no delay before it, so the first dump can be as early as frame 4 and still find
// the whole arena built around it.
TEST_F(BossLevelRun, MADChineryBringsTheCommandCentreWithItsArenaTurretsEntryLineAndBand) {
    // Frames of 1/64 s: the boss at once, in view from its second update; its line 1 s and its band 2 s
    // later.
    ASSERT_EQ(
        run("MADChinery", "",
            {"--frames", "300", "--dump", "4:" + path("first.json"), "--dump", "200:" + path("show.json")}),
        0);
    const auto first = read(path("first.json"));
    EXPECT_TRUE(has(first, R"("entry":{"id":-2,"name":"MADChinery","levelClass":"BossMADChinery")")) << first;
    EXPECT_TRUE(has(first, R"("camera":{"x":0,"y":0})")) << "the one room lies at world y 0: " << first;
    EXPECT_TRUE(has(first, R"("boss":{"class":"DaddySawCommandCenter","life":300,"lifeRatio":1})")) << first;
    EXPECT_TRUE(has(first, R"("minions":1,)")) << "the boss holds the burst";
    // The numbers are counts of objects by class: one each of the fixed parts, two saw lines and
    // four turrets. The failing part is named in the message, since the loop shares one check.
    for (const char* part :
         {R"("DaddySawSafeGround":1)", R"("DaddySawWall":1)", R"("DaddySawProtection":1)",
          R"("AdornFactoryDoor":1)", R"("DaddyHimself":1)", R"("SawLine":2)", R"("Turret":4)"})
        EXPECT_TRUE(has(first, part)) << part << " in " << first;
    EXPECT_TRUE(has(first, R"("hold":{"class":"HoldBlue","weaponLevel":2)")) << first;
    EXPECT_TRUE(has(first, R"("tap":{"class":"TapGreen")")) << first;
    // Frame 200 is 3.1 s, after the band has come up and while time is still slowed.
    const auto show = read(path("show.json"));
    EXPECT_TRUE(has(show, R"("HudVfxBossName","ZAV BRINGS TODAY","The Nailbiter"])")) << show;
    EXPECT_TRUE(has(show, R"("slowDown":0.1,)")) << show;
    const auto end = read(path("end.json"));
    const bool entryLine = has(end, R"("HudVfxChatBox","A little trim, kind sir?")") ||
                           has(end, R"("HudVfxChatBox","It's free manicure day!")") ||
                           has(end, R"("HudVfxChatBox","Manicure for free!")");
    EXPECT_TRUE(entryLine) << end;
    EXPECT_FALSE(has(end, "HudVfxExageratedTitleSubtitle")) << "a test level without its chapter title";
}

// The camera's y falls as it climbs, so higher up means a more negative number in the checks
// below.
TEST_F(BossLevelRun, CrabbersteinClimbsForThreeSecondsThenBringsTheCrabDownToItsLineAndBand) {
    // Frames of 1/64 s: the camera climbs from 0 and stops at 3 s, the crab comes at 4 s.
    ASSERT_EQ(run("Crabberstein", "",
                  {"--frames", "700", "--dump", "100:" + path("climb.json"), "--dump",
                   "200:" + path("stop1.json"), "--dump", "250:" + path("stop2.json"), "--dump",
                   "262:" + path("made.json"), "--dump", "400:" + path("show.json")}),
              0);
    const double climbing = number(read(path("climb.json")), R"("camera":\{"x":0,"y":)");
    const double stopped = number(read(path("stop1.json")), R"("camera":\{"x":0,"y":)");
    EXPECT_LT(climbing, -300) << "climbing";
    // Between the two dumps the camera must rise another 500 px, which shows that it kept climbing
    // after the first.
    EXPECT_LT(stopped, climbing - 500);
    // Two dumps 50 frames apart must give exactly the same height, so even a slow drift would
    // fail.
    EXPECT_EQ(number(read(path("stop2.json")), R"("camera":\{"x":0,"y":)"), stopped) << "stopped at 3 s";
    EXPECT_TRUE(has(read(path("stop2.json")), R"("boss":null)"));
    const auto made = read(path("made.json"));
    EXPECT_TRUE(has(made, R"("boss":{"class":"DaddyCrab","life":330,"lifeRatio":1})")) << made;
    EXPECT_TRUE(has(made, R"("minions":1,)")) << "the boss holds the burst";
    EXPECT_TRUE(has(made, R"("hold":{"class":"HoldBlue","weaponLevel":3)")) << made;
    const auto show = read(path("show.json"));
    EXPECT_TRUE(has(show, R"("HudVfxBossName","ZAV BRINGS TODAY","Crabberstein"])")) << show;
    EXPECT_TRUE(has(show, R"("slowDown":0.1,)")) << show;
    const auto end = read(path("end.json"));
    bool entryLine = false;
    for (const char* line : {"I am gonna claw you down!", "Look at the face of death!",
                             "Crabs are charming creatures!", "Meet my favorite pet!"})
        entryLine = entryLine || has(end, std::string(R"("HudVfxChatBox",")") + line + '"');
    EXPECT_TRUE(entryLine) << end;
    EXPECT_FALSE(has(end, "HudVfxExageratedTitleSubtitle")) << "a test level without its chapter title";
}

// This level has no boss: its two turrets are the minions that hold its only burst, and the
// results follow once they are gone.
TEST_F(BossLevelRun, YavikShowsTheBaseTitleAndIsWonWhenBothTurretsAreGone) {
    // Below each turret in turn, holding the green leaves up at it for 3 s, out of the world between.
    std::ostringstream in;
    double t = 0.5;
    for (int i = 0; t < 60; ++i, t += 3.2)
        in << t << " down " << ((i / 2) % 2 ? 120 : 40) << " 110\n" << t + 3 << " up\n";
    // The 3800 frames are about 59.4 s, so the script of touches, whose last press comes at 58.1
    // s, covers nearly the whole run.
    ASSERT_EQ(run("Yavik", in.str(), {"--frames", "3800", "--dump", "2:" + path("start.json")}), 0);
    const auto start = read(path("start.json"));
    EXPECT_TRUE(has(start, R"("entry":{"id":-3,"name":"Yavik","levelClass":"Yavik")")) << start;
    EXPECT_TRUE(
        has(start, R"([1,"HudVfxExageratedTitleSubtitle","Chapter with no name","Probably this is a test"])"))
        << start;
    EXPECT_TRUE(has(start, R"("made":{)")) << start;
    EXPECT_TRUE(has(start, R"("Turret":2)")) << start;
    EXPECT_TRUE(has(start, R"("minions":2,)")) << start;
    EXPECT_TRUE(has(start, R"("hold":{"class":"HoldGreen","weaponLevel":2)")) << start;
    EXPECT_TRUE(has(start, R"("boss":null)")) << start;
    const auto end = read(path("end.json"));
    // The burst count has moved on to 1 with none left, which together with the results below
    // shows a win and not just a run that reached its last frame.
    EXPECT_TRUE(has(end, R"("burst":1,"burstsLeft":0,)")) << end;
    EXPECT_TRUE(has(end, R"("end":{"kind":"results")")) << end;
}

}  // namespace
