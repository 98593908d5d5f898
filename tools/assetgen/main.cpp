// assetgen: writes the placeholder asset folder (and the built-in images) from the manifest.
// Usage: assetgen <manifest> <build dir> [asset pack]

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <future>
#include <iostream>
#include <sstream>

#include "tools/assetgen/AtlasWriter.hpp"
#include "tools/assetgen/EmbeddedWriter.hpp"
#include "tools/assetgen/FontBuilder.hpp"
#include "tools/assetgen/Manifest.hpp"
#include "tools/assetgen/Painter.hpp"
#include "tools/assetgen/ParticleWriter.hpp"
#include "tools/assetgen/PngFile.hpp"
#include "tools/assetgen/SoundSynth.hpp"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// The folders the game loads, below assets/.
constexpr const char* kFolders[] = {"audio/music", "audio/sound", "fonts",      "particleSystems",
                                    "images",      "logos",       "sprites/1x", "sprites/2x"};
// The directory macro must expand to a string literal, since the path is joined by literal
// concatenation.
constexpr const char* kLabelFace = ASSETGEN_FONT_DIR "/DejaVuSans-Bold.ttf";

// The union of the boxes of an entry's bodies, if it names any with shapes.
std::optional<Box> bodyBox(const Manifest& m, const Entry& e) {
    if (!e.has("body")) return std::nullopt;
    std::optional<Box> box;
    std::stringstream ss(e.str("body"));
    std::string name;
    // Names are split at commas alone; blanks around them stay part of the name looked up.
    while (std::getline(ss, name, ',')) {
        const Entry* b = m.find(name);
        // Unknown bodies and those without a box are skipped, so the result can still be empty
        // after the loop.
        if (!b || !b->has("bbox")) continue;
        auto v = b->nums("bbox");
        Box bb{v[0], v[1], v[2], v[3]};
        // The first box is taken as it is, because a union with a zero box would pull in the
        // origin. Boxes 0,0,10,10 and 5,-5,20,8 give 0,-5,20,10.
        if (!box)
            box = bb;
        else
            box = Box{std::min(box->x0, bb.x0), std::min(box->y0, bb.y0), std::max(box->x1, bb.x1),
                      std::max(box->y1, bb.y1)};
    }
    return box;
}

