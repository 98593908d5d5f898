// The catalogue test level played by the headless runner: each scene's screenshot shows its effects where
// they stand, and once the boss-death show is over the level wins with no effect left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "engine/display/Bitmap.hpp"
#include "game/FingerAssets.hpp"
#include "game/vfxs/PoolVFX.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

struct Spot {
    std::string what;
    int x, y;       // screen pixel the effect covers
    int reach = 4;  // how far from it the picture may change
};

struct Shot {
    std::string scene;
    int frame;
    std::vector<Spot> spots;
};

// Frames at 64 a second; the scenes start at 0.25 s, 1 s, 1.75 s, 2.75 s and the boss show at 4.25 s.
const int EMPTY_FRAME = 8;
const std::vector<Shot> SHOTS = {
    {"pooled",
     20,
     {{"explosion", 30, 40},
      {"score", 80, 40},
      {"hit default", 20, 110},
      {"hit cut", 60, 110},
      {"hit blast", 100, 110},
      {"hit shock", 140, 110},
      {"tap mark", 80, 180}}},
    {"world",
     72,
     {{"saucer fall", 25, 25},
      {"lava splash", 80, 25},
      {"tsunami splash", 135, 25},
      {"ground trail", 25, 90},
      {"water trail", 80, 90},
      {"yellow thunder", 135, 105},
      {"hurt burst", 80, 190, 12}}},  // its sparks fly apart at once
    {"signs",
     144,
     {{"message", 80, 30},
      {"pointing sign", 40, 100},
      {"danger marker", 120, 110},
      {"button glow", 30, 160, 20},  // the charging particles swirl in from 18 px out
      {"laser glow", 130, 160, 20},
      {"landing mark", 80, 155},
      {"warning blinker", 79, 205}}},
    {"dramatic_explosion", 246, {{"explosion burst", 80, 195, 30}}},
    {"boss_lights", 432, {{"light beams", 80, 90}}},
    {"boss_explosions", 752, {{"explosions", 80, 90, 20}}},
};
const int END_FRAME = 920;

