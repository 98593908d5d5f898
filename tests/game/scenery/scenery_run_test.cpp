#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "engine/display/Bitmap.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

// The headless runner on the plain field: what the scenery puts on the screen and into the dump.
class SceneryRun : public testsupport::RunFixture {
  protected:
    SceneryRun() : RunFixture("scenery") {}
    int runField(const std::vector<std::string>& extra) {
        std::vector<std::string> args{"--headless", "--level",    "1",         "--level-class",
                                      "Empty",      "--save-dir", path("save")};
        args.insert(args.end(), extra.begin(), extra.end());
        return app::run(args);
    }
    static std::string lives(const std::string& dump) {
        const auto at = dump.find("\"life\":");
        return at == std::string::npos ? "?" : dump.substr(at + 7, 1);
    }
};

TEST_F(SceneryRun, ThePlaceholderThemeCoversTheWholeViewFrameAfterFrame) {
    ASSERT_EQ(runField({"--frames", "200", "--shot", "100:" + path("a.png"), "--shot", "199:" + path("b.png"),
                        "--state", path("end.json")}),
              0);
    // An uncovered part of the view is a band of black across it (the HUD draws only small black marks).
    for (const char* shot : {"a.png", "b.png"}) {
        const auto picture = eng::Bitmap::loadPng(path(shot));
        int blackRows = 0;
        for (int y = 0; y < picture.height(); ++y) {
            int black = 0;
            for (int x = 0; x < picture.width(); ++x) black += (picture.pixel(x, y) >> 8) == 0 ? 1 : 0;
            if (black > picture.width() / 2) ++blackRows;
        }
        EXPECT_EQ(blackRows, 0) << shot;
    }
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"([0,"MAKING BACKGROUND 0 0"],[0,"MAKING BACKGROUND 0 239"])")) << end;
    EXPECT_TRUE(has(end, R"("Background":1,)")) << end;
    EXPECT_TRUE(has(end, R"("foregroundFactory":{"draws":4,"free":0})")) << end;
    EXPECT_TRUE(has(end, R"("camera":{"x":0,"y":0})")) << end;
}

/// Where the finger goes over two tiles side by side, and the lives it must have after each step.
struct GroundCase {
    std::string name;
    bool unsafe;
    std::vector<std::string> lives;  // after: on both, on one, off both, down and up on a tile, down off them
};

class SceneryGround : public SceneryRun, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(SceneryGround, LeavingTheLastTileOrTouchingDownOffThemCostsALifeWhereTheGroundIsUnsafe) {
    const auto& c = GetParam();
    // Tiles at x 35 and 65 (x 20 to 50 and 50 to 80), y 120.
    script(
        "0.2 ground 50 120 2 1 0.5 0\n"
        "0.5 down 50 115\n"   // on both
        "0.8 move 70 115\n"   // on the right one only
        "1.1 move 110 115\n"  // off both
        "1.4 up\n"
        "3.0 down 65 118\n"
        "3.3 up\n"              // lifted from a tile: out of the world, nothing lost
        "4.0 down 120 200\n");  // off the tiles, past the invincibility
    std::vector<std::string> args{"--frames", "280", "--input", path("in.txt")};
    if (c.unsafe) args.insert(args.end(), {"--ground", "unsafe"});
    for (const char* at : {"45", "64", "83", "240"})
        args.insert(args.end(), {"--dump", std::string(at) + ":" + path(std::string(at) + ".json")});
    args.insert(args.end(), {"--state", path("end.json")});
    ASSERT_EQ(runField(args), 0);
    std::vector<std::string> got;
    for (const char* at : {"45.json", "64.json", "83.json", "240.json", "end.json"})
        got.push_back(lives(read(path(at))));
    EXPECT_EQ(got, c.lives);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("safeGroundFactory":{"draws":2,"free":0})")) << end;
    EXPECT_TRUE(has(end, R"("GroundSet":1,)")) << end;
    EXPECT_TRUE(has(end, R"("SafeGroundCountour":2,)")) << end;
    EXPECT_TRUE(has(end, R"("SmallGround":2,)")) << end;
}

INSTANTIATE_TEST_SUITE_P(Grounds, SceneryGround,
                         ::testing::Values(GroundCase{"Safe", false, {"3", "3", "3", "3", "3"}},
                                           GroundCase{"Unsafe", true, {"3", "3", "2", "2", "1"}}),
                         [](const auto& info) { return info.param.name; });

/// A tile with one hole of a one-mole set, touched while its mole is out.
struct MoleRunCase {
    std::string name;
    int type;
    std::string lives;
    std::string score;  // the score dump's start
};

class SceneryMoles : public SceneryRun, public ::testing::WithParamInterface<MoleRunCase> {};

TEST_P(SceneryMoles, ATouchedRedMoleCostsALifeAndAGreenOnePays) {
    const auto& c = GetParam();
    script("0.2 ground 80 120 1 1 0 0 1 " + std::to_string(c.type) + "\n1.5 down 80 117\n1.6 up\n");
    ASSERT_EQ(runField({"--frames", "110", "--input", path("in.txt"), "--state", path("end.json")}), 0);
    const auto end = read(path("end.json"));
    EXPECT_EQ(lives(end), c.lives) << end;
    EXPECT_TRUE(has(end, c.score)) << end;
    EXPECT_TRUE(has(end, R"("MoleHole":1,"MoleHoleSet":1,)")) << end;
}

INSTANTIATE_TEST_SUITE_P(Moles, SceneryMoles,
                         ::testing::Values(MoleRunCase{"Red", 1, "2", R"("score":{"level":0,"buffer":0,)"},
                                           MoleRunCase{"Green", 2, "3",
                                                       R"("score":{"level":0,"buffer":200,)"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
