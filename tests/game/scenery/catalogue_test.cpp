// Plays the scenery catalogue through the headless runner and writes a screenshot of each theme to
// <build>/screens/scenery_<theme>.png; each picture must show its theme's colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "engine/display/Bitmap.hpp"
#include "game/levels/SceneryCatalogue.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

using game::SceneryCatalogue;

struct Rgb {
    int r, g, b;
};
Rgb rgb(std::uint32_t rgba) {
    return {int(rgba >> 24), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF)};
}
/// The share of the picture's pixels that pass the test.
double share(const eng::Bitmap& b, const std::function<bool(Rgb)>& test) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += test(rgb(b.pixel(x, y))) ? 1 : 0;
    return double(n) / (b.width() * b.height());
}

/// What each theme's picture must show, told by colour.
struct Look {
    std::string scene;
    std::function<bool(Rgb)> colour;
    double atLeast;
};
const std::vector<Look> kLooks = {
    {"city", [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 10; }, 0.6},         // the green placeholder
    {"prologue", [](Rgb c) { return c.r > 140 && c.g < 50; }, 0.15},               // the red carpet
    {"ruins", [](Rgb c) { return c.r > 150 && c.g > 130 && c.b < 140; }, 0.4},     // sandstone
    {"forest", [](Rgb c) { return c.g > c.r + 20 && c.g > c.b + 20; }, 0.6},       // grass and trees
    {"beach", [](Rgb c) { return c.b > c.r + 40; }, 0.15},                         // the sea
    {"factory", [](Rgb c) { return std::abs(c.r - c.b) < 25 && c.r > 50; }, 0.4},  // grey steel and asphalt
    {"volcano", [](Rgb c) { return c.r > 190 && c.g > 50 && c.b < 90; }, 0.05},    // lava
    {"lastboss", [](Rgb c) { return c.r + c.g + c.b == 0; }, 0.6},                 // black
    {"grasslands", [](Rgb c) { return c.r > 150 && c.g > 130 && c.b < 140; }, 0.4},
};

class SceneryCatalogueRun : public testsupport::RunFixture {
  protected:
    SceneryCatalogueRun() : RunFixture("scenery", std::filesystem::path(FINGER_BUILD_DIR) / "screens") {}
    static std::string shotFile(const std::string& scene) {
        return (std::filesystem::path(FINGER_BUILD_DIR) / "screens" / ("scenery_" + scene + ".png")).string();
    }
    /// A second and a half into the scene.
    static int frameOf(std::size_t scene) {
        return int((SceneryCatalogue::FIRST_AT + scene * SceneryCatalogue::SCENE + 1.5) * 64);
    }
};

TEST_F(SceneryCatalogueRun, EachThemeShowsItsOwnPlaceAndTheLevelWins) {
    const auto& scenes = SceneryCatalogue::scenes();
    ASSERT_EQ(scenes.size(), kLooks.size());
    const int end = frameOf(scenes.size()) + 64;
    std::vector<std::string> args = {"--headless", "--level",           "SceneryCatalogue",
                                     "--frames",   std::to_string(end), "--save-dir",
                                     path("save"), "--state",           path("end.json")};
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        args.push_back("--shot");
        args.push_back(std::to_string(frameOf(i)) + ":" + shotFile(scenes[i].name));
    }
    ASSERT_EQ(app::run(args), 0);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        ASSERT_EQ(scenes[i].name, kLooks[i].scene);
        const auto shot = eng::Bitmap::loadPng(shotFile(scenes[i].name));
        EXPECT_GE(share(shot, kLooks[i].colour), kLooks[i].atLeast) << scenes[i].name;
    }
    const auto dump = read(path("end.json"));
    EXPECT_TRUE(has(dump, R"("mode":1,)")) << "won after the last scene: " << dump;
    EXPECT_FALSE(has(dump, "WARNING")) << dump;
    EXPECT_FALSE(has(dump, "could not find")) << dump;
    EXPECT_TRUE(has(dump, R"("safeGroundFactory":{"draws":16,)")) << dump;
}

}  // namespace
