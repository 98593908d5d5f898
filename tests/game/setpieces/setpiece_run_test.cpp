// The set pieces in the headless runner: the prologue's closing scene from the boss altar to the first
// chapter, and the sarcophagus, sniffers, suicide robot and fireball spots, read back from the dumps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "game/vfxs/PoolVFX.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class SetPieceRun : public testsupport::RunFixture {
  protected:
    SetPieceRun() : RunFixture("setpiece", std::filesystem::path(FINGER_BUILD_DIR) / "screens") {}
    void SetUp() override {
        game::PoolVFX::registerPooledClasses();
        RunFixture::SetUp();
    }
    /// Runs the Empty level in place of the entry's for `frames` with the script; the end dump.
    std::string play(const std::string& level, const std::string& lines, int frames,
                     std::vector<std::string> extra = {}) {
        script(lines);
        std::vector<std::string> args = {
            "--headless",           "--level", level,          "--level-class", "Empty",      "--frames",
            std::to_string(frames), "--input", path("in.txt"), "--save-dir",    path("save"), "--state",
            path("end.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(app::run(args), 0);
        return read(path("end.json"));
    }
    /// The counts of the objects in play, from a dump.
    static std::string live(const std::string& dump) {
        const auto at = dump.find(R"("live":{)");
        return at == std::string::npos ? std::string() : dump.substr(at, dump.find('}', at) - at + 1);
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    /// The frame of the first record that holds the text after the key, or -1.
    static long frameOf(const std::string& dump, const std::string& text) {
        const auto at = dump.find(text);
        if (at == std::string::npos) return -1;
        const auto open = dump.rfind('[', at);
        return std::stol(dump.substr(open + 1));
    }
};

TEST_F(SetPieceRun, TheBossButtonHeldStartsTheSceneAndTheGiftsHitEndsThePrologueUnlockingTheFirstChapter) {
    // The altar stands at (80, 180); the gift circles (80, 140) about 40 px out.
    const auto lines = "0.1 spawn BossAltar 80 180\n1.0 down 80 180\n3.0 up\n11.0 down 80 180\n";
    const auto end = play("0", lines, 2800,
                          {"--dump", "200:" + path("thanks.json"), "--dump", "1400:" + path("unmasked.json"),
                           "--shot", "1500:" + path("unmasked.png"), "--dump", "2600:" + path("laugh.json")});
    const auto thanks = read(path("thanks.json"));
    EXPECT_TRUE(has(live(thanks), R"("WalkingBoss":1)")) << thanks;
    EXPECT_FALSE(has(live(thanks), R"("BossButton")")) << "the button blew up: " << live(thanks);
    const long yes = frameOf(thanks, "Yes! Yes! YES!");
    const long charged = frameOf(thanks, R"("sfx_vfx_medium_explosion")");
    EXPECT_GT(yes, 64 + 24) << "above a quarter of the charge";
    EXPECT_NEAR(charged, 64 + 96, 3) << "1.5 s of holding blows up the altar";
    EXPECT_GT(frameOf(thanks, "Thank you, thank you"), charged);

    const auto unmasked = read(path("unmasked.json"));
    EXPECT_TRUE(has(live(unmasked), R"("redQuad":1)")) << unmasked;
    const long gift = frameOf(unmasked, R"("sfx_power_laser_std_charging",1,0,-1])");
    const long hum = frameOf(unmasked, R"("sfx_power_laser_std_charging"])");
    EXPECT_EQ(gift, frameOf(unmasked, "Here, take this!")) << "thrown as that line begins";
    EXPECT_GT(hum, gift) << "the gift's hum stops at the unmasking: " << unmasked;
    const long hurt = frameOf(unmasked, "HudVfxBrokenScreenInvincibilityFeedback");
    EXPECT_EQ(hum, hurt) << "stopped in the frame the gift hurts the finger";
    EXPECT_GT(frameOf(unmasked, "Mwahahaha!"), hum);
    const long zoom = frameOf(unmasked, R"("bgm_boss_attack",0.5,)");
    EXPECT_EQ(zoom, frameOf(unmasked, "At last!"));

    // Two seconds after the long laugh begins the next chapter is on, and unlocked in the store.
    const long laugh = frameOf(read(path("laugh.json")), "MWAHAHAHAHAHAHA!");
    const long title = frameOf(end, "HudVfxExageratedTitleSubtitle");
    EXPECT_NEAR(title - laugh, 128, 2);
    EXPECT_TRUE(has(end, R"("entry":{"id":1,)")) << end;
    EXPECT_TRUE(has(end, R"("1":"0000000001")")) << end;
}

TEST_F(SetPieceRun, SniffersHomeTheSuicideRobotBlowsUpTheSpotsLaunchAndTheSaucerAttacks) {
    const auto end =
        play("1",
             "0.1 spawn RobotoSniffer 80 20\n0.1 spawn RobotoSniffer 140 40\n"
             "0.1 spawn SuicideRoboto 120 20\n0.1 spawn FireBallSpot 40 200\n0.1 spawn RunawayMan 80 0\n"
             "0.5 down 80 120\n",
             400, {"--dump", "40:" + path("early.json"), "--shot", "250:" + path("minions.png")});
    const auto early = read(path("early.json"));
    EXPECT_TRUE(has(live(early), R"("RobotoSniffer":2)")) << early;
    EXPECT_TRUE(has(live(early), R"("SuicideRoboto":1)")) << early;
    EXPECT_TRUE(has(live(early), R"("FireBallSpot":1)")) << early;
    // The one straight above falls onto the finger and blows up; the other circles it.
    EXPECT_TRUE(has(live(end), R"("RobotoSniffer":1)")) << end;
    EXPECT_FALSE(has(live(end), R"("SuicideRoboto")")) << end;
    EXPECT_TRUE(has(end, R"("Power1SquareExplosion":1)")) << end;
    EXPECT_TRUE(has(end, R"("Power9SquareExplosion":1)")) << end;
    EXPECT_TRUE(has(end, R"(,"sfx_suicide_roboto_bip",)")) << end;
    // The saucer came into view and launched its first spirit attack within 4 to 6 s.
    EXPECT_TRUE(has(live(end), R"("RunawayMan":1)")) << live(end);
    EXPECT_TRUE(has(end, R"("SpiritAttack":1)")) << end;
    EXPECT_TRUE(has(end, R"(,"sfx_warning_alarm",)")) << end;
}

TEST_F(SetPieceRun, TheWaveSoaksTheWhaleBesideTheScreenWhichSwimsInAndStrandedReleasesTenSniffers) {
    const auto end = play("1", "0.1 spawn RobotoWhale 208 120\n1.0 spawn Tsunami 80 120\n", 900,
                          {"--dump", "200:" + path("wave.json"), "--shot", "200:" + path("whale.png")});
    const auto wave = read(path("wave.json"));
    EXPECT_TRUE(has(wave, R"(,"sfx_whale",0.5,0.75,0])")) << wave;
    EXPECT_FALSE(has(wave, R"("RobotoSniffer")")) << "none while soaked";
    EXPECT_TRUE(has(live(end), R"("RobotoWhale":1)")) << live(end);
    EXPECT_TRUE(has(end, R"("RobotoSniffer":10)")) << "ten made once it is stranded: " << end;
}

TEST_F(SetPieceRun, ADoorwayTakesTwentyFiveShotsThenItsDoorIsAWreckWithAFlashAndShotsPass) {
    const auto end = play("1", "0.1 spawn AdornFactoryWallDoorPlace 80 100\n0.5 down 80 200\n", 600,
                          {"--hold", "HoldBlue", "--shot", "590:" + path("doorway.png")});
    EXPECT_TRUE(has(live(end), R"("AdornFactoryDoor":1)")) << "the wreck stays: " << live(end);
    EXPECT_TRUE(has(live(end), R"("AdornFactoryWall":2)")) << live(end);
    EXPECT_EQ(count(end, R"(,"sfx_tree_hit",)"), 25) << end;
    const long broken = frameOf(end, R"(,16777215,0.1])");
    EXPECT_GT(broken, 0) << "the white flash of 0.1 s at the 25th hit: " << end;
}

}  // namespace
