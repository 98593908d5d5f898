// The save store across runs of the headless game on a disk that fills up: the save survives.
#include <gtest/gtest.h>

#include <string>

#include "app/Runner.hpp"
#include "engine/device/StoreFileLayer.hpp"
#include "tests/support/RunFixture.hpp"
#include "tests/support/SmallFileSystem.hpp"

namespace {

using eng::StoreFileLayer;

class StoreRun : public testsupport::RunFixture {
  protected:
    StoreRun() : RunFixture("store") {}
    void TearDown() override {
        StoreFileLayer::inject(StoreFileLayer::Fault::None);
        RunFixture::TearDown();
    }

    std::string start(const std::string& name, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless",  "--frames", "5",       "--save-dir",
                                         save.string(), "--state",  path(name)};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(app::run(args), 0) << name;
        return read(path(name));
    }

    testsupport::SmallFileSystem disk;
    std::filesystem::path save = disk.path / "save";
};

// The disk is full when the game starts: the save is read and kept where it is, nothing is set aside, and
// the next start with room again has it all.
TEST_F(StoreRun, AFullDiskAtStartUpKeepsTheSaveAndTheNextStartHasItBack) {
    const std::string saved = R"("musicVolume":0.25,"sfxVolume":null,"levels":{"-1":"0000000000",)"
                              R"("0":"0000000001","1":"0000138801",)";
    const auto first = start("first.json", {"--preset", "musicVolume=0.25", "--preset", "1=5000:1"});
    ASSERT_TRUE(has(first, saved)) << first;

    if (disk.mounted()) {
        disk.fill();
    } else {
        StoreFileLayer::inject(StoreFileLayer::Fault::DiskFull);
    }
    const auto full = start("full.json");
    EXPECT_TRUE(has(full, "Database setup problem")) << full;
    EXPECT_TRUE(has(full, "WARNING: store PondrelDB: cannot write ")) << full;
    EXPECT_TRUE(has(full, R"("groups":{"BGM":0.25,)")) << "the game plays at the saved volume: " << full;
    EXPECT_TRUE(has(full, saved)) << "the file still holds the save: " << full;
    EXPECT_FALSE(has(full, "Database loaded")) << full;
    for (const auto& e : std::filesystem::directory_iterator(save))
        EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();

    disk.makeRoom();
    StoreFileLayer::inject(StoreFileLayer::Fault::None);
    const auto later = start("later.json");
    EXPECT_TRUE(has(later, "Database setup ok")) << later;
    EXPECT_TRUE(has(later, R"("groups":{"BGM":0.25,)")) << later;
    EXPECT_TRUE(has(later, saved)) << later;
}

}  // namespace
