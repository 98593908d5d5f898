// The minions in the headless runner: a walking pizza robot and its gun, shots that take the gun and then
// the robot, a hole that swallows a robot and throws a grenade, the tsunami that a stone calls, the invader
// formation's award, and every class of these kinds made by the spawn verb.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "engine/display/Bitmap.hpp"
#include "game/vfxs/PoolVFX.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

// Plays short scripts through the whole application and judges the minions by the JSON dumps and
// screenshots it leaves. A test passes spawn and finger commands, timed in seconds, to play() and
// finds object counts, sounds, score and life in the dump text by plain string search. A frame
// lasts 1/64 s, so a command at 2.0 s acts around frame 128; the dump frames are chosen from that.
// Plays within one test write the same end.json, so each result is kept as the returned string.
class MinionRun : public testsupport::RunFixture {
  protected:
    // The screenshots stay in the build folder to be looked at.
    MinionRun() : RunFixture("minions", std::filesystem::path(FINGER_BUILD_DIR) / "screens") {}
    void SetUp() override {
        game::PoolVFX::registerPooledClasses();
        RunFixture::SetUp();
    }
    /// Runs the Empty level for `frames` with the script; the end dump.
    std::string play(const std::string& lines, int frames, std::vector<std::string> extra = {},
                     const std::string& name = "in.txt") {
        // The stream is a temporary: the script is flushed and closed when this statement ends,
        // before the runner opens it.
        std::ofstream(path(name)) << lines;
        std::vector<std::string> args = {
            "--headless", "--level-class", "Empty",      "--frames", std::to_string(frames), "--input",
            path(name),   "--save-dir",    path("save"), "--state",  path("end.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(app::run(args), 0);
        return read(path("end.json"));
    }
    /// The count of a class under "live" or "made" of the dump's objects (0 when absent).
    static int objects(const std::string& dump, const std::string& which, const std::string& cls) {
        const auto begin = dump.find("\"" + which + "\":{");
        if (begin == std::string::npos) return 0;
        // The first closing brace ends the section, so this works only while the counts are a flat
        // object without inner braces.
        const auto end = dump.find('}', begin);
        const auto section = dump.substr(begin, end - begin);
        const auto at = section.find("\"" + cls + "\":");
        // The 3 skips two quotes and a colon: for Tsunami the number starts 7 + 3 = 10 characters
        // after the match.
        return at == std::string::npos ? 0 : std::stoi(section.substr(at + cls.size() + 3));
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    /// Pixels that differ between two screenshots in the 7 x 7 square around (x, y).
    static int changedAround(const eng::Bitmap& a, const eng::Bitmap& b, int x, int y) {
        int n = 0;
        for (int py = y - 3; py <= y + 3; ++py)
            for (int px = x - 3; px <= x + 3; ++px) n += a.pixel(px, py) != b.pixel(px, py) ? 1 : 0;
        return n;
    }
};

// The factory's draw count stands for the shots fired. After the first at frame 92, another 86
// updates end near frame 178, so the run's end at 200 sees two; a third would come near 264.
TEST_F(MinionRun, APizzaRobotWalksSixtyPixelsDownStandsAndFiresAtTheFinger) {
    // Spawned after frame 6, its gun's wait of 4/3 s is over at its 86th update, frame 92.
    const auto end = play("0.1 spawn RobotoPizza 80 60\n0.2 down 30 220\n", 200,
                          {"--dump", "91:" + path("91.json"), "--dump", "92:" + path("92.json"), "--shot",
                           "200:" + path("pizza.png")});
    EXPECT_TRUE(has(read(path("91.json")), R"("smallPlasmaShotFactory":{"draws":0,)"));
    EXPECT_TRUE(has(read(path("92.json")), R"("smallPlasmaShotFactory":{"draws":1,)"));
    EXPECT_TRUE(has(end, R"("smallPlasmaShotFactory":{"draws":2,)")) << "the next 4/3 s later" << end;
    EXPECT_EQ(objects(end, "live", "RobotoPizza"), 1);
    EXPECT_EQ(objects(end, "live", "RobotoPizzaGun"), 1);

    // The same finger at the same frame but no robot, so that the finger itself does not count as
    // a difference between the pictures.
    play("0.2 down 30 220\n", 200, {"--shot", "200:" + path("empty.png")}, "empty.txt");
    const auto empty = eng::Bitmap::loadPng(path("empty.png"));
    const auto pizza = eng::Bitmap::loadPng(path("pizza.png"));
    EXPECT_GT(changedAround(empty, pizza, 80, 120), 20) << "it stands 60 px below where it came";
    EXPECT_EQ(changedAround(empty, pizza, 80, 60), 0);
}

// No finger is put down, so the gun has to take another target. The 600 frames, about 9.4 s, hold
// six full waits of 4/3 s, which gives it several tries at someone who walks.
TEST_F(MinionRun, WithTheFingerOutTheGunShootsATownspersonInView) {
    const auto end = play("0.1 spawn Dude 120 150\n0.1 spawn RobotoPizzaStopped 80 60\n", 600,
                          {"--dump", "100:" + path("first.json")});
    EXPECT_TRUE(has(read(path("first.json")), R"("smallPlasmaShotFactory":{"draws":1,)"));
    EXPECT_TRUE(has(end, R"(,"sfx_dude_die-)")) << "one of the shots reached the walking townsperson" << end;
    EXPECT_TRUE(has(end, R"("score":{"level":0,"buffer":0,)")) << end;
}

// The walk of 60 px at 35 px/s ends about 1.8 s into the run, so the robot stands at y 120 when
// the first bolt comes up column 80. Frame 180 is 2.8 s, after that hit and before the second bolt
// starts at 3.0 s.
TEST_F(MinionRun, TheFirstShotTakesTheGunForNothingTheSecondTheRobotForAHundred) {
    const auto end = play(
        "0.1 spawn RobotoPizza 80 60\n2.0 spawn ProjectileBlueLightBolt 80 200\n"
        "3.0 spawn ProjectileBlueLightBolt 80 200\n",
        260, {"--dump", "180:" + path("gunless.json")});
    const auto gunless = read(path("gunless.json"));
    EXPECT_EQ(objects(gunless, "live", "RobotoPizza"), 1) << gunless;
    EXPECT_EQ(objects(gunless, "live", "RobotoPizzaGun"), 0) << gunless;
    EXPECT_TRUE(has(gunless, R"("score":{"level":0,"buffer":0,)")) << gunless;
    EXPECT_EQ(objects(end, "live", "RobotoPizza"), 0) << end;
    // The points may still wait in the buffer or have moved on to the level score, so either place
    // is accepted.
    EXPECT_TRUE(has(end, R"("buffer":100,)") || has(end, R"("score":{"level":100,)")) << end;
}

// In the second run the bolt of 0.2 s takes the gun before the finger comes down at 0.8 s; the
// touch then costs the robot, not a life.
TEST_F(MinionRun, AnArmedRobotHurtsTheTouchADisarmedOneDiesOfIt) {
    const auto armed = play("0.1 spawn RobotoPizzaStopped 80 120\n0.5 down 80 120\n", 100);
    EXPECT_TRUE(has(armed, R"("life":2,)")) << armed;
    EXPECT_EQ(objects(armed, "live", "RobotoPizzaStopped"), 1);

    const auto disarmed = play(
        "0.1 spawn RobotoPizzaStopped 80 120\n0.2 spawn ProjectileBlueLightBolt 80 200\n0.8 down 80 120\n",
        100, {}, "disarmed.txt");
    EXPECT_TRUE(has(disarmed, R"("life":3,)")) << disarmed;
    EXPECT_EQ(objects(disarmed, "live", "RobotoPizzaStopped"), 0) << disarmed;
    EXPECT_TRUE(has(disarmed, R"("buffer":100,)") || has(disarmed, R"("score":{"level":100,)")) << disarmed;
}

// The hole lies 50 px down the robot's path of 60, reached after about 1.4 s, near frame 98. Frame
// 120 therefore shows the robot hidden but still live, with the grenade yet to come.
TEST_F(MinionRun, AHoleSwallowsAWalkingRobotAndThrowsAGrenadeAtTheFinger) {
    const auto end = play("0.1 spawn HideoutHole 80 110\n0.1 spawn RobotoPizza 80 60\n0.2 down 100 200\n",
                          400, {"--dump", "120:" + path("hidden.json")});
    const auto hidden = read(path("hidden.json"));
    EXPECT_EQ(count(hidden, R"("sfx_hole_fall",1,0,0])"), 1) << "panned by x 80: the middle" << hidden;
    EXPECT_EQ(objects(hidden, "made", "VFXOneTimeClip"), 1);
    EXPECT_EQ(objects(hidden, "live", "RobotoPizzaGun"), 0) << "gone with the hiding";
    EXPECT_EQ(objects(hidden, "live", "RobotoPizza"), 1);
    EXPECT_EQ(objects(hidden, "made", "ProjectileGrenade"), 0);
    EXPECT_TRUE(has(hidden, R"("score":{"level":0,"buffer":0,)")) << hidden;
    EXPECT_EQ(objects(end, "made", "ProjectileGrenade"), 1) << end;
    EXPECT_TRUE(has(end, R"("life":2,)")) << "the grenade lands by the finger" << end;
}

// The bolts start at 0.5, 0.8, 1.1, 1.4 and 1.7 s. At frame 120 the fifth, started near frame 109,
// is still flying, so only four hits are in; by frame 150 it has struck. The stone has column 80
// to itself, so the robots at 40 and 120 catch none of them.
TEST_F(MinionRun, FiveHitsOnAStoneCallTheWaveWhichHoldsTheTimelineAndSoaksTheGround) {
    std::string lines =
        "0.1 spawn TsunamiStone 80 60\n0.1 spawn RobotoPizzaStopped 40 150\n0.1 spawn HideoutHole 120 150\n"
        "0.1 spawn RobotoPizzaStopped 120 150\n";
    for (int i = 0; i < 5; ++i)
        lines += std::to_string(0.5 + 0.3 * i) + " spawn ProjectileBlueLightBolt 80 200\n";
    const auto end = play(lines, 400,
                          {"--dump", "120:" + path("four.json"), "--dump", "150:" + path("wave.json"),
                           "--shot", "170:" + path("wave.png")});
    const auto four = read(path("four.json"));
    EXPECT_TRUE(has(four, R"("frozen":false)")) << four;
    EXPECT_EQ(objects(four, "made", "Tsunami"), 0);
    const auto wave = read(path("wave.json"));
    EXPECT_TRUE(has(wave, R"("frozen":true)")) << wave;
    EXPECT_EQ(objects(wave, "live", "Tsunami"), 1);
    EXPECT_EQ(count(wave, R"("sfx_tsunami_wave")"), 1);
    EXPECT_TRUE(has(end, R"("frozen":false)")) << "the wave is gone" << end;
    EXPECT_EQ(objects(end, "live", "Tsunami"), 0);
    // Two robots, the free gun, the hole: the one hidden comes out with the flood and splashes too.
    EXPECT_EQ(objects(end, "made", "VFXTsunamiSplash"), 4) << end;
    EXPECT_EQ(count(end, R"("sfx_hole_fall")"), 2) << "dry, the hole takes the robot back" << end;
}

TEST_F(MinionRun, TheWholeFormationShotDownPaysALittleHomage) {
    // The formation stands for its first 0.75 s: six columns of shots take its 24 robots of life 5.
    std::string lines = "0.05 spawn SpaceTrespassers 20 0\n";
    // Four robots of life 5 in a column need 20 hits, so 22 bolts leave two to spare. The last row
    // starts at 0.1 + 21 x 0.03 = 0.73 s, while the formation, spawned at 0.05 s, still stands.
    for (int k = 0; k < 22; ++k)
        for (int c = 0; c < 6; ++c)
            lines += std::to_string(0.1 + 0.03 * k) + " spawn ProjectileBlueLightBolt " +
                     std::to_string(20 + 20 * c) + " 90\n";
    const auto end = play(lines, 200);
    EXPECT_EQ(objects(end, "made", "SpaceRoboto"), 24);
    EXPECT_EQ(objects(end, "live", "SpaceTrespassers"), 0) << "ended at its next step" << end;
    EXPECT_TRUE(has(end, R"(,"A LITTLE HOMAGE",)")) << end;
    EXPECT_TRUE(has(end, R"(,"+1000",)")) << end;
    // 6 x (30 + 30 + 20 + 10) for the robots and the award, with whatever combo the buffer made of them.
    EXPECT_FALSE(has(end, R"("score":{"level":0,)")) << end;
}

TEST_F(MinionRun, SpawnMakesEveryClassWithItsDefaults) {
    const std::vector<std::string> classes = {"Gun",
                                              "RobotoPizzaGun",
                                              "RobotoPizzaExplodableGun",
                                              "BasePizza",
                                              "RobotoPizza",
                                              "RobotoPizzaStopped",
                                              "RobotoPizzaGunless",
                                              "RobotoPizzaRunner",
                                              "RobotoPizzaPointless",
                                              "RobotoPizzaPointlessGun",
                                              "HideoutHole",
                                              "SpaceTrespassers",
                                              "SpaceRoboto",
                                              "TsunamiStone",
                                              "Tsunami"};
    std::string lines;
    // The times run from 0.10 to 0.24 s, well inside the 60 frames; the suffix must keep two
    // digits, which holds for up to 90 classes. The remainder is taken before 10 is added, so x
    // goes from 10 to 140 and the fifteenth class is back at 10.
    for (std::size_t i = 0; i < classes.size(); ++i)
        lines += "0." + std::to_string(10 + i) + " spawn " + classes[i] + " " +
                 std::to_string(10 + 10 * i % 140) + " 40\n";
    const auto end = play(lines, 60);
    // At least one, not exactly one, because a class may also be made by another, as a RobotoPizza
    // brings its gun.
    for (const auto& cls : classes) EXPECT_GE(objects(end, "made", cls), 1) << cls << end;
    EXPECT_FALSE(has(end, "Error")) << end;
}

}  // namespace
