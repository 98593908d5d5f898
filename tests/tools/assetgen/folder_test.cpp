// Checks the generated asset folder (build/assets) against the manifest it was made from.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/display/Bitmap.hpp"
#include "tools/assetgen/GlyphMarks.hpp"
#include "tools/assetgen/Manifest.hpp"
#include "tools/assetgen/include/EmbeddedImages.hpp"

namespace {

namespace fs = std::filesystem;
using assetgen::Entry;
using assetgen::Manifest;

// The folder is made by the build, not by these tests, which only read it.
const fs::path kAssets = fs::path(FINGER_BUILD_DIR) / "assets";

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector, which
// pngSize() turns into a zero size and readWav() into a reason, so callers need no check of their
// own.
std::vector<unsigned char> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Big-endian, as PNG stores its numbers: 00 00 01 2C is 300. The first byte is widened before the
// shift because a byte of 0x80 or more moved up 24 bits would not fit a signed int. The caller
// must have four bytes at p.
std::uint32_t be32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}
// Little-endian, as WAV stores its numbers: 44 AC 00 00 is 44100. The top byte is widened first
// for the same reason as in be32().
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
}
// Gives the unsigned value, so FF FF is 65535; readWav() casts it to a signed sample, which makes
// it -1.
std::uint16_t le16(const unsigned char* p) {
    return std::uint16_t(p[1] << 8 | p[0]);
}

struct Size {
    int w = 0, h = 0;
};

// Width and height from a PNG's header chunk; zero when the bytes are not a PNG.
Size pngSize(const std::vector<unsigned char>& b) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are the signature (8), the chunk's length (4), its name (4), the width (4) and
    // the height (4). The length test comes first so that the comparisons stay inside the buffer.
    if (b.size() < 24 || std::memcmp(b.data(), sig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return {};
    return {int(be32(b.data() + 16)), int(be32(b.data() + 20))};
}

// One SubTexture of an atlas: its rectangle on the page, then the frame size it stands for.
// pugixml reads a missing attribute as 0, so an atlas without frame sizes shows up as fw and fh of
// 0.
struct Region {
    int x, y, w, h, fw, fh;
};

// Loads the manifest and the atlas indexes of both scales once for all the tests of the suite,
// which then share them and must leave them as they are.
class AssetFolder : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        manifest_ = new Manifest(Manifest::load(FINGER_SOURCE_DIR "/tools/assetgen/manifest"));
        for (int scale : {1, 2}) {
            // Makes the scale's map even when its folder is absent, so that the tests find an
            // empty map and the first of them can say which target to build.
            auto& regions = atlas_[scale];
            const fs::path dir = kAssets / "sprites" / (std::to_string(scale) + "x");
            if (!fs::exists(dir)) continue;
            for (const auto& f : fs::directory_iterator(dir)) {
                if (f.path().extension() != ".xml") continue;
                pugi::xml_document doc;
                auto ok = doc.load_file(f.path().c_str());
                ASSERT_TRUE(ok) << f.path() << ": " << ok.description();
                auto root = doc.child("TextureAtlas");
                ASSERT_TRUE(root) << f.path();
                // The page's file name is relative to the folder of the XML that names it. An
                // absent or broken page gives a zero size, which the next line reports.
                const Size page = pngSize(readFile(dir / root.attribute("imagePath").as_string()));
                ASSERT_GT(page.w, 0) << "page image of " << f.path();
                for (auto sub : root.children("SubTexture")) {
                    Region r{sub.attribute("x").as_int(),          sub.attribute("y").as_int(),
                             sub.attribute("width").as_int(),      sub.attribute("height").as_int(),
                             sub.attribute("frameWidth").as_int(), sub.attribute("frameHeight").as_int()};
                    const std::string name = sub.attribute("name").as_string();
                    // The far edges may touch the page's: on a page 512 wide, x 500 with width 12
                    // ends at 512 and fits.
                    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= page.w &&
                                r.y + r.h <= page.h)
                        << name << " lies outside its page " << f.path();
                    // The map gathers the regions of all the XML files of one scale, so a name
                    // that stands in two atlases is caught as well as one repeated within a single
                    // file.
                    EXPECT_TRUE(regions.emplace(name, r).second)
                        << name << " twice in the " << scale << "x atlases";
                }
            }
        }
    }
    static void TearDownTestSuite() { delete manifest_; }

    // Owned by the suite: made in SetUpTestSuite() and deleted in TearDownTestSuite(), so a test
    // must not keep it.
    static const Manifest* manifest_;
    // Scale, then texture name, then region. The inner map keeps its names sorted, which the
    // prefix test relies on.
    static std::map<int, std::map<std::string, Region>> atlas_;
};

