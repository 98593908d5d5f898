// Loads the generated asset folder through the engine's asset manager, as the game does at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/SdlRenderer.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/TextField.hpp"
#include "engine/display/Texture.hpp"
#include "tools/assetgen/Manifest.hpp"

namespace {

using assetgen::Entry;
using assetgen::Manifest;

// Paths are relative to the root folder that SetUpTestSuite sets to the build directory, and they
// are enqueued in this order.
const char* const kFolders[] = {"assets/sprites/1x", "assets/images",          "assets/logos",
                                "assets/fonts",      "assets/particleSystems", "assets/audio"};

// The load runs once for the whole suite and the tests only read its results, so they pass in
// whatever order they run. A test that changed the manager or the progress list would affect the
// others.
class GeneratedAssets : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The manifest comes from the source tree and the assets from the build tree, so the tests
        // compare what was asked for with what was generated.
        manifest_ = new Manifest(Manifest::load(FINGER_SOURCE_DIR "/tools/assetgen/manifest"));
        assets_ = new eng::AssetManager();
        assets_->setRootFolder(FINGER_BUILD_DIR);
        for (const char* f : kFolders) assets_->enqueue(f);
        progress_ = new std::vector<double>();
        // The callback appends through progress_, so the vector has to exist before the queue
        // starts. It captures nothing because progress_ is static.
        assets_->loadQueue([](double f) { progress_->push_back(f); });
        // A frame's worth of loading at a time, as the loading screen drives it.
        for (int guard = 0; assets_->isLoading() && guard < 100000; ++guard) assets_->update();
    }
    static void TearDownTestSuite() {
        delete assets_;
        delete manifest_;
        delete progress_;
    }

    static const Manifest* manifest_;
    static eng::AssetManager* assets_;
    static std::vector<double>* progress_;
};

const Manifest* GeneratedAssets::manifest_ = nullptr;
eng::AssetManager* GeneratedAssets::assets_ = nullptr;
std::vector<double>* GeneratedAssets::progress_ = nullptr;

TEST_F(GeneratedAssets, ProgressClimbsInSlicesAndEndsWithExactlyOneOne) {
    // The setup loop gives up after 100000 updates, so a load that never finishes fails here
    // instead of hanging the run.
    ASSERT_FALSE(assets_->isLoading());
    ASSERT_GT(progress_->size(), 2u) << "the folder loads over several updates";
    int ones = 0;
    double last = 0;
    for (double f : *progress_) {
        EXPECT_GT(f, 0);
        EXPECT_LE(f, 1);
        // Equal neighbours are allowed: 0.4, 0.4, 1.0 passes, while 0.4, 0.3 does not.
        EXPECT_GE(f, last);
        last = f;
        // The comparison adds 0 or 1. It is exact on purpose, so a final 0.9999 would leave the
        // count at 0.
        ones += f == 1.0;
    }
    EXPECT_EQ(ones, 1);
    EXPECT_EQ(progress_->back(), 1.0);
}

TEST_F(GeneratedAssets, EveryManifestAssetIsFoundByItsName) {
    for (const Entry& e : manifest_->entries()) {
        // Kinds that match none of these branches, such as a body outside the atlas, are passed
        // over without a check.
        if (e.inAtlas() || e.kind == "image" || e.kind == "logo") {
            for (const std::string& n : e.textureNames()) EXPECT_NE(assets_->texture(n), nullptr) << n;
            if (e.kind == "clip") {
                // The lookup takes the clip's bare name, so a surplus would mean that other
                // textures were gathered along with its frames.
                EXPECT_EQ(assets_->textures(e.name).size(), std::size_t(e.count())) << e.name;
            }
        } else if (e.kind == "sound" || e.kind == "music") {
            EXPECT_NE(assets_->sound(e.name), nullptr) << e.name;
        } else if (e.kind == "font") {
            EXPECT_NE(assets_->font(e.name), nullptr) << e.name;
        } else if (e.kind == "particle") {
            EXPECT_NE(assets_->particleConfig(e.name), nullptr) << e.name;
        }
    }
}

// Counts the pixels of a stage rectangle that differ from the background.
int drawnPixels(const eng::Bitmap& px, int x, int y, int w, int h, std::uint32_t background) {
    int n = 0;
    // The far edges are exclusive: y=198 with h=24 covers rows 198 to 221. The mask drops the
    // lowest byte, so 0x10203000 and 0x102030FF count as the same colour.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) n += (px.pixel(i, j) & 0xFFFFFF00u) != (background & 0xFFFFFF00u);
    return n;
}

TEST_F(GeneratedAssets, ATestSceneShowsSpritesAClipFrameAndText) {
    auto renderer = eng::SdlRenderer::createHeadless({160, 240});
    eng::Stage stage{{160, 240}};
    std::vector<const Entry*> stills;
    // At most 40 wide with gaps of 4, three stills end by x = 4 + 3 * 44 = 136, inside the 160
    // wide stage.
    for (const Entry* e : manifest_->ofKind("still"))
        if (e->w >= 8 && e->h >= 8 && e->w <= 40 && e->h <= 40) stills.push_back(e);
    const std::vector<const Entry*> clips = manifest_->ofKind("clip");
    // These must be ASSERTs, since stills[0] to stills[2] and clips[0] are indexed below.
    ASSERT_GE(stills.size(), 3u);
    ASSERT_FALSE(clips.empty());

    double x = 4;
    for (int i = 0; i < 3; ++i) {  // a few small stills side by side
        auto img = std::make_shared<eng::Image>(assets_->texture(stills[i]->name));
        img->setPosition(x, 4);
        x += img->width() + 4;
        stage.addChild(img);
    }
    auto clip = std::make_shared<eng::MovieClip>(assets_->textures(clips[0]->name));
    clip->setCurrentFrame(1);
    clip->setPosition(4, 90);
    stage.addChild(clip);
    auto text = std::make_shared<eng::TextField>(150, 20, "Score 1234", assets_->font("godBlackWhite"));
    text->setPosition(4, 200);
    stage.addChild(text);

    renderer->clear();
    renderer->drawStage(stage);
    const eng::Bitmap px = renderer->readPixels();
    // Saved before the checks, so the picture is there to look at when one fails.
    px.savePng(FINGER_BUILD_DIR "/generated_scene.png");
    // The bottom right corner lies below the text box, which ends at 200 + 20 = 220, so it serves
    // as the background sample.
    const std::uint32_t bg = px.pixel(159, 239);
    EXPECT_GT(drawnPixels(px, 0, 0, 160, 80, bg), 20) << "stills";
    EXPECT_GT(drawnPixels(px, 0, 86, 160, 100, bg), 10) << "clip frame";
    EXPECT_GT(drawnPixels(px, 0, 198, 160, 24, bg), 20) << "text";
}

}  // namespace
