/*
 * Checks the asset lookups of the game against a live session: textures by name or prefix, images
 * and clips, fonts and particle systems. Each test starts with a new session, and the static
 * lookups then read from that session's manager. Some tests add solid textures by hand and
 * recognise them by width; others set the root folder, queue folders and load them, in that order,
 * before looking anything up. A captured log runs alongside, because a failed lookup is judged by
 * both its result and the exact lines it writes. The clip tests also look at which clock a new
 * clip is put on.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/BitmapFont.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Texture.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/Session.hpp"
#include "tests/game/database/GameTestSupport.hpp"

namespace {

using game::CustomRenderer;
using game::FingerAssets;

// Log lines are compared whole, so the two spaces after the colon count.
const std::string kMissingTexture = "[FingerAssets], could not find texture:  ";
const std::string kMissingTextures = "[FingerAssets], could not find textures:  ";

// A fresh manager (a session of its own) holding made-up textures whose width tells them apart.
class FingerAssetsTest : public ::testing::Test {
  protected:
    // Goes to the manager of the current session, so a texture added here is gone once the session
    // is replaced.
    static void add(const std::string& name, double width) {
        FingerAssets::instance().manager().addTexture(name, eng::Texture::solid(width, 1, 0xFFFFFF));
    }
    static std::vector<double> widths(const std::vector<std::shared_ptr<eng::Texture>>& textures) {
        std::vector<double> out;
        for (const auto& t : textures) out.push_back(t->width());
        return out;
    }
    // The frames of a clip by width, in the order it shows them.
    static std::vector<double> frameWidths(eng::MovieClip& clip) {
        std::vector<double> out;
        // Steps the clip by hand, without a clock, and puts it back on frame 0 at the end. A clip
        // that was further along loses its place.
        for (std::size_t i = 0; i < clip.numFrames(); ++i) {
            clip.setCurrentFrame(i);
            out.push_back(clip.texture()->width());
        }
        clip.setCurrentFrame(0);
        return out;
    }

    // Declared before the session so that it already listens while the session is built, and still
    // does while it is torn down.
    gametest::LogCapture log;
    std::unique_ptr<game::Session> session = std::make_unique<game::Session>();
};

TEST_F(FingerAssetsTest, OneManagerWithTheScaleFactorOfItsSetup) {
    EXPECT_EQ(&FingerAssets::instance(), &FingerAssets::instance());
    EXPECT_EQ(FingerAssets::instance().scaleFactor(), 1);
    EXPECT_EQ(FingerAssets::instance().manager().rootFolder(), eng::AssetManager::programFolder());

    // The three setups build on each other: the second can only show that 0 keeps the factor
    // because the first made it 2, and the third that false keeps the log on because the second
    // turned it on.
    FingerAssets::instance().setup(false, 2);
    EXPECT_EQ(FingerAssets::instance().scaleFactor(), 2);
    EXPECT_FALSE(FingerAssets::instance().manager().verbose());
    FingerAssets::instance().setup(true, 0);
    EXPECT_EQ(FingerAssets::instance().scaleFactor(), 2) << "0 keeps the factor";
    EXPECT_TRUE(FingerAssets::instance().manager().verbose());
    FingerAssets::instance().setup(false, 1.5);
    EXPECT_TRUE(FingerAssets::instance().manager().verbose()) << "false leaves the log as it was";

    // A whole factor is written without decimals, 1x and not 1.0x; a fraction keeps its digits.
    EXPECT_EQ(FingerAssets::spriteFolder(1), "assets/sprites/1x");
    EXPECT_EQ(FingerAssets::spriteFolder(2), "assets/sprites/2x");
    EXPECT_EQ(FingerAssets::spriteFolder(1.5), "assets/sprites/1.5x");
}

// The generated asset folders, queued and loaded the way the start-up does it.
TEST_F(FingerAssetsTest, QueueOfTheGeneratedFoldersLoadsEveryKind) {
    const std::filesystem::path build = FINGER_BUILD_DIR;
    // Stops here with a clear message when the asset build has not run, instead of failing at each
    // lookup below.
    ASSERT_TRUE(std::filesystem::is_directory(build / "assets" / "sprites" / "2x")) << "assets not generated";
    for (const double factor : {1.0, 2.0}) {
        // The old session has to go before the next one is made. Assigning the new one directly
        // would build it while the old one is still alive.
        session.reset();  // a new run: a fresh manager
        session = std::make_unique<game::Session>();
        auto& assets = FingerAssets::instance();
        // The root comes before enqueueAll, which looks for its folders below it and warns about
        // those it does not find.
        assets.manager().setRootFolder(build.string());
        assets.setup(false, factor);
        assets.enqueueAll();
        EXPECT_EQ(assets.manager().numQueued(), 7u);

        std::vector<double> progress;
        // Keeps the reported fractions so that the last can be checked: loading has to end on
        // exactly 1.
        assets.manager().loadAll([&](double f) { progress.push_back(f); });
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 1);
        EXPECT_EQ(log.warnings().size(), 0u);

        EXPECT_NE(FingerAssets::getFont(std::string(FingerAssets::FONT)), nullptr);
        EXPECT_NE(FingerAssets::getTexture(std::string(FingerAssets::IMG_PS_BASIC)), nullptr);
        EXPECT_NE(FingerAssets::getTexture("img_logo_studio"), nullptr);
        for (const char* sound : {"bgm_menu", "bgm_menu_attack", "sui_std_error"})
            EXPECT_NE(assets.manager().sound(sound), nullptr) << sound;
        EXPECT_NE(assets.manager().particleConfig("ps_charging"), nullptr);

        // Sprites come from the factor's own folder: drawn at that factor, the same logical size.
        const auto sprites = FingerAssets::getTextureNames("img_");
        // Guards the front() below, which needs at least one name.
        ASSERT_FALSE(sprites.empty());
        const auto sprite = FingerAssets::getTexture(sprites.front());
        ASSERT_NE(sprite, nullptr);
        EXPECT_GT(sprite->width(), 0);
        EXPECT_EQ(sprite->scale(), factor);
        // The other folders hold one drawing for every factor: their sizes stay.
        EXPECT_EQ(FingerAssets::getFont(std::string(FingerAssets::FONT))->size(), 8) << factor;
        EXPECT_EQ(FingerAssets::getTexture("img_logo_studio")->scale(), 1) << factor;
    }
    // The log is not cleared between the two factors, so this covers the lookups of both runs.
    // They come after the warning count of their own run.
    EXPECT_TRUE(std::none_of(log.lines.begin(), log.lines.end(),
                             [](const std::string& l) { return l.starts_with("[FingerAssets]"); }));
}

// The device's px per stage px picks the sprite folder: the largest shipped factor not above it, so no texel
// is ever dropped; a device smaller than every folder takes the smallest.
TEST_F(FingerAssetsTest, SpriteFolderFactorFromTheDeviceScale) {
    struct Case {
        double deviceScale;
        std::vector<double> shipped;
        double factor;
    };
    // With 1, 1.5 and 2 shipped, 1.6 takes 1.5 because 2 would be above it. At 0.5 nothing is
    // small enough and the smallest, 1, is used. An empty list gives 1.
    const Case cases[] = {{1, {1, 2}, 1},          {3, {1, 2}, 2},   {10.0 / 3, {1, 2}, 2}, {2, {1, 2}, 2},
                          {1.5, {1, 2}, 1},        {0.5, {1, 2}, 1}, {2.9, {1, 1.5, 2}, 2}, {3, {1, 2, 3}, 3},
                          {1.6, {1, 1.5, 2}, 1.5}, {3, {2}, 2},      {1, {2}, 2},           {3, {}, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(FingerAssets::folderFactor(c.deviceScale, c.shipped), c.factor) << c.deviceScale;

    auto& assets = FingerAssets::instance();
    assets.manager().setRootFolder(FINGER_BUILD_DIR);
    // The factors are read from the folders found below the root. A root that does not exist gives
    // an empty list and no exception, which folderFactor answers with 1.
    EXPECT_EQ(assets.shippedFactors(), (std::vector<double>{1, 2}));
    assets.manager().setRootFolder("/nonexistent-folder");
    EXPECT_TRUE(assets.shippedFactors().empty());
}

TEST_F(FingerAssetsTest, MissingFoldersAreWarnedAndTheRestQueued) {
    gametest::TempDir dir;
    // Two of the seven folders exist. Being empty does not matter: they are queued, and the other
    // five give one warning each.
    std::filesystem::create_directories(dir.path / "assets" / "fonts");
    std::filesystem::create_directories(dir.path / "assets" / "sprites" / "1x");
    auto& assets = FingerAssets::instance();
    assets.manager().setRootFolder(dir.path.string());
    assets.enqueueAll();
    EXPECT_EQ(assets.manager().numQueued(), 2u);
    EXPECT_EQ(log.warnings().size(), 5u);
}

TEST_F(FingerAssetsTest, LookupsByNameAndPrefixInNameOrder) {
    // Added out of order on purpose, so the sorted results below cannot come from the order of
    // adding. The short img_bo is there to be left out by the prefix img_boom.
    add("img_boom0001", 2);
    add("img_boom0000", 1);
    add("img_boomer0000", 3);
    add("img_bo", 4);

    EXPECT_EQ(FingerAssets::getTexture("img_boom0001")->width(), 2);
    EXPECT_EQ(widths(FingerAssets::getTextures("img_boom")), (std::vector<double>{1, 2, 3}))
        << "a prefix also takes every longer name";
    EXPECT_EQ(FingerAssets::getTextureNames("img_bo"),
              (std::vector<std::string>{"img_bo", "img_boom0000", "img_boom0001", "img_boomer0000"}));
    EXPECT_TRUE(log.lines.empty());

    std::set<std::string> drawn;
    eng::seedRandom(7);
    // The seed makes the draws repeatable. With three names, 200 draws are far more than enough to
    // meet each one, and a name outside the prefix would turn up in the set as well.
    for (int i = 0; i < 200; ++i) drawn.insert(FingerAssets::getRandomTextureName("img_boom"));
    EXPECT_EQ(drawn, (std::set<std::string>{"img_boom0000", "img_boom0001", "img_boomer0000"}));
}

// One lookup that finds nothing. An empty list of lines means that the miss has to be silent, not
// that the log goes unchecked.
struct MissCase {
    const char* what;
    std::function<bool()> call;  // true when the result is the empty one
    std::vector<std::string> lines;
};

TEST_F(FingerAssetsTest, NothingMatchingGivesEmptyResultsAndTheLinesAsWritten) {
    // A texture that img_here matches as a prefix but not as a full name, so a single lookup that
    // fell back to prefixes would be caught.
    add("img_here0000", 1);
    const std::vector<MissCase> cases = {
        {"texture",
         [] { return FingerAssets::getTexture("img_gone") == nullptr; },
         {kMissingTexture + "img_gone"}},
        {"prefix of a name is no name",
         [] { return FingerAssets::getTexture("img_here") == nullptr; },
         {kMissingTexture + "img_here"}},
        {"textures",
         [] { return FingerAssets::getTextures("img_gone").empty(); },
         {kMissingTextures + "img_gone"}},
        {"names", [] { return FingerAssets::getTextureNames("img_gone").empty(); }, {}},
        {"random name", [] { return FingerAssets::getRandomTextureName("img_gone").empty(); }, {}},
        {"font", [] { return FingerAssets::getFont("godGone") == nullptr; }, {}},
        {"image or clip",
         [] {
             // A miss still gives an object: a plain image, hidden and of no width, that a caller
             // can place without a null check. The line is the plural one because the name is
             // taken as a prefix.
             auto image = FingerAssets::getImageOrClip("img_gone", 12, true);
             return image && !image->visible() && image->width() == 0 &&
                    !std::dynamic_pointer_cast<eng::MovieClip>(image);
         },
         {kMissingTextures + "img_gone"}},
    };
    for (const auto& c : cases) {
        // Each case is compared with its own lines alone.
        log.lines.clear();
        EXPECT_TRUE(c.call()) << c.what;
        EXPECT_EQ(log.lines, c.lines) << c.what;
    }
}

TEST_F(FingerAssetsTest, OneTextureIsAStillImageOnNoClock) {
    add("img_single0000", 5);
    // Asks for playing, looping and reversing, none of which makes a clip out of a single texture.
    // With no clip there is nothing to put on the clock.
    auto image = FingerAssets::getImageOrClip("img_single", 12, true, true, true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<eng::MovieClip>(image), nullptr);
    EXPECT_EQ(image->texture()->width(), 5);
    EXPECT_TRUE(CustomRenderer::instance().gameClock().empty());
}

TEST_F(FingerAssetsTest, ClipsInOrderOrReversedOnTheClockAsked) {
    // Frame i is i + 1 wide, so the frames in order read 1, 2, 3, 4 and reversed 4, 3, 2, 1.
    for (int i = 0; i < 4; ++i) add("img_run000" + std::to_string(i), i + 1);
    auto hud = std::make_shared<eng::Clock>();
    CustomRenderer::setHudClock(hud);
    auto& gameClock = CustomRenderer::instance().gameClock();

    struct Case {
        bool play, loop, reversed, isHUD;
        std::vector<double> frames;
        bool onGame, onHud;
    };
    // A clip that is not asked to play is on neither clock. A playing one is on exactly one,
    // chosen by isHUD.
    const std::vector<Case> cases = {
        {false, true, false, false, {1, 2, 3, 4}, false, false},
        {true, true, false, false, {1, 2, 3, 4}, true, false},
        {true, false, true, false, {4, 3, 2, 1}, true, false},
        {true, true, false, true, {1, 2, 3, 4}, false, true},
    };
    for (const auto& c : cases) {
        auto clip = std::dynamic_pointer_cast<eng::MovieClip>(
            FingerAssets::getImageOrClip("img_run", 8, c.play, c.loop, c.reversed, c.isHUD));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->fps(), 8);
        EXPECT_EQ(clip->loop(), c.loop);
        EXPECT_EQ(frameWidths(*clip), c.frames);
        // Asked of this one clip, so clips of earlier rows cannot affect the answer.
        EXPECT_EQ(gameClock.contains(clip.get()), c.onGame);
        EXPECT_EQ(hud->contains(clip.get()), c.onHud);
    }

    // On the game clock a clip stands still while the game is paused.
    auto clip = std::dynamic_pointer_cast<eng::MovieClip>(FingerAssets::getImageOrClip("img_run", 4, true));
    // At 4 frames per second a frame lasts 0.25 s, so 0.3 s moves on by one. The paused 0.3 s is
    // dropped, not saved up: counted together, 0.6 s would reach frame 2.
    CustomRenderer::instance().setCustomPaused(true);
    CustomRenderer::instance().advanceTime(0.3);
    EXPECT_EQ(clip->currentFrame(), 0u);
    CustomRenderer::instance().setCustomPaused(false);
    CustomRenderer::instance().advanceTime(0.3);
    EXPECT_EQ(clip->currentFrame(), 1u);
}

TEST_F(FingerAssetsTest, HudClipBeforeAnyHudWaitsOnNoClock) {
    // Two textures, since a single one would give a still image instead of a clip.
    add("img_hud0000", 1);
    add("img_hud0001", 2);
    auto clip = std::dynamic_pointer_cast<eng::MovieClip>(
        FingerAssets::getImageOrClip("img_hud", 12, true, true, false, true));
    ASSERT_NE(clip, nullptr);
    // Without a HUD clock the clip does not fall back to the game clock, where it would stop with
    // every pause.
    EXPECT_FALSE(CustomRenderer::instance().gameClock().contains(clip.get()));
}

TEST_F(FingerAssetsTest, ParticleSystemsFromConfigurationsAndAMissingOneNeverEmits) {
    const std::filesystem::path build = FINGER_BUILD_DIR;
    auto& assets = FingerAssets::instance();
    assets.manager().setRootFolder(build.string());
    // Just the folders this test needs are queued. Loading has to finish before the first system
    // is asked for.
    assets.manager().enqueue("assets/particleSystems");
    assets.manager().enqueue("assets/images");
    assets.manager().loadAll();

    auto charging = assets.getParticleSystem(std::string(FingerAssets::IMG_PS_BASIC), "ps_charging");
    ASSERT_NE(charging, nullptr);
    EXPECT_FALSE(charging->isEmitting()) << "made stopped";
    // A new system emits only after start, so whoever asks for one has to start it.
    charging->start();
    EXPECT_TRUE(charging->isEmitting());

    // Neither the texture nor the configuration exists, yet the result is an object that can be
    // started and advanced. After a full second it still holds no particles.
    auto missing = assets.getParticleSystem("img_gone", "ps_gone");
    ASSERT_NE(missing, nullptr);
    missing->start();
    missing->advanceTime(1);
    EXPECT_EQ(missing->numParticles(), 0u);
}

// Configurations are parsed once and kept: a bad one warns once, not at every emitter made from it, and a
// configuration loaded anew is read (and judged) anew.
TEST_F(FingerAssetsTest, ParticleConfigurationsAreKeptBadOnesWarnOnceAndReloadsCount) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("finger-ps-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "ps");
    auto write = [&](const std::string& file, const std::string& body) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before loading. Opening it again replaces the old text.
        std::ofstream(dir / "ps" / file) << "<particleEmitterConfig>" << body << "</particleEmitterConfig>";
    };
    write("ps_seven.xml", R"(<maxParticles value="7"/>)");
    write("ps_bad.xml", R"(<maxParticles value="many"/>)");
    auto& assets = FingerAssets::instance();
    assets.manager().setRootFolder(dir.string());
    assets.manager().enqueue("ps");
    assets.manager().loadAll();

    for (int use = 0; use < 3; ++use) {
        // No texture is called img_none, and still the capacity is the one from the configuration.
        // A malformed configuration gives 0.
        EXPECT_EQ(assets.getParticleSystem("img_none", "ps_seven")->capacity(), 7u);
        EXPECT_EQ(assets.getParticleSystem("img_none", "ps_bad")->capacity(), 0u);
    }
    auto warnings = log.warnings();
    // Three uses and one warning: parsing at each use would have logged three. The assertion also
    // guards the index below.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'ps_bad' is malformed"), std::string::npos) << warnings[0];

    write("ps_seven.xml", R"(<maxParticles value="9"/>)");
    write("ps_bad.xml", R"(<maxParticles value="lots"/>)");
    // Queuing the same folder again replaces the configurations loaded before. Without this load
    // the changed files would not be seen, and the capacity would stay 7.
    assets.manager().enqueue("ps");
    assets.manager().loadAll();
    for (int use = 0; use < 2; ++use) {
        EXPECT_EQ(assets.getParticleSystem("img_none", "ps_seven")->capacity(), 9u);
        EXPECT_EQ(assets.getParticleSystem("img_none", "ps_bad")->capacity(), 0u);
    }
    // The log still holds the first warning, so 2 means one new one for two further uses.
    EXPECT_EQ(log.warnings().size(), 2u) << "the new bad file once more";
    std::filesystem::remove_all(dir);
}

TEST_F(FingerAssetsTest, FontSmoothingIsKeptPerFont) {
    // The setting is kept by name alone: no font is loaded here. A name without a setting gives an
    // empty string, and setting one font leaves the others as they were.
    EXPECT_EQ(FingerAssets::fontSmoothing("godBlackWhite"), "");
    FingerAssets::setFontSmoothing("godBlackWhite", "none");
    EXPECT_EQ(FingerAssets::fontSmoothing("godBlackWhite"), "none");
    EXPECT_EQ(FingerAssets::fontSmoothing("other"), "");
}

}  // namespace
