#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/assets/AssetManager.hpp"
#include "tests/engine/assets/AssetFixtures.hpp"

using assettest::AssetDir;
using assettest::LogCapture;
using eng::AssetManager;

namespace {

// Each bad file costs one WARNING line naming it and only its own asset: the good files beside it load.
struct BadInput {
    const char* label;
    std::function<void(const AssetDir&)> write;  // writes the bad file(s) into "bad/"
    const char* named;                           // the file the warning must name
    std::function<bool(const AssetManager&)> skipped;
};

const BadInput kBadInputs[] = {
    {"malformed atlas XML",
     [](const AssetDir& d) {
         d.png("bad/sheet.png", 8, 8);
         d.text("bad/sheet.xml", "<TextureAtlas imagePath=\"sheet.png\"><SubTexture name=\"img_x\"");
     },
     "sheet.xml", [](const AssetManager& a) { return !a.texture("img_x"); }},
    {"atlas rect leaving its image",
     [](const AssetDir& d) {
         d.png("bad/sheet.png", 8, 8);
         d.text("bad/sheet.xml", assettest::atlasXml("sheet.png", assettest::sub("img_x", 0, 0, 4, 4) +
                                                                      assettest::sub("img_y", 6, 0, 4, 4)));
     },
     "sheet.xml", [](const AssetManager& a) { return !a.texture("img_x") && !a.texture("img_y"); }},
    {"atlas without its image",
     [](const AssetDir& d) {
         d.text("bad/sheet.xml", assettest::atlasXml("gone.png", assettest::sub("img_x", 0, 0, 4, 4)));
     },
     "gone.png", [](const AssetManager& a) { return !a.texture("img_x"); }},
    {"atlas image above its folder",
     [](const AssetDir& d) {
         d.png("outside.png", 8, 8);
         d.text("bad/sheet.xml", assettest::atlasXml("../outside.png", assettest::sub("img_x", 0, 0, 4, 4)));
     },
     "sheet.xml", [](const AssetManager& a) { return !a.texture("img_x") && !a.texture("outside"); }},
    {"atlas image at an absolute path",
     [](const AssetDir& d) {
         const std::string abs = d.png("outside.png", 8, 8);
         d.text("bad/sheet.xml", assettest::atlasXml(abs, assettest::sub("img_x", 0, 0, 4, 4)));
     },
     "sheet.xml", [](const AssetManager& a) { return !a.texture("img_x"); }},
    {"undecodable PNG", [](const AssetDir& d) { d.text("bad/img_broken.png", "this is not a PNG"); },
     "img_broken.png", [](const AssetManager& a) { return !a.texture("img_broken"); }},
    {"font without its page",
     [](const AssetDir& d) { d.text("bad/godTiny.fnt", assettest::fontXml("missing.png")); }, "godTiny.fnt",
     [](const AssetManager& a) { return !a.font("godTiny"); }},
    {"font page above its folder",
     [](const AssetDir& d) {
         d.png("page.png", 16, 8);
         d.text("bad/godTiny.fnt", assettest::fontXml("../page.png"));
     },
     "godTiny.fnt", [](const AssetManager& a) { return !a.font("godTiny"); }},
    {"font missing an attribute",
     [](const AssetDir& d) {
         d.png("bad/tiny.png", 16, 8);
         std::string xml = assettest::fontXml("tiny.png");
         xml.erase(xml.find(" xadvance=\"5\""), 13);
         d.text("bad/godTiny.fnt", xml);
     },
     "godTiny.fnt", [](const AssetManager& a) { return !a.font("godTiny") && !a.texture("tiny"); }},
    {"malformed emitter file",
     [](const AssetDir& d) { d.text("bad/ps_bad.xml", "<particleEmitterConfig><maxParticles value=\"5\">"); },
     "ps_bad.xml", [](const AssetManager& a) { return !a.particleConfig("ps_bad") && !a.xml("ps_bad"); }},
};

TEST(AssetErrors, EachBadFileWarnsOnceAndTheRestLoads) {
    for (const BadInput& c : kBadInputs) {
        SCOPED_TRACE(c.label);
        AssetDir dir;
        c.write(dir);
        dir.png("bad/img_good.png", 2, 2);
        dir.text("bad/ps_good.xml", assettest::emitterXml());
        dir.png("later/img_later.png", 2, 2);
        AssetManager assets;
        assets.setRootFolder(dir.root().string());
        assets.enqueue("bad");
        assets.enqueue("later");
        assets.setFilesPerUpdate(1);

        LogCapture log;
        std::vector<double> calls;
        assets.loadQueue([&](double f) { calls.push_back(f); });
        for (int i = 0; i < 20 && assets.isLoading(); ++i) assets.update();

        const auto warnings = log.warnings();
        EXPECT_EQ(warnings.size(), 1u);
        for (const auto& w : warnings) EXPECT_NE(w.find(c.named), std::string::npos) << w;
        EXPECT_TRUE(c.skipped(assets));
        EXPECT_NE(assets.texture("img_good"), nullptr);
        EXPECT_NE(assets.particleConfig("ps_good"), nullptr);
        EXPECT_NE(assets.texture("img_later"), nullptr);
        EXPECT_FALSE(assets.isLoading());
        EXPECT_EQ(calls.empty() ? 0.0 : calls.back(), 1.0);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), 1.0), 1);
    }
}

TEST(AssetErrors, AMissingFolderWarnsAndTheQueueGoesOn) {
    AssetDir dir;
    dir.png("here/img_here.png", 2, 2);
    AssetManager assets;
    assets.setRootFolder(dir.root().string());
    LogCapture log;
    assets.enqueue("assets/sprites/3x");
    assets.enqueue("here");
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("assets/sprites/3x"), std::string::npos);
    EXPECT_EQ(assets.numQueued(), 1u);
    assets.loadAll();
    EXPECT_NE(assets.texture("img_here"), nullptr);
    EXPECT_EQ(log.warnings().size(), 1u);

    // Only missing folders queued: nothing to load, so the start fails with a message.
    AssetManager empty;
    empty.setRootFolder(dir.root().string());
    empty.enqueue("nowhere");
    EXPECT_THROW(empty.loadQueue([](double) {}), std::runtime_error);
}

}  // namespace
