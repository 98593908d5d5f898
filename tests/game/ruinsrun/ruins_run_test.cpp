// The Ruins and the prologue played through the headless runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class RuinsRun : public testsupport::RunFixture {
  protected:
    RuinsRun() : RunFixture("ruins") {}
    int run(const std::string& level, const std::string& text, std::vector<std::string> extra) {
        return runLevel(level, text, std::move(extra));
    }
    /// The dump's live objects by class.
    static std::string liveObjects(const std::string& dump) {
        const auto from = dump.find(R"("live":{)");
        return from == std::string::npos ? "" : dump.substr(from, dump.find('}', from) - from);
    }
};

// The first frame fires all of burst 1: the camera's jump shows from the next frame, the sarcophagus stands
// at world (80, 470) all the same, the intro music loops, and the avatar wakes with 3 lives whatever it had.
TEST_F(RuinsRun, TheFirstFrameWakesTheFingerAtTheSarcophagusWithThreeLives) {
    ASSERT_EQ(run("1", "",
                  {"--lives", "5", "--frames", "3", "--dump", "1:" + path("first.json"), "--dump",
                   "2:" + path("second.json")}),
              0);
    const auto first = read(path("first.json"));
    EXPECT_TRUE(has(first, R"("entry":{"id":1,"name":"Ruins","levelClass":"Level1","par":300)")) << first;
    EXPECT_TRUE(has(first, R"("camera":{"x":0,"y":0})")) << first;
    EXPECT_TRUE(has(first, R"("burst":0,"burstsLeft":20,)")) << first;
    EXPECT_TRUE(has(first, R"("minions":1,)")) << "the sarcophagus holds the burst: " << first;
    EXPECT_TRUE(has(first, R"("Sarcophagus":1)")) << first;
    EXPECT_TRUE(has(first, R"("music":{"name":"bgm_level1_intro","playing":true})")) << first;
    EXPECT_TRUE(has(first, R"("hud":{"visible":false)")) << "no HUD before burst 2: " << first;
    const auto second = read(path("second.json"));
    EXPECT_TRUE(has(second, R"("camera":{"x":0,"y":340})")) << second;
    EXPECT_TRUE(has(second, R"("life":3,)")) << second;
    const auto end = read(path("end.json"));
    EXPECT_FALSE(has(end, "HudVfxExageratedTitleSubtitle")) << "the title waits for burst 2";
    EXPECT_TRUE(has(end, R"("HoldBlue")") || has(end, R"("AltarItemButton":1)")) << end;
}

// Held on the sarcophagus's button for its blue weapon and kept down under each wall in turn, the finger
// breaks the three walls (the shots fly on through the sarcophagus's body to them); then burst 2 climbs to
// the temple and brings the HUD, the chapter's music and its title.
TEST_F(RuinsRun, TheBlueWeaponFromTheButtonBreaksTheWallsAndTheTempleFollows) {
    ASSERT_EQ(run("1", "0.5 down 80 200\n4 move 50 200\n8 move 80 200\n12 move 110 200\n",
                  {"--frames", "1600", "--dump", "900:" + path("open.json")}),
              0);
    const auto open = read(path("open.json"));
    EXPECT_TRUE(has(open, R"("hold":{"class":"HoldBlue")")) << open;
    EXPECT_TRUE(has(open, R"("burst":1,"burstsLeft":19,)")) << "the sarcophagus is gone: " << open;
    EXPECT_FALSE(has(liveObjects(open), R"("Sarcophagus")")) << open;
    EXPECT_FALSE(has(liveObjects(open), R"("SarcophagusWall")")) << open;
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("camera":{"x":0,"y":100})")) << end;
    EXPECT_TRUE(has(end, R"("HudVfxExageratedTitleSubtitle","Chapter 1","Ruins of a Promise"])")) << end;
    EXPECT_TRUE(has(end, R"("hud":{"visible":true)")) << end;
    EXPECT_TRUE(has(end, R"("music":{"name":"bgm_level1","playing":true})")) << end;
    EXPECT_TRUE(has(end, R"("AdornTemplePillar":16)")) << end;
    EXPECT_TRUE(has(end, R"("Dude":26)")) << end;
}

