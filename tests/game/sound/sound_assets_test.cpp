/*
 * Runs the sound front end on the WAV files of the build, with a silent backend in place of a real
 * device. The fixture loads the files through the shared asset manager, and each test then
 * registers them with the sound manager. One test checks groups, stored volumes and the change
 * from intro to loop. The other swaps in a damaged copy of a track and follows the error from the
 * set-up to the moment of playing. The database must be open and the assets loaded before the
 * set-up reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/audio/SoundManager.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/database/Database.hpp"
#include "tests/game/database/GameTestSupport.hpp"
#include "tests/support/TestSession.hpp"

namespace {

using game::CustomRenderer;
using game::Database;
using game::FingerAssets;
using game::SoundSystemProxy;

// The start-up's order: the generated sounds loaded, the sound system set up from them, the menu music.
class SoundFromAssetsTest : public ::testing::Test {
  protected:
    // Stops short of the set-up itself, so that a test can first store a volume or replace the
    // assets.
    void SetUp() override {
        Database::setFolder(dir.path);
        Database::init();
        auto& assets = FingerAssets::instance().manager();
        assets.setRootFolder(FINGER_BUILD_DIR);
        assets.enqueue("assets/audio/music");
        assets.enqueue("assets/audio/sound");
        assets.loadAll();
        auto backend = std::make_unique<eng::SilentBackend>();
        // The manager takes ownership of the backend, so the plain pointer has to be taken before
        // the move; it is good for as long as the manager lives.
        silent = backend.get();
        manager = std::make_unique<eng::SoundManager>(std::move(backend));
    }
    void seconds(double s) {
        constexpr double dt = 1.0 / 60;
        // Covers at least s seconds and may run over by one frame. The game clock moves before the
        // audio in each step.
        for (double t = 0; t < s; t += dt) {
            CustomRenderer::instance().advanceTime(dt);
            manager->update(dt);
        }
    }

    // Members are destroyed from the last to the first, so the manager goes before the session,
    // the log and the folder.
    gametest::TempDir dir;
    gametest::LogCapture log;
    testsupport::TestSession session;
    eng::SilentBackend* silent = nullptr;
    std::unique_ptr<eng::SoundManager> manager;
};

TEST_F(SoundFromAssetsTest, EveryLoadedSoundJoinsItsGroupAndTheMenuMusicRunsIntroThenLoop) {
    // Stored before the set-up, which reads it. The effects volume is left unstored and comes out
    // as the default 0.5 below.
    Database::saveMusicVolume(0.25);
    SoundSystemProxy::setUpSoundSystem(*manager);

    const auto names = FingerAssets::instance().manager().soundNames();
    // Without this, an empty asset list would let the loop pass with nothing checked.
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        EXPECT_TRUE(manager->hasSound(name)) << name;
        EXPECT_FALSE(SoundSystemProxy::groupOf(name).empty()) << name;
    }
    // No warning means that each name had a known prefix and each file could be read.
    EXPECT_EQ(log.warnings().size(), 0u);
    EXPECT_DOUBLE_EQ(SoundSystemProxy::bgmVolume(), 0.25);
    EXPECT_DOUBLE_EQ(SoundSystemProxy::sfxVolume(), 0.5);

    SoundSystemProxy::playBGM("bgm_menu", "bgm_menu_attack");
    auto intro = SoundSystemProxy::musicBeingPlayed();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->name(), "bgm_menu_attack");
    const double introLength = silent->length("bgm_menu_attack");
    ASSERT_GT(introLength, 0);

    // The 0.1 s goes safely past the end of the intro, where the loop takes its place as the
    // current music.
    seconds(introLength + 0.1);
    auto loop = SoundSystemProxy::musicBeingPlayed();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->name(), "bgm_menu");
    EXPECT_TRUE(loop->isPlaying());
    // -1 stands for endless.
    EXPECT_EQ(manager->soundLoops("bgm_menu"), -1);

    // Back on the menu later: the loop goes on, not restarted.
    SoundSystemProxy::playBGM("bgm_menu");
    // The same instance, not just the same name: a restart would have made a new one.
    EXPECT_EQ(SoundSystemProxy::musicBeingPlayed(), loop);
}

// A corrupted copy of the generated menu music: one warning at set-up saying the file is unreadable, and
// playing it says so too instead of "not found".
TEST_F(SoundFromAssetsTest, ACorruptWavSaysItIsUnreadableNotMissing) {
    // The copy repeats the folder layout of the build, so that the same relative path can be
    // queued under another root.
    const auto music = dir.path / "pack/assets/audio/music";
    std::filesystem::create_directories(music);
    // The intro is copied too and left whole, because the test needs it to play through to the
    // damaged loop.
    for (const char* name : {"bgm_menu.wav", "bgm_menu_attack.wav"})
        std::filesystem::copy_file(std::filesystem::path(FINGER_BUILD_DIR) / "assets/audio/music" / name,
                                   music / name);
    {
        // The chunk headers turn to noise; the samples stay.
        std::fstream wav(music / "bgm_menu.wav", std::ios::in | std::ios::out | std::ios::binary);
        // A WAV file starts with 12 bytes of RIFF header, so byte 12 is where the first chunk
        // header begins. Opening for both reading and writing keeps the rest of the file, and the
        // end of the block closes it before it is loaded.
        wav.seekp(12);
        wav << std::string(24, '?');
    }
    auto& assets = FingerAssets::instance().manager();
    // The fixture has already loaded the good files; they must go, or the intact track would still
    // be there.
    assets.clear();
    assets.setRootFolder((dir.path / "pack").string());
    assets.enqueue("assets/audio/music");
    assets.loadAll();
    // Lines logged while loading are dropped, so the count below holds the warnings of the set-up
    // alone.
    log.lines.clear();

    SoundSystemProxy::setUpSoundSystem(*manager);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("bgm_menu.wav: the sound file is unreadable"), std::string::npos)
        << log.warnings()[0];
    EXPECT_FALSE(manager->hasSound("bgm_menu"));
    EXPECT_TRUE(manager->hasSound("bgm_menu_attack"));

    SoundSystemProxy::playBGM("bgm_menu", "bgm_menu_attack");
    // The loop is looked for only when the intro has ended, so its warning can't be expected any
    // earlier.
    seconds(silent->length("bgm_menu_attack") + 0.5);
    EXPECT_TRUE(log.has("WARNING! BGM unreadable: bgm_menu"));
    EXPECT_FALSE(log.has("WARNING! BGM not found: bgm_menu"));
}

}  // namespace
