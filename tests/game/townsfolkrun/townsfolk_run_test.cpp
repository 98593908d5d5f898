// The townsfolk in the headless runner: spawned, touched and shot, read back from the dumps.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

// Each test writes a timed input script, runs the whole game headless on the "Empty" level and
// judges it only by the JSON it dumped. `run` supplies the shared arguments, while `live` and
// `playsOf` cut the dump down to the part a check needs. Exact frame numbers in the checks rest on
// the runner's 64 frames a second.
class TownsfolkRun : public testsupport::RunFixture {
  protected:
    TownsfolkRun() : RunFixture("townsfolk") {}
    // `extra` goes after the fixed arguments, so a test adds just its frame count, seed, held
    // weapon and extra dumps. The final state lands in end.json, which is worth reading only once
    // this has returned 0.
    int run(const std::string& text, std::vector<std::string> extra) {
        script(text);
        std::vector<std::string> args = {"--headless", "--level-class", "Empty",
                                         "--input",    path("in.txt"),  "--save-dir",
                                         path("save"), "--state",       path("end.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        return app::run(args);
    }
    /// The live objects by class, as the dump lists them.
    static std::string live(const std::string& dump) {
        // The slice ends at the first closing brace, which works because the counts form one flat
        // object. Without the key, `from` is npos and `substr` throws, so the test fails instead
        // of searching the wrong text.
        const auto from = dump.find("\"live\":");
        return dump.substr(from, dump.find('}', from) - from + 1);
    }
    /// The frames at which a sound was played.
    static std::vector<int> playsOf(const std::string& dump, const std::string& name) {
        std::vector<int> frames;
        // `name` goes into the pattern unescaped, so a caller may pass a regular expression. The
        // comma after the name is needed: an entry such as [98,"sfx_button_charging"] in the stops
        // list has none and does not match.
        const std::regex play("\\[(\\d+),\"" + name + "\",");
        // The cut text needs a variable of its own, because the iterator below keeps pointing into
        // it.
        const auto plays = dump.substr(dump.find("\"plays\":"));
        for (std::sregex_iterator it(plays.begin(), plays.end(), play), end; it != end; ++it)
            frames.push_back(std::stoi((*it)[1]));
        return frames;
    }
};

TEST_F(TownsfolkRun, ATreeInATurretsLineOfFireTakesFiveShotsThenLetsTheRestPass) {
    // The turret aims at (80, 220) while the avatar never came; the tree stands in between.
    ASSERT_EQ(run("0.1 spawn Turret 80 40\n0.1 spawn AdornTree 80 130\n", {"--frames", "640", "--seed", "5"}),
              0);
    const auto end = read(path("end.json"));
    const auto hits = playsOf(end, "sfx_tree_hit");
    const auto falls = playsOf(end, "sfx_tree_destroy");
    ASSERT_EQ(hits.size(), 5u) << end;
    ASSERT_EQ(falls.size(), 1u);
    EXPECT_EQ(falls[0], hits.back()) << "it falls at its fifth hit";
    EXPECT_TRUE(has(live(end), R"("AdornTree":1,)")) << "the wreck stays: " << end;
    EXPECT_TRUE(has(live(end), R"("Turret":1,)"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(end, m, std::regex(R"re("smallPlasmaShotFactory":\{"draws":(\d+))re")));
    // Five draws are used up by the hits on the tree. At least eight in all therefore means three
    // or more shots that the tree did not stop.
    EXPECT_GT(std::stoi(m[1]), 7) << "later bursts pass over the wreck";
}

TEST_F(TownsfolkRun, AShotDownTurretLeavesAWreckedTrapAndItsPoints) {
    // The turret's first closed wait is random, and a later hit on the avatar drops the buffer: look for the
    // frame after its death in a row of dumps.
    std::vector<std::string> args = {"--hold", "HoldBlue", "--frames", "300", "--seed", "5"};
    // This asks for 25 dumps, at frames 60, 70 and so on to 300, each named after its frame so
    // that the reading loop below finds it again.
    for (int frame = 60; frame <= 300; frame += 10) {
        args.push_back("--dump");
        args.push_back(std::to_string(frame) + ":" + path("d" + std::to_string(frame) + ".json"));
    }
    ASSERT_EQ(run("0.1 spawn Turret 80 100\n0.5 down 80 200\n", args), 0);
    bool shotDown = false;
    for (int frame = 60; frame <= 300 && !shotDown; frame += 10) {
        const auto d = read(path("d" + std::to_string(frame) + ".json"));
        // Dumps with the turret still alive are passed over. The first one without it is at most
        // ten frames after its death, and it alone is checked.
        if (has(live(d), R"("Turret")")) continue;
        shotDown = true;
        EXPECT_TRUE(has(d, R"("buffer":200,)")) << d;
        EXPECT_TRUE(has(live(d), R"("AdornClosedTrap":1,)")) << d;
    }
    // Without this the test would pass with nothing checked if the turret never fell.
    EXPECT_TRUE(shotDown) << "the turret stands after 300 frames of bolts";
}

TEST_F(TownsfolkRun, AnItemButtonChargesWithItsLoopAndTheFingerOnItFiresTheNewWeaponAtOnce) {
    // The press at 0.5 s is frame 32. The charging sound starts at 34 and stops 64 frames later at
    // 98, so the dump at 60 shows the charge under way and the one at 100 shows it just finished.
    ASSERT_EQ(run("0.1 spawn AltarItemButton 80 150\n0.5 down 80 150\n",
                  {"--hold", "HoldBlue", "--frames", "200", "--seed", "3", "--dump", "60:" + path("a.json"),
                   "--dump", "100:" + path("b.json")}),
              0);
    const auto a = read(path("a.json"));
    EXPECT_TRUE(has(a, R"("holdEnabled":false,)")) << "off while it rests on the pad: " << a;
    EXPECT_TRUE(has(a, R"([34,"sfx_button_charging",1,0,-1])")) << "a loop from the press";
    EXPECT_TRUE(has(live(a), R"("AltarItemButton":1,)"));
    EXPECT_TRUE(has(live(a), R"("VFXButtonCharging":1,)"));
    EXPECT_TRUE(has(live(a), R"("VFXPointingSign":1)"));
    const auto b = read(path("b.json"));
    // Pressed after frame 32, charged in the frame its second is strictly over.
    EXPECT_TRUE(has(b, R"("stops":[[98,"sfx_button_charging"])")) << b;
    EXPECT_TRUE(has(b, R"([98,"sfx_receive_item",)")) << b;
    EXPECT_TRUE(has(b, R"("holdEnabled":true,"hold":{"class":"HoldBlue","weaponLevel":2,)")) << b;
    EXPECT_FALSE(has(live(b), R"("AltarItemButton")")) << "gone";
    // Two draws by frame 100 leave at most two frames between the end of the charge and the shots.
    EXPECT_TRUE(has(b, R"("blueShotFactory":{"draws":2,)")) << "firing again at once: " << b;
}

TEST_F(TownsfolkRun, ThePillarCrumblesAtTheFingersTouch) {
    ASSERT_EQ(run("0.1 spawn AdornTemplePillar 80 150\n0.5 down 80 150\n", {"--frames", "60"}), 0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("vfxExplosionFactory":{"draws":1,)")) << end;
    EXPECT_TRUE(has(live(end), R"("AdornTemplePillar":1,)")) << "the wreck stays";
}

TEST_F(TownsfolkRun, LiftingTheFingerOffTheSkipFigureWinsAndGoesOn) {
    // The finger lifts at 1.0 s, frame 64, which leaves 136 frames for the win and the change to
    // the next entry.
    ASSERT_EQ(run("0.1 spawn SkipDude 80 150\n0.5 down 80 150\n1.0 up\n", {"--frames", "200"}), 0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("entry":{"id":2,)")) << "the next chapter: " << end;
    EXPECT_TRUE(has(end, R"("2":"0000000001")")) << "and it is unlocked";
}

TEST_F(TownsfolkRun, TheDevoteesLinesReachTheEventsWithTheirVoices) {
    ASSERT_EQ(run("0.1 spawn GoodDude 80 170\n", {"--frames", "600"}), 0);
    const auto end = read(path("end.json"));
    std::smatch m;
    // The text group needs at least one character, so an event with an empty line cannot satisfy
    // the search.
    ASSERT_TRUE(std::regex_search(end, m, std::regex(R"re(\[(\d+),"HudVfxChatBox","([^"]+)",""\])re")))
        << end;
    EXPECT_GT(std::stoi(m[1]), 2 * 64) << "after 2 s in view";
    EXPECT_FALSE(has(end, R"("HudVfxChatBox","","")")) << "the bubble itself is not listed";
    // The \d makes one count out of all voices whose names end in 00 to 09, whichever of them were
    // picked.
    EXPECT_GT(playsOf(end, "sfx_voice_std-0\\d").size(), 5u);
}

}  // namespace