const Manifest* AssetFolder::manifest_ = nullptr;
std::map<int, std::map<std::string, Region>> AssetFolder::atlas_;

// Goes from the manifest to the atlases, then compares the totals to cover the other direction.
TEST_F(AssetFolder, EveryAtlasTextureIsThereAtBothScalesWithItsSize) {
    ASSERT_FALSE(atlas_[1].empty()) << "no atlases under " << kAssets << ": build the target 'assets'";
    std::size_t expected = 0;
    for (const Entry& e : manifest_->entries()) {
        if (!e.inAtlas()) continue;
        for (const std::string& n : e.textureNames()) {
            // Each counted name is looked up below, and the maps hold a name once, so equal totals
            // at the end leave no room for an extra texture.
            ++expected;
            for (int scale : {1, 2}) {
                auto it = atlas_[scale].find(n);
                ASSERT_NE(it, atlas_[scale].end()) << n << " missing from the " << scale << "x atlases";
                // An entry 25 wide must be 25 in the 1x atlas and 50 in the 2x one.
                EXPECT_EQ(it->second.w, e.w * scale) << n;
                EXPECT_EQ(it->second.h, e.h * scale) << n;
                // The frame must be as large as the region itself, so the textures are stored
                // whole, with no trimmed border.
                EXPECT_EQ(it->second.fw, e.w * scale) << n;
                EXPECT_EQ(it->second.fh, e.h * scale) << n;
            }
        }
    }
    // Nothing in the atlases that the manifest does not list, and both scales hold the same names.
    EXPECT_EQ(atlas_[1].size(), expected);
    EXPECT_EQ(atlas_[2].size(), expected);
}

TEST_F(AssetFolder, PrefixLookupsFindExactlyTheManifestFrames) {
    // What the game's prefix look-up sees: every atlas name that begins with the prefix, in name order.
    std::vector<std::string> names;
    // Walking the map yields the names already sorted, as the binary search below needs.
    for (const auto& [n, r] : atlas_[1]) names.push_back(n);
    for (const Entry& e : manifest_->entries()) {
        if (e.kind != "clip" && e.kind != "set") continue;
        std::vector<std::string> found;
        // In sorted order the names that share a prefix stand together, so the walk starts at the
        // first name not below the prefix and stops at the first that does not begin with it. A
        // longer asset name can fall in by accident: a clip img_a would also pick up img_ab0000,
        // and the comparison then fails.
        for (auto it = std::lower_bound(names.begin(), names.end(), e.name);
             it != names.end() && it->compare(0, e.name.size(), e.name) == 0; ++it)
            found.push_back(*it);
        // The order counts too: the frames must sort by name as they play, so unpadded numbers
        // would fail, with 10 sorting before 2.
        EXPECT_EQ(found, e.textureNames()) << e.name;
    }
}