// Builds everything in a fixed order: check, clear, generate, then overlay the pack. Failures
// leave as exceptions for main to report.
void run(const std::string& manifestPath, const fs::path& build, const fs::path& pack) {
    const Manifest m = Manifest::load(manifestPath);
    // Checked before anything is deleted, so a broken manifest leaves the previous assets in
    // place.
    if (auto errors = m.check(); !errors.empty()) {
        for (const auto& err : errors) std::cerr << "assetgen: " << err << "\n";
        throw std::runtime_error(std::to_string(errors.size()) + " manifest rule(s) broken");
    }

    const fs::path assets = build / "assets", embedded = build / "assetgen" / "embedded";
    fs::remove_all(assets);  // stale files of removed entries must not linger
    for (const char* d : kFolders) fs::create_directories(assets / d);
    fs::create_directories(embedded);

    // Sounds take the longest to make: start them while the pictures are painted.
    std::vector<std::future<void>> jobs;
    // Each job holds a pointer to a manifest entry, so m has to outlive it. It does: m is declared
    // before jobs, and a future from std::async waits in its destructor, even when an exception
    // ends the function early. The folder path is copied into the job.
    for (const Entry* e : m.ofKind("sound"))
        jobs.push_back(std::async(std::launch::async, [e, dir = assets / "audio/sound"] {
            // An exception in here is kept in the future and surfaces at get() below.
            SoundSynth::writeWav(SoundSynth::render(*e), (dir / (e->name + ".wav")).string());
        }));
    for (const Entry* e : m.ofKind("music"))
        jobs.push_back(std::async(std::launch::async, [e, dir = assets / "audio/music"] {
            SoundSynth::writeWav(SoundSynth::render(*e), (dir / (e->name + ".wav")).string());
        }));

    const FontBuilder labels(kLabelFace, 8);
    // The painter's callback refers to labels, which therefore has to be declared first and live
    // longer.
    const Painter painter([&labels](const std::string& s) { return labels.text(s); });

    AtlasWriter atlas;
    std::vector<std::pair<std::string, std::vector<unsigned char>>> builtins;
    for (const Entry& e : m.entries()) {
        const auto box = bodyBox(m, e);
        if (e.inAtlas()) {
            // A name's position is also the index of the picture painted for it, so the order of
            // the names matters.
            const auto names = e.textureNames();
            for (int i = 0; i < int(names.size()); ++i)
                atlas.add(names[std::size_t(i)], painter.paint(e, i, box));
        } else if (e.kind == "image" || e.kind == "logo") {
            PngFile::save(painter.paint(e, 0, box),
                          (assets / (e.kind == "image" ? "images" : "logos") / (e.name + ".png")).string());
        } else if (e.kind == "builtin") {
            const std::string png = (embedded / (e.name + ".png")).string();
            PngFile::save(painter.paint(e, 0, box), png);
            // The bytes are read back from the saved file, so the embedded image matches that PNG
            // exactly.
            builtins.emplace_back(e.name, PngFile::readBytes(png));
        } else if (e.kind == "font") {
            const FontBuilder font(std::string(ASSETGEN_PIXEL_FONT_DIR) + "/" + e.str("file"),
                                   int(e.num("size", 8)));
            font.writeBitmapFont(e, (assets / "fonts").string());
        } else if (e.kind == "particle") {
            ParticleWriter::write(e, (assets / "particleSystems").string());
        }
    }
    EmbeddedWriter::write(builtins, (build / "assetgen" / "EmbeddedImages.cpp").string());

    // Packing has to come after the last add and before the two writers start, since both use the
    // same atlas, at scale 1 and 2.
    atlas.pack();
    jobs.push_back(std::async(std::launch::async, [&] { atlas.write((assets / "sprites/1x").string(), 1); }));
    jobs.push_back(std::async(std::launch::async, [&] { atlas.write((assets / "sprites/2x").string(), 2); }));
    // Waits for each job in turn and rethrows its failure. This must precede the pack step, or a
    // late job could write placeholders into a folder already replaced.
    for (auto& j : jobs) j.get();

    // A real asset pack replaces whole folders: placeholder atlases must not shadow the pack's textures.
    if (pack.empty()) return;
    for (const char* d : kFolders) {
        const fs::path from = pack / "assets" / d;
        // A folder the pack lacks or leaves empty keeps its placeholders.
        if (!fs::is_directory(from) || fs::is_empty(from)) continue;
        // Removed as a whole before copying, so no placeholder survives next to the pack's files.
        // Built-in images lie outside assets and are not affected.
        fs::remove_all(assets / d);
        fs::copy(from, assets / d, fs::copy_options::recursive);
        std::cout << "assetgen: " << d << " taken from the pack " << pack << "\n";
    }
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when setup or generation fails and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: assetgen <manifest> <build dir> [asset pack]\n";
        return 2;
    }
    if (TTF_Init() != 0) {
        std::cerr << "assetgen: TTF_Init failed: " << TTF_GetError() << "\n";
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    int rc = 0;
    try {
        // Without a third argument the pack path is empty, which makes run stop before the
        // overlay.
        run(argv[1], argv[2], argc == 4 ? fs::path(argv[3]) : fs::path());
    } catch (const std::exception& ex) {
        std::cerr << "assetgen: " << ex.what() << "\n";
        rc = 1;
    }
    // Reached after success and after a caught failure alike. The local objects of run, fonts
    // included, are gone by now, so nothing of theirs outlives the libraries.
    IMG_Quit();
    TTF_Quit();
    return rc;
}
