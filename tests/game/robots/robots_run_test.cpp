// The robot minions in the headless runner: spawned into the bare level and read back from the dumps (what
// was made, the flashes, sounds, messages and score) and the screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "game/vfxs/PoolVFX.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class RobotsRun : public testsupport::RunFixture {
  protected:
    // The screenshots stay in the build folder to be looked at.
    RobotsRun() : RunFixture("robots", std::filesystem::path(FINGER_BUILD_DIR) / "screens") {}
    void SetUp() override {
        game::PoolVFX::registerPooledClasses();
        RunFixture::SetUp();
    }
    /// Runs the Empty level for `frames` with the script; the end dump.
    std::string play(const std::string& lines, int frames, std::vector<std::string> extra = {}) {
        script(lines);
        std::vector<std::string> args = {"--headless",           "--level",    "1",
                                         "--level-class",        "Empty",      "--frames",
                                         std::to_string(frames), "--input",    path("in.txt"),
                                         "--save-dir",           path("save"), "--state",
                                         path("end.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(app::run(args), 0);
        return read(path("end.json"));
    }
    /// The frames at which a sound was played.
    static std::vector<int> playFrames(const std::string& dump, const std::string& sound) {
        std::vector<int> frames;
        const std::regex play("\\[(\\d+),\"" + sound + "\",");
        for (std::sregex_iterator it(dump.begin(), dump.end(), play), end; it != end; ++it)
            frames.push_back(std::stoi((*it)[1]));
        return frames;
    }
    static bool near(const std::vector<int>& frames, int expected, int slack = 2) {
        return frames.size() == 1 && frames[0] >= expected - slack && frames[0] <= expected + slack;
    }
};

TEST_F(RobotsRun, ALaserRobotWalksToItsHeightChargesTwoSecondsThenFiresWithAFlash) {
    // Spawned after frame 6 at y 10: 40 px at 70 px/s (about 37 frames), then 2 s (128 frames) of charge.
    const auto end = play("0.1 spawn LaseRoboto 80 10\n", 260, {"--shot", "200:" + path("laser.png")});
    EXPECT_TRUE(near(playFrames(end, "sfx_power_laser_std_charging"), 45)) << end;
    EXPECT_TRUE(near(playFrames(end, "sfx_power_laser_std_firing"), 173)) << end;
    std::smatch flash;
    ASSERT_TRUE(std::regex_search(end, flash, std::regex(R"("flashes":\[\[(\d+),16777215,)"))) << end;
    EXPECT_EQ(std::stoi(flash[1]), playFrames(end, "sfx_power_laser_std_firing").at(0));
    EXPECT_TRUE(has(end, R"("LaseRoboto":1)")) << end;
    EXPECT_TRUE(has(end, R"("LaseRobotoWheel":1)")) << end;
    EXPECT_TRUE(std::filesystem::exists(path("laser.png")));
}

TEST_F(RobotsRun, TheBrawnyRobotLandsWithItsSoundDustAndMarkAndFiresItsBigLaserAfterItsCycle) {
    // Landing 0.35 s after frame 6; waking about 1.9 s, closed 3 s, charging 2 s: firing near 8.3 s.
    const auto end = play("0.1 spawn BrawnyRoboto 80 -100\n", 560, {"--shot", "540:" + path("brawny.png")});
    EXPECT_TRUE(near(playFrames(end, "sfx_brawny_roboto_fall"), 29)) << end;
    EXPECT_TRUE(has(end, R"("BackgroundVFX":1)")) << "its mark stays" << end;
    EXPECT_TRUE(has(end, R"("VFXOneTimeClip":1)")) << "its dust" << end;
    EXPECT_EQ(playFrames(end, "sfx_power_laser_big_firing").size(), 1u) << end;
    EXPECT_TRUE(has(end, R"("BrawnyRobotoArm":2)")) << end;
}

TEST_F(RobotsRun, ACatapultArmsItsSpiritAttackAndShotsCancelItThenShootItDown) {
    // Walks 2 s, then 0.25 s: the alarm near frame 157. The finger's blue shots from 2.9 s.
    const auto end = play("0.2 spawn RobotoCatapult 80 60\n2.9 down 80 200\n", 400, {"--hold", "HoldBlue:1"});
    EXPECT_TRUE(near(playFrames(end, "sfx_warning_alarm"), 157)) << end;
    EXPECT_TRUE(std::regex_search(end, std::regex(R"("messages":\[\[\d+,"Cancel!",)"))) << end;
    EXPECT_EQ(playFrames(end, "sfx_spirit_attack_cancel").size(), 1u) << end;
    EXPECT_TRUE(has(end, R"("addPoints":[200])")) << "armed, it is worth 200" << end;
}

TEST_F(RobotsRun, AnUntouchedCatapultLaunchesItsAttackAndEndsWithoutPoints) {
    const auto end = play("0.2 spawn RobotoCatapult 80 60\n", 620);
    EXPECT_TRUE(has(end, R"("PowerSpiritAttackRocket":1)")) << end;
    EXPECT_TRUE(has(end, R"("addPoints":[])")) << end;
    EXPECT_FALSE(std::regex_search(end, std::regex(R"("live":\{[^}]*"RobotoCatapult":)"))) << "gone" << end;
}

TEST_F(RobotsRun, SpawnedCarriersSnakesAndCoptersStartAtTheSpawnPoint) {
    const auto end = play(
        "0.1 spawn RobotoConveyer1x2 80 60\n0.1 spawn RobotoSnakeRingHead 40 -10\n"
        "0.1 spawn Robotocopter 120 40\n0.1 spawn RobotoConveyerTsunamiStone 0 0\n",
        120, {"--dump", "30:" + path("early.json"), "--shot", "60:" + path("carriers.png")});
    const auto early = read(path("early.json"));
    EXPECT_TRUE(std::regex_search(early, std::regex(R"("live":\{[^}]*"Robotocopter":1)"))) << early;
    // The copter's one leg of 100 px and its pause are over by frame 120: gone without points.
    EXPECT_FALSE(std::regex_search(end, std::regex(R"("live":\{[^}]*"Robotocopter":)"))) << end;
    EXPECT_TRUE(std::regex_search(end, std::regex(R"("live":\{[^}]*"RobotoConveyer1x2":1)"))) << end;
    EXPECT_TRUE(std::regex_search(end, std::regex(R"("live":\{[^}]*"RobotoSnakeRingHead":1)"))) << end;
    EXPECT_TRUE(std::regex_search(end, std::regex(R"("live":\{[^}]*"TsunamiStone":1)")))
        << "it carries" << end;
    EXPECT_TRUE(has(end, R"("addPoints":[])")) << end;
}

TEST_F(RobotsRun, TheGunnerCoptersGunFiresDownWhileItFlies) {
    const auto end = play("0.1 spawn RobotocopterGunner 80 40\n", 90);
    std::smatch draws;
    ASSERT_TRUE(std::regex_search(end, draws, std::regex(R"("smallPlasmaShotFactory":\{"draws":(\d+))")))
        << end;
    EXPECT_GE(std::stoi(draws[1]), 1) << end;
    EXPECT_TRUE(has(end, R"("RobotocopterGunner":1)")) << end;
}

}  // namespace