TEST_F(AssetFolder, SingleFilesAreWhereTheGameLoadsThem) {
    // From the manifest's kind to the folder and the file ending. A kind that is not listed here
    // is passed over below.
    const std::map<std::string, std::pair<std::string, std::string>> place = {
        {"image", {"images", ".png"}},      {"logo", {"logos", ".png"}},
        {"sound", {"audio/sound", ".wav"}}, {"music", {"audio/music", ".wav"}},
        {"font", {"fonts", ".fnt"}},        {"particle", {"particleSystems", ".xml"}}};
    for (const Entry& e : manifest_->entries()) {
        auto it = place.find(e.kind);
        if (it == place.end()) continue;
        const fs::path p = kAssets / it->second.first / (e.name + it->second.second);
        EXPECT_TRUE(fs::exists(p)) << p;
        // These pictures have one file and no second scale, so their size is the manifest's own.
        if (e.kind == "image" || e.kind == "logo") {
            const Size s = pngSize(readFile(p));
            EXPECT_EQ(s.w, e.w) << p;
            EXPECT_EQ(s.h, e.h) << p;
        }
    }
    // Built-in images never ship in the folders.
    for (const Entry* e : manifest_->ofKind("builtin"))
        for (const auto& f : fs::recursive_directory_iterator(kAssets))
            EXPECT_NE(f.path().stem().string(), e->name) << f.path();
}

TEST_F(AssetFolder, FontCoversPrintableAsciiAtASmallLineHeight) {
    // With no font in the manifest, at() throws, and the test fails there rather than reading a
    // bad pointer.
    const Entry* font = manifest_->ofKind("font").at(0);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets / "fonts" / (font->name + ".fnt")).c_str()));
    auto root = doc.child("font");
    EXPECT_GT(root.child("info").attribute("size").as_int(), 0) << "the native size scales the text";
    const int line = root.child("common").attribute("lineHeight").as_int();
    EXPECT_GE(line, 8);
    EXPECT_LE(line, 10);
    const std::string pageFile = root.child("pages").child("page").attribute("file").as_string();
    const Size page = pngSize(readFile(kAssets / "fonts" / pageFile));
    ASSERT_GT(page.w, 0) << pageFile;
    // The page size written in the .fnt must be the real one, since glyph positions are turned
    // into texture coordinates with it.
    EXPECT_EQ(root.child("common").attribute("scaleW").as_int(), page.w);
    EXPECT_EQ(root.child("common").attribute("scaleH").as_int(), page.h);
    std::set<int> ids;
    for (auto c : root.child("chars").children("char")) {
        const int id = c.attribute("id").as_int();
        ids.insert(id);
        EXPECT_GT(c.attribute("xadvance").as_int(), 0) << id;
        EXPECT_LE(c.attribute("x").as_int() + c.attribute("width").as_int(), page.w) << id;
        EXPECT_LE(c.attribute("y").as_int() + c.attribute("height").as_int(), page.h) << id;
        // A space may have no pixels and so no width, but it still needs the advance checked
        // above.
        if (id != ' ') {
            EXPECT_GT(c.attribute("width").as_int(), 0) << "glyph " << char(id) << " is empty";
        }
    }
    // Codes 32 to 126, the 95 printable characters; 127 is a control code.
    for (int ch = 32; ch < 127; ++ch) EXPECT_TRUE(ids.count(ch)) << "no glyph for '" << char(ch) << "'";
}

