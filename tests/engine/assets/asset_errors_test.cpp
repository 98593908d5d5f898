/*
 * Feeds the asset manager one broken input at a time and checks that it costs exactly one warning
 * and its own asset, while good files still load. A table holds the cases: each writes its files
 * into a fresh temporary folder, gives the text the warning must contain, and has a check on the
 * loaded result. Helpers make the harder inputs by copying a generated font or PNG and changing a
 * small part, so the rest of the file stays valid. A separate test covers queued folders that do
 * not exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <regex>

#include "engine/assets/AssetManager.hpp"
#include "engine/display/BitmapFont.hpp"
#include "tests/engine/assets/AssetFixtures.hpp"

namespace fs = std::filesystem;
using assettest::AssetDir;
using assettest::LogCapture;
using eng::AssetManager;

namespace {

// Each bad file costs one WARNING line naming it and only its own asset: the good files beside it load.
struct BadInput {
    // Shown by SCOPED_TRACE, so a failure tells which row it came from.
    const char* label;
    std::function<void(const AssetDir&)> write;  // writes the bad file(s) into "bad/"
    const char* named;                           // the file the warning must name
    // Returns true when the outcome is as wanted. Depending on the row, that means the whole asset
    // is absent, or it loaded without its bad entry.
    std::function<bool(const AssetManager&)> skipped;
};

// The generated font, copied and changed: `extra` goes in with the chars, `kerning` replaces the kernings.
void generatedFont(const AssetDir& d, const std::string& extraChars, const std::string& kerning = "",
                   bool noChars = false) {
    // The page image is copied along with the font, because the font cannot load without it and
    // the case would then test the wrong fault.
    d.generated("fonts/godBlackWhite.fnt", "bad/godBlackWhite.fnt");
    d.generated("fonts/godBlackWhite.png", "bad/godBlackWhite.png");
    d.edit("bad/godBlackWhite.fnt", [&](std::string& xml) {
        // The space in the pattern keeps the enclosing <chars> tag from matching.
        if (noChars) xml = std::regex_replace(xml, std::regex("<char [^>]*/>"), "");
        // Finds the end of the opening <chars ...> tag, so the extra entries become its first
        // children.
        const auto chars = xml.find('>', xml.find("<chars"));
        xml.insert(chars + 1, extraChars);
        if (!kerning.empty()) {
            // Removes either form, self-closed or with children, so the list inserted below is the
            // only one. [\s\S] is used because a dot does not match line breaks in this regex
            // syntax.
            xml = std::regex_replace(xml, std::regex("<kernings[^>]*/>|<kernings[\\s\\S]*</kernings>"), "");
            xml.insert(xml.rfind("</font>"), "<kernings count=\"1\">" + kerning + "</kernings>");
        }
    });
}

// Both numbers are passed as text, so that a case can write values no integer holds, such as 1e300
// or 200.5.
std::string glyph(const std::string& id, const std::string& xadvance = "4") {
    return "<char id=\"" + id +
           "\" x=\"0\" y=\"0\" width=\"3\" height=\"7\" xoffset=\"0\" yoffset=\"1\" xadvance=\"" + xadvance +
           "\" page=\"0\" chnl=\"15\"/>";
}

// Whether the generated font loaded with its letters.
bool fontReads(const AssetManager& a) {
    // Two letters of the original font stand for the rest. They must survive whatever bad entry
    // was added.
    const auto font = a.font("godBlackWhite");
    return font && font->glyph('A') && font->glyph('z');
}