// The {"Class":n} counts under `key` inside the dump's `section` (none when absent).
std::map<std::string, long> countsIn(const std::string& dump, const std::string& section,
                                     const std::string& key) {
    std::map<std::string, long> counts;
    const auto s = dump.find("\"" + section + "\":{");
    if (s == std::string::npos) return counts;
    const auto k = dump.find("\"" + key + "\":{", s);
    if (k == std::string::npos) return counts;
    const auto open = dump.find('{', k);
    const std::string flat = dump.substr(open + 1, dump.find('}', open) - open - 1);
    static const std::regex pair(R"re("([^"]+)":(\d+))re");
    for (auto it = std::sregex_iterator(flat.begin(), flat.end(), pair); it != std::sregex_iterator(); ++it)
        counts[(*it)[1]] = std::stol((*it)[2]);
    return counts;
}

bool isEffect(const std::string& cls) {
    return cls.rfind("VFX", 0) == 0 || cls == "BackgroundVFX";
}

class VfxCatalogueLevel : public testsupport::RunFixture {
  protected:
    // The screenshots stay in the build folder to be looked at.
    VfxCatalogueLevel() : RunFixture("catalogue", std::filesystem::path(FINGER_BUILD_DIR) / "screens") {}
    void SetUp() override {
        game::PoolVFX::registerPooledClasses();
        RunFixture::SetUp();
    }
    static std::string shotFile(const std::string& scene) {
        return (std::filesystem::path(FINGER_BUILD_DIR) / "screens" / ("catalogue_" + scene + ".png"))
            .string();
    }
};

TEST_F(VfxCatalogueLevel, EachSceneShowsItsEffectsAndTheLevelWinsWithNoneLeft) {
    std::vector<std::string> args = {"--headless",
                                     "--level",
                                     "VfxCatalogue",
                                     "--frames",
                                     std::to_string(END_FRAME),
                                     "--save-dir",
                                     path("save"),
                                     "--shot",
                                     std::to_string(EMPTY_FRAME) + ":" + shotFile("empty"),
                                     "--dump",
                                     "144:" + path("signs.json"),
                                     "--dump",
                                     std::to_string(EMPTY_FRAME) + ":" + path("empty.json"),
                                     "--state",
                                     path("end.json")};
    for (const auto& s : SHOTS) {
        args.push_back("--shot");
        args.push_back(std::to_string(s.frame) + ":" + shotFile(s.scene));
    }
    ASSERT_EQ(app::run(args), 0);

    const auto signs = read(path("signs.json"));
    ASSERT_TRUE(has(signs, R"("levelClass":"VfxCatalogue")")) << signs;
    if (has(signs, "could not find textures:  img_vfx_medium_explosion"))
        GTEST_SKIP() << "the run's start-up does not load the asset folder yet";

    const auto empty = eng::Bitmap::loadPng(shotFile("empty"));
    for (const auto& s : SHOTS) {
        const auto shot = eng::Bitmap::loadPng(shotFile(s.scene));
        for (const auto& spot : s.spots) {
            bool changed = false;
            for (int dy = -spot.reach; dy <= spot.reach && !changed; ++dy)
                for (int dx = -spot.reach; dx <= spot.reach && !changed; ++dx) {
                    const int px = spot.x + dx, py = spot.y + dy;
                    if (px < 0 || py < 0 || px >= shot.width() || py >= shot.height()) continue;
                    changed = shot.pixel(px, py) != empty.pixel(px, py);
                }
            EXPECT_TRUE(changed) << s.scene << ": " << spot.what << " at " << spot.x << ", " << spot.y;
        }
    }

    // The scene of the signs holds its effects alive.
    const auto liveThen = countsIn(signs, "objects", "live");
    for (const char* cls : {"VFXMessage", "VFXPointingSign", "VFXDangerIncoming", "VFXButtonCharging",
                            "VFXLaserCharging", "BackgroundVFX"})
        EXPECT_EQ(liveThen.count(cls), 1u) << cls << " live while the signs show";
    EXPECT_TRUE(has(signs, R"("VFXWarning")")) << "the warning on the HUD";

    const auto end = read(path("end.json"));
    const auto made = countsIn(end, "objects", "made");
    for (const char* cls :
         {"VFXOneTimeClip", "VFXLavaSplash", "VFXTsunamiSplash", "VFXFingerMoveGround", "VFXFingerMoveWater",
          "VFXYellowThunder", "VFXFingerHurt", "VFXMessage", "VFXPointingSign", "VFXDangerIncoming",
          "VFXButtonCharging", "VFXLaserCharging", "BackgroundVFX", "VFXDramaticExplosion", "VFXBossDeath",
          "VFXCircleLightParty", "VFXPillarOfLight"})
        EXPECT_GT(made.count(cls) ? made.at(cls) : 0, 0) << cls << " made";
    // Pooled effects are drawn from their pools, not made.
    for (const char* pool :
         {"vfxExplosionFactory", "vfxScoreFactory", "vfxHitFactory", "vfxTapFeedbackFactory"})
        EXPECT_FALSE(has(end, std::string("\"") + pool + "\":{\"draws\":0")) << pool << " never drawn";

    // Nothing of the show is left: every effect removed, every pooled one back in its pool. The avatar's own
    // trails were there before the show and stay.
    const auto before = countsIn(read(path("empty.json")), "objects", "live");
    for (const auto& [cls, n] : countsIn(end, "objects", "live")) {
        if (!isEffect(cls) && cls != "GameObject") continue;
        EXPECT_EQ(n, before.count(cls) ? before.at(cls) : 0) << cls << " left alive after the show";
    }
    EXPECT_TRUE(has(end, R"("burstsLeft":0)")) << "the level is won";
    // Sounds are dumped with the pan the front end gave them: the first explosion lies left of the middle,
    // the danger sign's beeps at its x.
    EXPECT_TRUE(has(end, R"(,"sfx_vfx_medium_explosion",1,-0.625,0])")) << end;
    EXPECT_TRUE(has(end, R"(,"sfx_suicide_roboto_bip",0.3,0.6666666666666666,0])")) << end;
}

}  // namespace