// The game's bitmap font is a pixel font drawn at its native size: every glyph is the face's own cell, pixel
// for pixel (but a period, which must be a dot), and no two printable glyphs look alike (an outline face
// rasterised small merges v and T, S and 8; a small cross for a period reads "1.8" as "1+8").
TEST_F(AssetFolder, FontIsThePixelFaceAtItsNativeSizeWithEveryGlyphDistinct) {
    const Entry* font = manifest_->ofKind("font").at(0);
    // The reference is the installed system font, so this test needs that font package on the
    // machine.
    const std::string face = "/usr/share/fonts/X11/misc/" + font->str("file");
    // Starts SDL_ttf unless something in this process already did; TTF_Init() returns 0 on
    // success.
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
    TTF_Font* ttf = TTF_OpenFont(face.c_str(), int(font->num("size", 0)));
    ASSERT_NE(ttf, nullptr) << face << ": " << TTF_GetError();
    EXPECT_EQ(TTF_FontHeight(ttf), int(font->num("size", 0))) << "the size is the face's own pixel height";

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets / "fonts" / (font->name + ".fnt")).c_str()));
    const auto root = doc.child("font");
    EXPECT_EQ(root.child("info").attribute("size").as_int(), TTF_FontHeight(ttf)) << "size 8 draws 1:1";
    const eng::Bitmap page = eng::Bitmap::loadPng(
        (kAssets / "fonts" / root.child("pages").child("page").attribute("file").as_string()).string());

    // The baseline's distance from the top of the line, against which the period is judged.
    const int base = root.child("common").attribute("base").as_int();
    // From a glyph's pixels, written out as text, to the first character that had them.
    std::map<std::string, char> seen;
    // Kept for the comparison of marks after the loop, which needs all the glyphs at once.
    std::map<char, assetgen::GlyphMarks::Cell> cells;
    for (auto c : root.child("chars").children("char")) {
        const int id = c.attribute("id").as_int();
        // The space has no pixels to compare. What stays is 33 to 126.
        if (id <= ' ' || id >= 127) continue;
        // The lit pixels of the generated glyph and of the face, each at its place in the cell.
        std::set<std::pair<int, int>> generated, source;
        // Moves each pixel from the glyph's box on the page to its place in the cell: with offsets
        // 1 and 2, the box's corner pixel becomes {1, 2}. Only opaque white counts as lit, so a
        // half-transparent edge pixel would show up as a difference from the face.
        for (int y = 0; y < c.attribute("height").as_int(); ++y)
            for (int x = 0; x < c.attribute("width").as_int(); ++x)
                if (page.pixel(c.attribute("x").as_int() + x, c.attribute("y").as_int() + y) == 0xFFFFFFFFu)
                    generated.insert(
                        {c.attribute("xoffset").as_int() + x, c.attribute("yoffset").as_int() + y});
        // Solid rendering gives one byte a pixel, 0 for the background and another value for the
        // glyph, so the pixels can be read without a colour format.
        SDL_Surface* cell = TTF_RenderGlyph_Solid(ttf, Uint16(id), SDL_Color{255, 255, 255, 255});
        ASSERT_NE(cell, nullptr) << char(id);
        // Rows are pitch bytes apart, which may be more than the width because surfaces can pad
        // their rows.
        for (int y = 0; y < cell->h; ++y)
            for (int x = 0; x < cell->w; ++x)
                if (static_cast<const Uint8*>(cell->pixels)[y * cell->pitch + x]) source.insert({x, y});
        SDL_FreeSurface(cell);
        cells[char(id)] = assetgen::GlyphMarks::Cell(generated.begin(), generated.end());
        if (id == '.') {
            EXPECT_TRUE(assetgen::GlyphMarks::isDot(cells['.'], base)) << "a period is a dot on the baseline";
        } else {
            EXPECT_EQ(generated, source) << "glyph '" << char(id) << "'";
        }

        // The set is ordered, so equal glyphs give equal text, such as "1,5;2,5;".
        std::string key;
        for (const auto& [x, y] : generated) key += std::to_string(x) + "," + std::to_string(y) + ";";
        // A second glyph with the same pixels is not inserted; the iterator then points at the
        // first one, and the message can name both.
        const auto [it, fresh] = seen.emplace(key, char(id));
        EXPECT_TRUE(fresh) << "'" << it->second << "' and '" << char(id) << "' look the same";
    }
    // 33 to 126 are 94 characters. Twins share a key and a missing glyph adds none, so either
    // brings the number down.
    EXPECT_EQ(seen.size(), 94u);
    // Exact twins are caught above; this looks for a baseline mark that reads as a different
    // character though its pixels differ. A mark is not held against itself.
    for (const char* mark = assetgen::GlyphMarks::BASELINE_MARKS; *mark; ++mark)
        for (const auto& [ch, lit] : cells)
            EXPECT_FALSE(ch != *mark && assetgen::GlyphMarks::readsAs(cells[*mark], lit))
                << "'" << *mark << "' reads as '" << ch << "'";
    TTF_CloseFont(ttf);
}