// Bitwise CRC-32 in its reflected form, as PNG chunks use it: the register starts as all ones and
// is inverted at the end.
std::uint32_t crc32(const unsigned char* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0u - (c & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // mixed in just for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A generated PNG whose header says it is w x h (with a correct checksum, so only the size is wrong).
void hugePng(const AssetDir& d, std::uint32_t w, std::uint32_t h) {
    d.generated("images/basic_particle.png", "bad/img_huge.png");
    d.edit("bad/img_huge.png", [&](std::string& png) {
        auto* b = reinterpret_cast<unsigned char*>(png.data());
        // PNG stores sizes with the high byte first. Width sits at offset 16, after the 8-byte
        // signature and the chunk's 4-byte length and 4-byte type, and height follows at 20. A
        // width of 4097 is written as 00 00 10 01.
        for (int i = 0; i < 4; ++i) {
            b[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
            b[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
        }
        // The checksum covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and
        // is stored right after them at 29. Without this update the file would be refused for its
        // checksum instead of its size.
        const std::uint32_t crc = crc32(b + 12, 17);
        for (int i = 0; i < 4; ++i) b[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    });
}

const BadInput kBadInputs[] = {
    // Corrupted copies of the generated files.
    {"font char id beyond Unicode", [](const AssetDir& d) { generatedFont(d, glyph("100000000000")); },
     "godBlackWhite.fnt", [](const AssetManager& a) { return fontReads(a); }},
    {"font char id negative", [](const AssetDir& d) { generatedFont(d, glyph("-5")); }, "godBlackWhite.fnt",
     [](const AssetManager& a) { return fontReads(a); }},
    {"font char id not whole", [](const AssetDir& d) { generatedFont(d, glyph("200.5")); },
     "godBlackWhite.fnt",
     [](const AssetManager& a) { return fontReads(a) && !a.font("godBlackWhite")->glyph(200); }},
    {"font xadvance of 1e300", [](const AssetDir& d) { generatedFont(d, glyph("200", "1e300")); },
     "godBlackWhite.fnt",
     [](const AssetManager& a) { return fontReads(a) && !a.font("godBlackWhite")->glyph(200); }},
    {"font kerning pair beyond Unicode",
     [](const AssetDir& d) {
         // The bad pair comes first and a good one follows: 65 and 86 are 'A' and 'V', and their
         // kerning of -1 must still be read.
         generatedFont(d, "",
                       "<kerning first=\"1e11\" second=\"65\" amount=\"-1\"/><kerning first=\"65\" "
                       "second=\"86\" amount=\"-1\"/>");
     },
     "godBlackWhite.fnt",
     [](const AssetManager& a) { return fontReads(a) && a.font("godBlackWhite")->kerning('A', 'V') == -1; }},
    {"font kerning of 1e300",
     [](const AssetDir& d) {
         // The pair itself is valid but its amount is not, so it is dropped and the kerning reads
         // as 0.
         generatedFont(d, "", "<kerning first=\"65\" second=\"86\" amount=\"1e300\"/>");
     },
     "godBlackWhite.fnt",
     [](const AssetManager& a) { return fontReads(a) && a.font("godBlackWhite")->kerning('A', 'V') == 0; }},
    {"font without chars", [](const AssetDir& d) { generatedFont(d, "", "", true); }, "godBlackWhite.fnt",
     [](const AssetManager& a) {
         // An empty font still counts as loaded. It warns but is not null.
         return a.font("godBlackWhite") && a.font("godBlackWhite")->numGlyphs() == 0;
     }},
    {"font path that is a folder",
     [](const AssetDir& d) {
         // A folder takes the font file's name and holds the page image. Neither a font nor a
         // texture from inside it may turn up.
         fs::create_directories(d.root() / "bad/godBlackWhite.fnt");
         d.generated("fonts/godBlackWhite.png", "bad/godBlackWhite.fnt/godBlackWhite.png");
     },
     "godBlackWhite.fnt",
     [](const AssetManager& a) { return !a.font("godBlackWhite") && !a.texture("godBlackWhite"); }},
    {"font page that is a folder",
     [](const AssetDir& d) {
         d.generated("fonts/godBlackWhite.fnt", "bad/godBlackWhite.fnt");
         fs::create_directories(d.root() / "bad/godBlackWhite.png");
     },
     "godBlackWhite.png", [](const AssetManager& a) { return !a.font("godBlackWhite"); }},
    {"atlas without sub-textures",
     [](const AssetDir& d) {
         d.generated("sprites/1x/atlas0.xml", "bad/atlas0.xml");
         d.generated("sprites/1x/atlas0.png", "bad/atlas0.png");
         d.edit("bad/atlas0.xml", [](std::string& xml) {
             // With its regions gone the atlas gives nothing, and its image must not fall back to
             // being a texture of its own.
             xml = std::regex_replace(xml, std::regex("<SubTexture [^>]*/>"), "");
         });
     },
     "atlas0.xml", [](const AssetManager& a) { return !a.texture("atlas0"); }},
    {"atlas that is a link to nothing",
     [](const AssetDir& d) {
         d.generated("sprites/1x/atlas0.png", "bad/atlas0.png");
         // gone.xml is never made, so the folder lists an entry that cannot be opened.
         fs::create_symlink(d.root() / "bad/gone.xml", d.root() / "bad/atlas0.xml");
     },
     "atlas0.xml", [](const AssetManager& a) { return !a.texture("img_zav_finger1_bip0000"); }},
    {"PNG claiming 30000 x 30000", [](const AssetDir& d) { hugePng(d, 30000, 30000); }, "30000 x 30000",
     [](const AssetManager& a) { return !a.texture("img_huge"); }},
    {"PNG claiming 4097 wide", [](const AssetDir& d) { hugePng(d, 4097, 8); }, "img_huge.png",
     [](const AssetManager& a) { return !a.texture("img_huge"); }},

    {"malformed atlas XML",
     [](const AssetDir& d) {
         d.png("bad/sheet.png", 8, 8);
         // The text breaks off inside a tag, so the parser cannot finish even the first region.
         d.text("bad/sheet.xml", "<TextureAtlas imagePath=\"sheet.png\"><SubTexture name=\"img_x\"");
     },
     "sheet.xml", [](const AssetManager& a) { return !a.texture("img_x"); }},
    {"atlas rect leaving its image",
     [](const AssetDir& d) {
         d.png("bad/sheet.png", 8, 8);
         // img_y spans x from 6 to 10 in an image 8 wide. The check also expects the valid img_x
         // to be missing: one bad region rejects the whole atlas.
         d.text("bad/sheet.xml", assettest::atlasXml("sheet.png", assettest::sub("img_x", 0, 0, 4, 4) +
                                                                      assettest::sub("img_y", 6, 0, 4, 4)));
     },
     "sheet.xml", [](const AssetManager& a) { return !a.texture("img_x") && !a.texture("img_y"); }},
    {"atlas without its image",
     [](const AssetDir& d) {
         // The warning must name the missing image, not the atlas that asks for it.
         d.text("bad/sheet.xml", assettest::atlasXml("gone.png", assettest::sub("img_x", 0, 0, 4, 4)));
     },
     "gone.png", [](const AssetManager& a) { return !a.texture("img_x"); }},
    {"atlas whose regions are all 0 x 0",
     [](const AssetDir& d) {
         d.png("bad/sheet.png", 8, 8);
         d.text("bad/sheet.xml", assettest::atlasXml("sheet.png", assettest::sub("img_x", 0, 0, 0, 0) +
                                                                      assettest::sub("img_y", 4, 4, 0, 0)));
     },
     "sheet.xml", [](const AssetManager& a) { return !a.texture("img_x") && !a.texture("img_y"); }},
    {"atlas image above its folder",
     [](const AssetDir& d) {
         // The image does exist, so the refusal has to come from the path leaving the atlas's
         // folder and not from a missing file.
         d.png("outside.png", 8, 8);
         d.text("bad/sheet.xml", assettest::atlasXml("../outside.png", assettest::sub("img_x", 0, 0, 4, 4)));
     },
     "sheet.xml", [](const AssetManager& a) { return !a.texture("img_x") && !a.texture("outside"); }},
    {"atlas image at an absolute path",
     [](const AssetDir& d) {
         // png() returns the full path of a real image, so again the form of the path is the one
         // reason to refuse it.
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
         // 13 is the length of the text searched for, including its leading space. Just the first
         // match goes, so glyph "A" lacks the attribute and "B" keeps it, yet the whole font is
         // refused.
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
        // Each case gets its own folder and manager, so nothing from an earlier row can satisfy a
        // later check.
        AssetDir dir;
        c.write(dir);
        dir.png("bad/img_good.png", 2, 2);
        dir.text("bad/ps_good.xml", assettest::emitterXml());
        // A second folder, queued after the bad one, shows that the queue carries on past the
        // failure.
        dir.png("later/img_later.png", 2, 2);
        AssetManager assets;
        assets.setRootFolder(dir.root().string());
        assets.enqueue("bad");
        assets.enqueue("later");
        assets.setFilesPerUpdate(1);

        LogCapture log;
        std::vector<double> calls;
        assets.loadQueue([&](double f) { calls.push_back(f); });
        // The cap of 20 updates turns a load that never ends into a failed check below instead of
        // a hang.
        for (int i = 0; i < 20 && assets.isLoading(); ++i) assets.update();

        const auto warnings = log.warnings();
        EXPECT_EQ(warnings.size(), 1u);
        for (const auto& w : warnings) EXPECT_NE(w.find(c.named), std::string::npos) << w;
        EXPECT_TRUE(c.skipped(assets));
        EXPECT_NE(assets.texture("img_good"), nullptr);
        EXPECT_NE(assets.particleConfig("ps_good"), nullptr);
        EXPECT_NE(assets.texture("img_later"), nullptr);
        EXPECT_FALSE(assets.isLoading());
        // back() on an empty vector is undefined, so a load that never reported is compared as 0.
        EXPECT_EQ(calls.empty() ? 0.0 : calls.back(), 1.0);
        // Completion must be reported once, even though a file failed on the way.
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
    // The missing folder is reported by enqueue itself, before any load, and does not enter the
    // queue. The count must still be one after loadAll.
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
