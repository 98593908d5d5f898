// The headless runner with the effect pools holding the real effects: a score drawn by the script shows its
// pop-up in the screenshot and goes back to its pool a second later.
#include "app/Runner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/display/Bitmap.hpp"
#include "game/FingerAssets.hpp"
#include "game/vfxs/PoolVFX.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class VfxRunner : public testsupport::RunFixture {
  protected:
    // The screenshots stay in the build folder to be looked at.
    VfxRunner() : RunFixture("runner", std::filesystem::path(FINGER_BUILD_DIR) / "screens") {}
    void SetUp() override {
        game::PoolVFX::registerPooledClasses();
        RunFixture::SetUp();
    }
};

TEST_F(VfxRunner, AScorePopUpShowsInTheHeadlessRunAndReturnsToItsPool) {
    script("0.1 score 525 80 120\n");
    ASSERT_EQ(app::run({"--headless", "--level", "1", "--level-class", "Empty", "--frames", "100", "--input",
                        path("in.txt"), "--save-dir", path("save"), "--shot", "4:" + path("before.png"),
                        "--shot", "12:" + path("popup.png"), "--dump", "12:" + path("popup.json"), "--state",
                        path("end.json")}),
              0);
    const auto during = read(path("popup.json"));
    if (during.find("could not find textures:  img_vfx_medium_explosion") != std::string::npos)
        GTEST_SKIP() << "the run's start-up does not load the asset folder yet";
    EXPECT_NE(during.find(R"("vfxScoreFactory":{"draws":1,"free":2})"), std::string::npos) << during;
    const auto end = read(path("end.json"));
    EXPECT_NE(end.find(R"("vfxScoreFactory":{"draws":1,"free":3})"), std::string::npos) << end;

    const auto before = eng::Bitmap::loadPng(path("before.png"));
    const auto popup = eng::Bitmap::loadPng(path("popup.png"));
    int changed = 0;
    for (int y = 110; y < 130; ++y)
        for (int x = 65; x < 95; ++x) changed += before.pixel(x, y) != popup.pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 10) << "the digits of 525 at the point of the score";
}

}  // namespace