// What the generator's look-alike check takes for a mark that reads as another character, on small cells.
TEST(FontMarks, AShrunkenCopyOnSharedRowsReadsAsTheGlyphAndADotOnlyAsADot) {
    using Cell = assetgen::GlyphMarks::Cell;
    // Points are {x, y} with y growing downwards. This cross is 3 by 3 on rows 5 to 7; the plus
    // below is 5 by 5 on rows 2 to 6, so the two share rows 5 and 6.
    const Cell smallCross = {{2, 5}, {1, 6}, {2, 6}, {3, 6}, {2, 7}};
    const Cell plus = {{2, 2}, {2, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {2, 5}, {2, 6}};
    // Rows -2 to 0, above the cell's top edge. It shares no row with the plus, but does share them
    // with the larger one on rows -4 to 0.
    const Cell highPlus = {{2, -2}, {1, -1}, {2, -1}, {3, -1}, {2, 0}};
    const Cell bigHighPlus = {{2, -4}, {2, -3}, {0, -2}, {1, -2}, {2, -2}, {3, -2}, {4, -2}, {2, -1}, {2, 0}};
    const Cell dot = {{1, 5}, {2, 5}, {1, 6}, {2, 6}};
    // Three wide and four high without its corner {2, 6}, so it is a near-solid shape larger than
    // the dot and on shared rows.
    const Cell block = {{0, 3}, {1, 3}, {2, 3}, {0, 4}, {1, 4}, {2, 4},
                        {0, 5}, {1, 5}, {2, 5}, {0, 6}, {1, 6}};
    struct Case {
        const char* name;
        Cell mark, glyph;
        bool reads;
    };
    for (const auto& c : {Case{"a small cross reads as a plus", smallCross, plus, true},
                          Case{"not on rows the two share", highPlus, plus, false},
                          Case{"nor the other way round", plus, smallCross, false},
                          Case{"a same-size twin is the exact check's", plus, plus, false},
                          Case{"a solid dot is a dot", dot, block, false},
                          Case{"above the cell too", highPlus, bigHighPlus, true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(assetgen::GlyphMarks::readsAs(c.mark, c.glyph), c.reads);
    }
    using B = assetgen::GlyphMarks;
    // The dot's lowest row is 6, and rows count from 0, so it stands on a baseline of 7: the
    // lowest row must be the one just above the baseline.
    EXPECT_TRUE(B::isDot(dot, 7));
    EXPECT_FALSE(B::isDot(dot, 8)) << "off the baseline";
    // The cross does reach row 7, right for this baseline, so it is its open corners that rule it
    // out.
    EXPECT_FALSE(B::isDot(smallCross, 8)) << "a cross";
    EXPECT_FALSE(B::isDot({{1, 6}, {2, 6}, {1, 5}}, 7)) << "not solid";
    EXPECT_TRUE(B::isDot(B::dotFor(smallCross, 8), 8));
    // The cross covers columns 1 to 3 and ends on row 7. Its dot is 2 by 2, begins at the same
    // left column and fills rows 6 and 7, just above the baseline of 8.
    EXPECT_EQ(B::dotFor(smallCross, 8), (Cell{{1, 6}, {2, 6}, {1, 7}, {2, 7}}))
        << "where the face had its mark";
}

// What readWav() found. When ok is false, why holds the reason and the samples may be incomplete.
struct Wav {
    bool ok = false;
    std::string why;
    std::vector<std::int16_t> samples;
    int rate = 0;
};

// Walks the file's chunks and keeps the format and the samples. The early returns use the comma
// operator: the reason is stored first, then w is returned with ok still false.
Wav readWav(const fs::path& p) {
    Wav w;
    const auto b = readFile(p);
    // 44 bytes are the smallest usual header: 12 for RIFF and WAVE, 24 for the format chunk and 8
    // for the data chunk's name and length.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return w.why = "not a RIFF/WAVE file", w;
    // The RIFF size leaves out its own first 8 bytes: a file of 1044 bytes must say 1036.
    if (le32(b.data() + 4) != b.size() - 8) return w.why = "RIFF size does not match the file", w;
    std::size_t at = 12;
    int channels = 0, bits = 0, format = 0;
    // A chunk is a four-letter name, a length and then the content. Names other than the two below
    // are stepped over, so extra chunks do no harm.
    while (at + 8 <= b.size()) {
        const std::uint32_t len = le32(b.data() + at + 4);
        if (!std::memcmp(b.data() + at, "fmt ", 4)) {
            // The content starts 8 bytes into the chunk: the format at 0, channels at 2, rate at 4
            // and bits per sample at 14, hence the offsets 8, 10, 12 and 22.
            format = le16(b.data() + at + 8), channels = le16(b.data() + at + 10);
            w.rate = int(le32(b.data() + at + 12)), bits = le16(b.data() + at + 22);
        } else if (!std::memcmp(b.data() + at, "data", 4)) {
            // Must come before the loop, which reads as far as the chunk's stated length.
            if (at + 8 + len > b.size()) return w.why = "data chunk runs past the end", w;
            for (std::size_t i = 0; i + 1 < len; i += 2)
                w.samples.push_back(std::int16_t(le16(b.data() + at + 8 + i)));
        }
        // Chunks are padded to an even length that the stated one leaves out: content of 5 bytes
        // takes up 6. Without the last term the walk would read the next name one byte off.
        at += 8 + len + (len & 1);
    }
    // Checked after the walk, so the order of the chunks does not matter. A file with no format
    // chunk leaves the zeros in place and fails here too.
    if (format != 1 || channels != 1 || bits != 16 || w.rate <= 0) return w.why = "not mono 16-bit PCM", w;
    w.ok = !w.samples.empty();
    if (!w.ok) w.why = "no samples";
    return w;
}

// All sounds must begin quietly and be loud somewhere. After that, loops are judged at their wrap
// and one-shots at their lead-in and their end.
TEST_F(AssetFolder, SoundsAreValidWavsThatRespectTheSkippedStartAndLoopCleanly) {
    constexpr int kQuiet = 600;  // below 2 % of full scale
    for (const char* kind : {"sound", "music"}) {
        for (const Entry* e : manifest_->ofKind(kind)) {
            const Wav w = readWav(kAssets / "audio" / (std::string(kind) == "sound" ? "sound" : "music") /
                                  (e->name + ".wav"));
            ASSERT_TRUE(w.ok) << e->name << ": " << w.why;
            // The number of samples in 25 ms, rounded down: 1102 at a rate of 44100.
            const std::size_t skip = std::size_t(w.rate * 25 / 1000);
            ASSERT_GT(w.samples.size(), skip * 2) << e->name << " is not longer than the skipped 25 ms";
            const int first = w.samples.front(), last = w.samples.back();
            EXPECT_LT(std::abs(first), kQuiet) << e->name << " starts off zero";
            int peak = 0, maxStep = 0;
            for (std::size_t i = 0; i < w.samples.size(); ++i) {
                peak = std::max(peak, std::abs(int(w.samples[i])));
                // The steepest move between two neighbouring samples, the yardstick for the loop's
                // wrap. The first sample has none before it.
                if (i) maxStep = std::max(maxStep, std::abs(w.samples[i] - w.samples[i - 1]));
            }
            EXPECT_GT(peak, 4000) << e->name << " is silent";
            if (e->has("loop")) {
                // Seamless: the wrap from the last sample to the first crosses zero in no more than a normal
                // step.
                EXPECT_TRUE(last <= 0 && first >= 0) << e->name << " wraps at " << last << " -> " << first;
                // With a last sample of -300 and a first of 200 the wrap is a step of 500, so the
                // sound itself must contain a step of at least 499.
                EXPECT_LE(first - last, maxStep + 1) << e->name << " clicks at the loop point";
            } else {
                // The loudest sample of the skipped part. Anything audible there would be cut off
                // when the sound plays.
                int lead = 0;
                for (std::size_t i = 0; i < skip; ++i) lead = std::max(lead, std::abs(int(w.samples[i])));
                EXPECT_LT(lead, kQuiet)
                    << e->name << " has content in the first 25 ms, which every instance skips";
                EXPECT_LT(std::abs(last), kQuiet) << e->name << " ends off zero";
            }
        }
    }
}

TEST_F(AssetFolder, ParticleConfigurationsParseWithTheirFields) {
    for (const Entry* e : manifest_->ofKind("particle")) {
        pugi::xml_document doc;
        // Stops at the first file that does not load, as the checks below would otherwise report
        // each field as lacking.
        ASSERT_TRUE(doc.load_file((kAssets / "particleSystems" / (e->name + ".xml")).c_str())) << e->name;
        auto root = doc.child("particleEmitterConfig");
        ASSERT_TRUE(root) << e->name;
        // pugixml gives an empty handle for a missing element, and asking it for an attribute
        // gives another empty one, so a lacking field fails the check instead of crashing.
        for (const char* field :
             {"emitterType", "maxParticles", "duration", "particleLifeSpan", "particleLifeSpanVariance",
              "speed", "speedVariance", "angle", "angleVariance", "radialAcceleration",
              "tangentialAcceleration", "startParticleSize", "finishParticleSize", "blendFuncSource",
              "blendFuncDestination", "maxRadius", "minRadius", "rotatePerSecond"})
            EXPECT_TRUE(root.child(field).attribute("value")) << e->name << " lacks " << field;
        for (const char* field : {"gravity", "sourcePositionVariance"})
            EXPECT_TRUE(root.child(field).attribute("x") && root.child(field).attribute("y"))
                << e->name << " " << field;
        for (const char* field : {"startColor", "startColorVariance", "finishColor", "finishColorVariance"})
            EXPECT_TRUE(root.child(field).attribute("alpha")) << e->name << " " << field;
        // Presence is not enough here: text that is not a number reads as 0, and with no particles
        // or no life span nothing would be seen.
        EXPECT_GT(root.child("maxParticles").attribute("value").as_int(), 0) << e->name;
        EXPECT_GT(root.child("particleLifeSpan").attribute("value").as_double(), 0) << e->name;
        const std::string texture = root.child("texture").attribute("name").as_string();
        // The texture is looked up in the manifest, not in the folder; the other tests tie the
        // manifest to the files.
        EXPECT_TRUE(manifest_->find(texture)) << e->name << " names the unknown texture " << texture;
    }
    // The charging glow spirals in: a radial emitter.
    pugi::xml_document charging;
    ASSERT_TRUE(charging.load_file((kAssets / "particleSystems/ps_charging.xml").c_str()));
    EXPECT_EQ(charging.child("particleEmitterConfig").child("emitterType").attribute("value").as_int(), 1);
}

// Compares the compiled-in images with the manifest in both directions, by size and by the full
// set of names.
TEST_F(AssetFolder, BuiltInImagesAreCompiledIn) {
    std::set<std::string> expected;
    for (const Entry* e : manifest_->ofKind("builtin")) {
        expected.insert(e->name);
        const std::vector<unsigned char>* png = eng::embeddedImage(e->name);
        // The pointer is read on the next line, so a missing image has to end the test here.
        ASSERT_NE(png, nullptr) << e->name;
        const Size s = pngSize(*png);
        EXPECT_EQ(s.w, e->w) << e->name;
        EXPECT_EQ(s.h, e->h) << e->name;
    }
    // An unknown name must come back as a null pointer, which callers can test for.
    EXPECT_EQ(eng::embeddedImage("img_nothing_like_this"), nullptr);
    EXPECT_EQ(eng::embeddedImage(""), nullptr);
    std::set<std::string> names;
    for (auto n : eng::embeddedImageNames()) names.emplace(n);
    EXPECT_EQ(names, expected);
    // Without this, a manifest with no built-in images and a program with none would agree and
    // pass.
    EXPECT_TRUE(expected.count("img_loading"));
}

// The string literals of a source text that begin with an asset prefix (escapes end no literal early).
std::vector<std::string> assetLiterals(const std::string& text) {
    static const char* const kPrefixes[] = {"img_", "sfx_", "bgm_", "sui_", "ps_"};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Passes over anything that does not open a literal, including a quote after a backslash
        // or after an apostrophe, as in the character literal '"'.
        if (text[i] != '"' || (i > 0 && text[i - 1] == '\\') || (i > 0 && text[i - 1] == '\'')) continue;
        std::string lit;
        std::size_t j = i + 1;
        // Reads up to the closing quote. A backslash is dropped together with the character after
        // it, so an escaped quote does not end the literal. The line's end stops the scan, so a
        // stray quote cannot swallow the lines below.
        for (; j < text.size() && text[j] != '"' && text[j] != '\n'; ++j) {
            if (text[j] == '\\')
                ++j;
            else
                lit += text[j];
        }
        // Only a closed literal counts. No prefix in the list begins another one, so a literal is
        // added at most once.
        if (j < text.size() && text[j] == '"')
            for (const char* p : kPrefixes)
                if (lit.rfind(p, 0) == 0) out.push_back(lit);
        // Goes on after the closing quote, which would otherwise be taken for the opening of the
        // next literal.
        i = j;
    }
    return out;
}

TEST(AssetLiterals, FindsPrefixedLiteralsOnly) {
    // The literal with the escaped quotes is read as "say bgm_d", which contains a prefix but does
    // not begin with one, like "not img_c". The last quote follows an apostrophe and opens
    // nothing.
    EXPECT_EQ(assetLiterals(R"(f("img_a"); g("x", "sfx_b-01"); h("not img_c"); s = "say \"bgm_d\""; '"';)"),
              (std::vector<std::string>{"img_a", "sfx_b-01"}));
}

// Every asset name the game's code asks for must be in the manifest; prefix look-ups of clips and sets count.
TEST_F(AssetFolder, EveryAssetNameInTheCodeIsInTheManifest) {
    // Holds entry names and the names of their single textures, since the code may ask for either.
    std::set<std::string> known;
    for (const Entry& e : manifest_->entries()) {
        known.insert(e.name);
        for (const auto& n : e.textureNames()) known.insert(n);
    }
    auto matches = [&](const std::string& literal) {
        if (known.count(literal)) return true;
        // If a known name begins with the literal, the first one not below it does. So img_tap_ is
        // accepted when img_tap_feedback_poof is known.
        auto it = known.lower_bound(literal);
        return it != known.end() && it->compare(0, literal.size(), literal) == 0;
    };
    // Names of the particle layers look like configurations but are sprites.
    const std::set<std::string> notAssets = {"ps_Back", "ps_Ground", "ps_Air", "ps_Front", "img_",
                                             "sfx_",    "bgm_",      "sui_",   "ps_"};
    // Gathers all the misses with their files, so that one run shows the whole list.
    std::vector<std::string> missing;
    for (const char* dir : {"game", "app"}) {
        const fs::path root = fs::path(FINGER_SOURCE_DIR) / dir;
        // The directory iterator throws on a folder that does not exist.
        if (!fs::exists(root)) continue;
        for (const auto& f : fs::recursive_directory_iterator(root)) {
            const auto ext = f.path().extension();
            if (ext != ".cpp" && ext != ".hpp" && ext != ".h") continue;
            const auto bytes = readFile(f.path());
            for (const std::string& name : assetLiterals(std::string(bytes.begin(), bytes.end())))
                if (!notAssets.count(name) && !matches(name))
                    missing.push_back(name + " (" + fs::relative(f.path(), FINGER_SOURCE_DIR).string() + ")");
        }
    }
    std::string list;
    for (const auto& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "asset names the code asks for but tools/assetgen/manifest lacks:"
                                 << list;
}

}  // namespace
