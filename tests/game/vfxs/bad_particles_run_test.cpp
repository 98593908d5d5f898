// The effect test level played with corrupted copies of the generated particle configurations: values that
// would keep a frame busy for good give a warning each and the level still plays to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "app/Runner.hpp"
#include "game/FingerAssets.hpp"
#include "game/vfxs/PoolVFX.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

namespace fs = std::filesystem;

struct Corruption {
    const char* name;
    const char* insert;  // in place of the rate and the life span
    const char* field;   // the element the warning names
};

// Each would keep the emission loop going for good (or for hours): births that all die at once while
// more are due. Without a rate the rate follows from the life span: a tiny one makes billions a second.
const Corruption kCorruptions[] = {
    {"HugeRateNoLife", "<emissionRate value=\"1e300\"/><particleLifeSpan value=\"0\"/>", "emissionRate"},
    {"TinyLife", "<particleLifeSpan value=\"1e-8\"/>", "particleLifeSpan"},
    {"TinyLifeHugeRate", "<particleLifeSpan value=\"1e-8\"/><emissionRate value=\"1e300\"/>",
     "particleLifeSpan"},
};

class BadParticlesRun : public testsupport::RunFixture, public ::testing::WithParamInterface<Corruption> {
  protected:
    BadParticlesRun() : RunFixture("bad-particles") {}
    void SetUp() override {
        game::PoolVFX::registerPooledClasses();
        RunFixture::SetUp();
    }

    // An asset root whose folders are the generated ones, but for copies of the particle configurations.
    fs::path corruptedAssets(const Corruption& c) const {
        const fs::path generated = fs::path(FINGER_BUILD_DIR) / "assets";
        const fs::path root = dir / "pack";
        fs::create_directories(root / "assets");
        for (const auto& e : fs::directory_iterator(generated)) {
            if (e.path().filename() == "particleSystems") continue;
            fs::create_directory_symlink(e.path(), root / "assets" / e.path().filename());
        }
        fs::copy(generated / "particleSystems", root / "assets/particleSystems");
        for (const auto& e : fs::directory_iterator(root / "assets/particleSystems")) {
            std::string xml;
            {
                std::ifstream in(e.path(), std::ios::binary);
                xml.assign(std::istreambuf_iterator<char>(in), {});
            }
            xml = std::regex_replace(xml, std::regex("<emissionRate [^>]*/>|<particleLifeSpan[^>]*/>"), "");
            const std::string root = "<particleEmitterConfig>";
            xml.insert(xml.find(root) + root.size(), c.insert);
            std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << xml;
        }
        return root;
    }
};

TEST_P(BadParticlesRun, EachBadConfigurationWarnsAndTheLevelPlaysToItsEnd) {
    const Corruption& c = GetParam();
    const auto pack = corruptedAssets(c);
    ASSERT_EQ(app::run({"--headless", "--level", "VfxCatalogue", "--frames", "920", "--assets", pack.string(),
                        "--save-dir", path("save"), "--state", path("end.json")}),
              0);
    const auto end = read(path("end.json"));
    for (const char* config : {"ps_finger_hurt", "ps_finger_move", "ps_charging"}) {
        const std::string warning =
            std::string("WARNING: particle configuration '") + config + "' is malformed: <" + c.field + ">";
        EXPECT_TRUE(has(end, warning)) << warning;
    }
    EXPECT_TRUE(has(end, R"("burstsLeft":0)")) << "the level is won";
    EXPECT_TRUE(has(end, R"("made":{)")) << end.substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadParticlesRun, ::testing::ValuesIn(kCorruptions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
