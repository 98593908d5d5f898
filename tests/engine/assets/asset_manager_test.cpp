/*
 * Loads small hand-made asset folders and checks what the manager then offers: textures, fonts,
 * sounds and XML by name, names by prefix, and logical sizes at different scale factors. The
 * fixture writes one folder of each kind, and its tests queue them, start a load and either step
 * it with update or finish it with loadAll. Progress reports get close attention: how many there
 * are, that they rise, and that 1.0 comes once at the end. The later tests build their own smaller
 * folders or add textures directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/assets/AssetManager.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/BitmapFont.hpp"
#include "engine/display/Texture.hpp"
#include "tests/engine/assets/AssetFixtures.hpp"

using assettest::AssetDir;
using assettest::LogCapture;
using eng::AssetManager;

namespace {

// One folder of each kind, the way the game lays its assets out.
class AssetManagerTest : public ::testing::Test {
  protected:
    // Writes 11 files that count as assets, plus a text file that does not. The number matters:
    // the progress and time budget tests derive their call counts from it.
    void SetUp() override {
        // Atlas: left half red, right half blue; its own image must not show up as a texture.
        eng::Bitmap sheet(16, 8, 0xFF0000FF);
        // Repaints the 8 x 8 square starting at x = 8, so each region has one plain colour and a
        // mixed-up rectangle shows in its first pixel.
        sheet.fill(8, 0, 8, 8, 0x0000FFFF);
        dir.png("assets/sprites/1x/sheet.png", sheet);
        dir.text("assets/sprites/1x/sheet.xml",
                 assettest::atlasXml("sheet.png", assettest::sub("img_red", 0, 0, 8, 8) +
                                                      assettest::sub("img_blue", 8, 0, 8, 8)));
        dir.png("assets/images/img_backdrop.png", 4, 6);
        dir.png("assets/images/deeper/basic_particle.png", 2, 2);
        dir.png("assets/fonts/tiny.png", 16, 8);
        dir.text("assets/fonts/godTiny.fnt", assettest::fontXml("tiny.png"));
        dir.text("assets/particleSystems/ps_spark.xml", assettest::emitterXml());
        // Well-formed XML that is no emitter: it must be found through xml() but not through
        // particleConfig().
        dir.text("assets/particleSystems/layout.xml", "<layout><row/></layout>");
        dir.wav("assets/audio/sound/sfx_pop.wav");
        dir.wav("assets/audio/music/bgm_theme.ogg");  // a path only: nothing decodes it while loading
        // Has neither the sfx_ nor the bgm_ prefix, for the test that leaves a sound without a
        // group.
        dir.wav("assets/audio/sound/jingle.wav");
        dir.text("assets/images/readme.txt", "not an asset");
        assets.setRootFolder(dir.root().string());
    }

    void enqueueAll() {
        for (const char* f : {"assets/audio/music", "assets/audio/sound", "assets/fonts",
                              "assets/particleSystems", "assets/images", "assets/sprites/1x"})
            assets.enqueue(f);
    }

    // Declared before the manager, so it is destroyed after it and the files exist for the
    // manager's whole life.
    AssetDir dir;
    AssetManager assets;
};

TEST_F(AssetManagerTest, ProgressComesOnlyFromUpdatesAndEndsWithOneExactOne) {
    enqueueAll();
    assets.setFilesPerUpdate(2);
    std::vector<double> calls;
    bool idleAtEnd = false;
    assets.loadQueue([&](double f) {
        calls.push_back(f);
        // Read inside the callback, because checking after update returns could not tell whether
        // the manager was already idle during the last call.
        if (f == 1.0) idleAtEnd = !assets.isLoading();
    });
    EXPECT_TRUE(calls.empty()) << "no call back inside loadQueue";
    EXPECT_TRUE(assets.isLoading());

    // Far more updates than the load needs, so a report made after the end would show up in the
    // count below.
    for (int frame = 0; frame < 50; ++frame) {
        const std::size_t before = calls.size();
        assets.update();
        // The update that finishes the load is left out here. The total of 6 covers it: 11 files
        // at 2 each take five full updates and one with a single file.
        if (assets.isLoading()) {
            EXPECT_EQ(calls.size(), before + 1) << "one call per loading update";
        }
    }
    // 11 asset files (the atlas's image and the font's page count), 2 a frame.
    ASSERT_EQ(calls.size(), 6u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_GT(calls[i], 0.0);
        EXPECT_LE(calls[i], 1.0);
        // Each report must exceed the one before, and any report except the last must stay below
        // 1.
        if (i > 0) {
            EXPECT_GT(calls[i], calls[i - 1]);
        }
        if (i + 1 < calls.size()) {
            EXPECT_LT(calls[i], 1.0);
        }
    }
    EXPECT_EQ(calls.back(), 1.0);
    EXPECT_TRUE(idleAtEnd) << "the last call sees the manager idle";
    EXPECT_FALSE(assets.isLoading());
}

// By time, an update loads at least one file, and a budget no load can spend loads everything at once; a
// budget of 0 goes back to the file count.
TEST_F(AssetManagerTest, ATimeBudgetLoadsAtLeastAFileAnUpdateAndAtMostWhatFits) {
    struct Case {
        double budget;
        std::size_t calls;  // updates until loaded (11 files)
    };
    // A tiny budget still loads one file an update, so 11 updates. An hour fits everything into
    // one. With 0 the count of 2 files applies again, giving 6.
    for (const Case c : {Case{1e-12, 11}, Case{3600, 1}, Case{0, 6}}) {
        AssetManager fresh;
        fresh.setRootFolder(dir.root().string());
        for (const char* f : {"assets/audio/music", "assets/audio/sound", "assets/fonts",
                              "assets/particleSystems", "assets/images", "assets/sprites/1x"})
            fresh.enqueue(f);
        fresh.setFilesPerUpdate(2);
        // Sets a working budget first, so the case with 0 has to switch it off and does not just
        // keep a default.
        fresh.setTimeBudget(0.5);
        fresh.setTimeBudget(c.budget);
        std::size_t calls = 0;
        fresh.loadQueue([&](double) { ++calls; });
        for (int frame = 0; frame < 50 && fresh.isLoading(); ++frame) fresh.update();
        EXPECT_FALSE(fresh.isLoading()) << c.budget;
        EXPECT_EQ(calls, c.calls) << c.budget;
        EXPECT_NE(fresh.font("godTiny"), nullptr) << c.budget;
    }
}

TEST_F(AssetManagerTest, StartingALoadFailsWhileLoadingOrWithNothingQueued) {
    // Nothing is queued yet, so both ways to start must refuse.
    EXPECT_THROW(assets.loadQueue([](double) {}), std::runtime_error);
    EXPECT_THROW(assets.loadAll(), std::runtime_error);

    assets.enqueue("assets/images");
    assets.loadQueue([](double) {});
    // Queuing during a load is allowed, but the folder waits for the next load instead of joining
    // the running one.
    assets.enqueue("assets/fonts");
    EXPECT_THROW(assets.loadQueue([](double) {}), std::runtime_error);
    assets.loadAll();  // finishes the running load, the fonts stay queued
    EXPECT_FALSE(assets.isLoading());
    EXPECT_EQ(assets.font("godTiny"), nullptr);
    EXPECT_EQ(assets.numQueued(), 1u);

    // A finished manager loads the next queue; the earlier assets stay.
    std::vector<double> calls;
    // Loading all at once makes a single report, 1.0, and no steps before it.
    assets.loadAll([&](double f) { calls.push_back(f); });
    EXPECT_EQ(calls, std::vector<double>{1.0});
    EXPECT_NE(assets.font("godTiny"), nullptr);
    EXPECT_NE(assets.texture("img_backdrop"), nullptr);
}

TEST_F(AssetManagerTest, AFolderWithNoAssetsStillEndsWithOne) {
    dir.text("assets/empty/notes.txt", "nothing to load");
    assets.enqueue("assets/empty");
    std::vector<double> calls;
    // A queued folder without assets is not the same as an empty queue: this start must not throw.
    assets.loadQueue([&](double f) { calls.push_back(f); });
    EXPECT_TRUE(calls.empty());
    assets.update();
    // The second update checks that the final report is not repeated.
    assets.update();
    EXPECT_EQ(calls, std::vector<double>{1.0});
}

TEST_F(AssetManagerTest, EveryAssetIsFoundByItsFileName) {
    enqueueAll();
    LogCapture log;
    assets.loadAll();
    EXPECT_TRUE(log.warnings().empty());

    // Atlas regions by their names, with the pixels of their own part of the sheet.
    const auto red = assets.texture("img_red");
    const auto blue = assets.texture("img_blue");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    // Colours read as 0xRRGGBBAA. Pixel (0, 0) of a region is counted from the region's own
    // corner, so for blue it is (8, 0) of the sheet.
    EXPECT_EQ(red->readPixels().pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(blue->readPixels().pixel(0, 0), 0x0000FFFFu);
    EXPECT_EQ(assets.texture("sheet"), nullptr) << "an atlas's image is not a texture of its own";
    EXPECT_EQ(assets.texture("tiny"), nullptr) << "a font's page is not a texture of its own";

    // Standalone images, also from a subfolder.
    ASSERT_NE(assets.texture("img_backdrop"), nullptr);
    EXPECT_DOUBLE_EQ(assets.texture("img_backdrop")->width(), 4);
    EXPECT_DOUBLE_EQ(assets.texture("img_backdrop")->height(), 6);
    EXPECT_NE(assets.texture("basic_particle"), nullptr);

    const auto font = assets.font("godTiny");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->numGlyphs(), 2u);
    EXPECT_NE(font->glyph('B'), nullptr);

    ASSERT_NE(assets.particleConfig("ps_spark"), nullptr);
    EXPECT_EQ(*assets.particleConfig("ps_spark"), assettest::emitterXml());
    // An emitter is reachable through both look-ups, and they return the same pointer.
    EXPECT_EQ(assets.xml("ps_spark"), assets.particleConfig("ps_spark"));
    ASSERT_NE(assets.xml("layout"), nullptr);
    EXPECT_NE(assets.xml("layout")->find("<row/>"), std::string::npos);
    EXPECT_EQ(assets.particleConfig("layout"), nullptr);

    ASSERT_NE(assets.sound("sfx_pop"), nullptr);
    // A sound entry is the path of its file, not decoded audio.
    EXPECT_EQ(*assets.sound("sfx_pop"), dir.path("assets/audio/sound/sfx_pop.wav"));
    ASSERT_NE(assets.sound("bgm_theme"), nullptr);
    // Names come back sorted, whatever folder they were loaded from.
    EXPECT_EQ(assets.soundNames(), (std::vector<std::string>{"bgm_theme", "jingle", "sfx_pop"}));
    EXPECT_EQ(assets.soundNames("sfx_"), std::vector<std::string>{"sfx_pop"});
}

TEST_F(AssetManagerTest, SoundsJoinTheGroupsTheCallerPicks) {
    enqueueAll();
    assets.loadAll();
    eng::SoundManager sounds(std::make_unique<eng::SilentBackend>());
    // The callback maps each name to a group, and nullopt leaves the sound out. Two of the three
    // loaded sounds get a group, so 2 is the expected count.
    const auto registered =
        assets.registerSounds(sounds, [](const std::string& name) -> std::optional<std::string> {
            if (name.starts_with("sfx_")) return "SFX";
            if (name.starts_with("bgm_")) return "BGM";
            return std::nullopt;
        });
    // The .ogg holds WAV bytes; the silent backend measures by content, so it registers too.
    EXPECT_EQ(registered, 2u);
    EXPECT_TRUE(sounds.hasSound("sfx_pop"));
    EXPECT_TRUE(sounds.hasSound("bgm_theme"));
    EXPECT_FALSE(sounds.hasSound("jingle")) << "no group, not registered";
}

TEST_F(AssetManagerTest, AFolderQueuedLaterOverridesANameAndHiddenFilesAreSkipped) {
    // Same name as the 4 x 6 image in assets/images but 9 x 9, so the width tells which one won.
    dir.png("assets/override/img_backdrop.png", 9, 9);
    // One hidden folder with an ordinary file name inside, and below it one hidden file in an
    // ordinary folder.
    dir.png("assets/override/.cache/img_hidden.png", 1, 1);
    dir.png("assets/override/.img_dot.png", 1, 1);
    enqueueAll();
    assets.enqueue("assets/override");
    LogCapture log;
    assets.loadAll();
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_EQ(assets.texture("img_hidden"), nullptr) << "hidden folders are skipped";
    EXPECT_EQ(assets.texture(".img_dot"), nullptr);
    ASSERT_NE(assets.texture("img_backdrop"), nullptr);
    EXPECT_DOUBLE_EQ(assets.texture("img_backdrop")->width(), 9);
}

TEST_F(AssetManagerTest, ASingleFileCanBeQueued) {
    assets.enqueue("assets/images/img_backdrop.png");
    assets.loadAll();
    EXPECT_NE(assets.texture("img_backdrop"), nullptr);
    // Its neighbour in a subfolder stays out, since a queued file does not bring its folder along.
    EXPECT_EQ(assets.texture("basic_particle"), nullptr);
}

// Clip frames and sets: a prefix matches every longer name, in ascending name order.
TEST(AssetPrefixes, PrefixLookupsComeBackInNameOrder) {
    AssetDir dir;
    // All regions use the same 2 x 2 rectangle, because this test looks at names and not at
    // pixels.
    std::string subs;
    // Written out of order on purpose: frame order must come from the names.
    for (const char* n :
         {"img_walk0002", "img_walk0000", "img_walk_shadow", "img_walk0001", "img_wall", "img_a"})
        subs += assettest::sub(n, 0, 0, 2, 2);
    dir.png("s/atlas.png", 4, 4);
    dir.text("s/atlas.xml", assettest::atlasXml("atlas.png", subs));
    dir.png("s/img_walk0003.png", 3, 3);  // a standalone image joins the same name order
    AssetManager assets;
    assets.setRootFolder(dir.root().string());
    assets.enqueue("s");
    assets.loadAll();

    // '_' sorts after the digits, so the shadow comes last. The standalone 0003 sits between atlas
    // regions because names from both sources share one order.
    const std::vector<std::string> walk{"img_walk0000", "img_walk0001", "img_walk0002", "img_walk0003",
                                        "img_walk_shadow"};
    EXPECT_EQ(assets.textureNames("img_walk"), walk);
    const auto textures = assets.textures("img_walk");
    ASSERT_EQ(textures.size(), walk.size());
    for (std::size_t i = 0; i < walk.size(); ++i) EXPECT_EQ(textures[i], assets.texture(walk[i])) << walk[i];

    // The five walk names plus img_wall.
    EXPECT_EQ(assets.textureNames("img_wal").size(), 6u);
    EXPECT_EQ(assets.textureNames("img_walk0001"), std::vector<std::string>{"img_walk0001"});
    EXPECT_EQ(assets.textureNames("").size(), 7u);
    EXPECT_TRUE(assets.textureNames("img_walks").empty());
    EXPECT_TRUE(assets.textureNames("img_z").empty());
    EXPECT_EQ(assets.texture("img_walk"), nullptr) << "exact look-up takes no prefix";
    // The first name of a prefix is the first of its list: none past the prefix's names, none before them.
    for (const char* prefix : {"img_walk", "img_wal", "img_walk0001", "", "img_walks", "img_z", "img_b"}) {
        // Some prefixes match nothing but still sort among the names: the next name after
        // img_walks is img_wall, and after img_b it is img_walk0000. Returning that neighbour
        // would be wrong, so the result must be null.
        const auto names = assets.textureNames(prefix);
        const auto* first = assets.firstTextureName(prefix);
        if (names.empty()) {
            EXPECT_EQ(first, nullptr) << prefix;
        } else {
            // ASSERT stops the test here, because the next check dereferences the pointer.
            ASSERT_NE(first, nullptr) << prefix;
            EXPECT_EQ(*first, names.front()) << prefix;
        }
    }
}

TEST(AssetPrefixes, RandomNamesComeFromThePrefixAndCoverIt) {
    AssetManager assets;
    for (const char* n : {"img_stone_a", "img_stone_b", "img_stone_c", "img_stick"})
        assets.addTexture(n, eng::Texture::solid(1, 1, 0));
    // A fixed seed makes the run repeatable. With 200 picks from three names, missing one would
    // take odds of roughly 3 * (2/3)^200.
    eng::seedRandom(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(assets.randomTextureName("img_stone"));
    // img_stick must not be among them: it shares img_st but not the whole prefix.
    EXPECT_EQ(seen, (std::set<std::string>{"img_stone_a", "img_stone_b", "img_stone_c"}));

    // Same seed, same picks.
    eng::seedRandom(3);
    const std::string first = assets.randomTextureName("img_st");
    eng::seedRandom(3);
    EXPECT_EQ(assets.randomTextureName("img_st"), first);
    EXPECT_EQ(assets.randomTextureName("img_none"), "");
}

TEST(AssetLookups, MissingNamesGiveNullAndLogNothing) {
    AssetDir dir;
    dir.png("a/img_one.png", 1, 1);
    AssetManager assets;
    assets.setRootFolder(dir.root().string());
    assets.enqueue("a");
    assets.loadAll();
    // Starts after loading, so any line it holds comes from the look-ups below.
    LogCapture log;
    EXPECT_EQ(assets.texture("img_two"), nullptr);
    // A leading part of the existing img_one, which an exact look-up must not accept.
    EXPECT_EQ(assets.texture("img_on"), nullptr);
    EXPECT_TRUE(assets.textures("img_two").empty());
    EXPECT_TRUE(assets.textureNames("img_two").empty());
    EXPECT_EQ(assets.randomTextureName("img_two"), "");
    EXPECT_EQ(assets.sound("sfx_none"), nullptr);
    EXPECT_EQ(assets.xml("none"), nullptr);
    EXPECT_EQ(assets.particleConfig("ps_none"), nullptr);
    EXPECT_EQ(assets.font("godBlackWhite"), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST(AssetScale, SpriteFoldersUseTheShortestDecimalForm) {
    // Whole factors have no decimal point, and fractions no trailing zeros: 3 gives "3x", 1.25
    // gives "1.25x".
    const std::pair<double, const char*> cases[] = {
        {1, "assets/sprites/1x"},       {2, "assets/sprites/2x"}, {1.5, "assets/sprites/1.5x"},
        {0.75, "assets/sprites/0.75x"}, {3, "assets/sprites/3x"}, {1.25, "assets/sprites/1.25x"}};
    for (const auto& [factor, folder] : cases)
        EXPECT_EQ(AssetManager::spriteFolder(factor), folder) << factor;
    AssetManager assets;
    EXPECT_THROW(assets.setScaleFactor(0), std::invalid_argument);
    EXPECT_THROW(assets.setScaleFactor(-1), std::invalid_argument);
    // The refused values must leave the factor at its default of 1.
    EXPECT_DOUBLE_EQ(assets.scaleFactor(), 1);
}

TEST(AssetScale, TexturesKnowTheirScaleAndLogicalSize) {
    struct Case {
        double factor;
        // Pixels divided by the factor: at 1.5, 24 x 12 becomes 16 x 8.
        double logicalW, logicalH;  // of a 24 x 12 px image
    };
    for (const Case c : {Case{1, 24, 12}, Case{2, 12, 6}, Case{1.5, 16, 8}}) {
        AssetDir dir;
        const std::string folder = AssetManager::spriteFolder(c.factor);
        dir.png(folder + "/img_wide.png", 24, 12);
        dir.png(folder + "/atlas.png", 24, 12);
        dir.text(folder + "/atlas.xml",
                 assettest::atlasXml("atlas.png", assettest::sub("img_cell", 12, 0, 12, 12)));
        dir.png(folder + "/tiny.png", 16, 8);
        // The same font format under the .xml ending, which must be recognised as a font and not
        // kept as plain XML.
        dir.text(folder + "/godTiny.xml", assettest::fontXml("tiny.png"));
        dir.png("assets/logos/img_logo.png", 24, 12);
        AssetManager assets;
        assets.setRootFolder(dir.root().string());
        assets.setScaleFactor(c.factor);
        assets.enqueue(folder);
        assets.enqueue("assets/logos", 1.0);  // a folder drawn at one factor whatever the device
        assets.loadAll();

        const auto wide = assets.texture("img_wide");
        ASSERT_NE(wide, nullptr) << c.factor;
        EXPECT_DOUBLE_EQ(wide->scale(), c.factor);
        EXPECT_DOUBLE_EQ(wide->width(), c.logicalW);
        EXPECT_DOUBLE_EQ(wide->height(), c.logicalH);
        const auto cell = assets.texture("img_cell");
        ASSERT_NE(cell, nullptr) << c.factor;
        EXPECT_DOUBLE_EQ(cell->scale(), c.factor);
        // The region is 12 x 12 px, so both its sides equal the logical height of the 12 px high
        // image: 12, 6 and 8 in the three cases.
        EXPECT_DOUBLE_EQ(cell->width(), c.logicalH);
        EXPECT_DOUBLE_EQ(cell->height(), c.logicalH);
        ASSERT_NE(assets.font("godTiny"), nullptr);
        // The font file says size 8 in pixels, so it shrinks with the factor as well: at 2 it is
        // 4.
        EXPECT_DOUBLE_EQ(assets.font("godTiny")->size(), 8 / c.factor);
        ASSERT_NE(assets.texture("img_logo"), nullptr);
        // Stays 24 in every case, because the folder was queued with its own factor of 1.
        EXPECT_DOUBLE_EQ(assets.texture("img_logo")->width(), 24);
    }
}

}  // namespace