// The prologue pans down to the ceremony over 6 s with its music; releasing the skip figure saves, unlocks
// the Ruins and starts them.
TEST_F(RuinsRun, TheProloguePansToTheCeremonyAndTheSkipFigureStartsTheRuins) {
    ASSERT_EQ(run("0", "7 down 15 232\n7.5 up\n",
                  {"--frames", "520", "--dump", "1:" + path("first.json"), "--dump",
                   "192:" + path("half.json"), "--dump", "400:" + path("panned.json")}),
              0);
    const auto first = read(path("first.json"));
    EXPECT_TRUE(has(first, R"("entry":{"id":0,"name":"Prologue","levelClass":"Prologue")")) << first;
    EXPECT_TRUE(has(first, R"("minions":1,)")) << "the devotee holds the one burst: " << first;
    EXPECT_TRUE(has(first, R"("music":{"name":"bgm_prologue_attack","playing":true})")) << first;
    for (const char* cls : {R"("GoodDude":1)", R"("WishButton":1)", R"("SkipDude":1)",
                            R"("AdornSarcophagus":1)", R"("AdornTemplePillar":16)"})
        EXPECT_TRUE(has(first, cls)) << cls << " in " << first;
    EXPECT_TRUE(has(first, R"("hud":{"visible":false)")) << first;
    const auto half = read(path("half.json"));
    EXPECT_FALSE(has(half, R"("camera":{"x":0,"y":340})")) << "still panning at 3 s: " << half;
    EXPECT_FALSE(has(half, R"("camera":{"x":0,"y":0})")) << half;
    const auto panned = read(path("panned.json"));
    EXPECT_TRUE(has(panned, R"("camera":{"x":0,"y":340})")) << panned;
    EXPECT_TRUE(has(panned, R"("music":{"name":"bgm_prologue","playing":true})")) << panned;
    EXPECT_FALSE(has(panned, R"("end":{"kind":"results")")) << "no results screen";
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("entry":{"id":1,"name":"Ruins","levelClass":"Level1")")) << end;
    EXPECT_TRUE(has(end, R"("1":"0000000001")")) << "the Ruins unlocked: " << end;
    EXPECT_TRUE(has(end, R"("hold":null)")) << "no weapons carried over: " << end;
}

// The main road: "Play" after the intro, the prologue's icon in the chapter picker, the skip figure once the
// camera has panned to it, and the Ruins start at their sarcophagus.
TEST_F(RuinsRun, FromTheMainMenuThroughThePrologueAndItsSkipFigureIntoTheRuins) {
    script("10.0 down 80 108\n10.02 up\n10.6 down 30 60\n10.62 up\n18.0 down 15 232\n18.5 up\n");
    ASSERT_EQ(
        app::run({"--headless", "--frames", "1250", "--input", path("in.txt"), "--save-dir", path("save"),
                  "--dump", "1100:" + path("prologue.json"), "--state", path("end.json")}),
        0);
    const auto prologue = read(path("prologue.json"));
    EXPECT_TRUE(has(prologue, R"("entry":{"id":0,"name":"Prologue")")) << prologue;
    EXPECT_TRUE(has(prologue, R"("camera":{"x":0,"y":340})")) << prologue;
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("entry":{"id":1,"name":"Ruins","levelClass":"Level1")")) << end;
    EXPECT_TRUE(has(end, R"("1":"0000000001")")) << "the Ruins unlocked: " << end;
    EXPECT_TRUE(has(end, R"("Sarcophagus":1)")) << end;
    EXPECT_TRUE(has(end, R"("music":{"name":"bgm_level1_intro","playing":true})")) << end;
}

}  // namespace
