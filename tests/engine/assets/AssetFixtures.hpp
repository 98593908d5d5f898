#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/display/Bitmap.hpp"
#include "tests/support/LogCapture.hpp"

namespace assettest {

namespace fs = std::filesystem;

/// A fresh folder under the system temp dir that tests fill with asset files; removed with the object.
class AssetDir {
  public:
    AssetDir() : dir_("finger_assets") {}

    const fs::path& root() const { return dir_.path; }
    std::string path(const std::string& rel) const { return (dir_.path / rel).string(); }

    /// Writes text to a file under the root, making its folders.
    std::string text(const std::string& rel, const std::string& content) const {
        const fs::path file = dir_.path / rel;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }
    /// Writes a w x h PNG of one colour (0xRRGGBBAA).
    std::string png(const std::string& rel, int w, int h, std::uint32_t rgba = 0xFFFFFFFF) const {
        return png(rel, eng::Bitmap(w, h, rgba));
    }
    std::string png(const std::string& rel, const eng::Bitmap& pixels) const {
        const fs::path file = dir_.path / rel;
        fs::create_directories(file.parent_path());
        pixels.savePng(file.string());
        return file.string();
    }
    /// Writes a tiny valid WAV (8 bit mono, 100 frames).
    std::string wav(const std::string& rel) const {
        std::vector<std::uint8_t> out;
        auto put = [&](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
        };
        auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
        const std::uint32_t frames = 100;
        tag("RIFF");
        put(36 + frames, 4);
        tag("WAVE");
        tag("fmt ");
        put(16, 4);
        put(1, 2);
        put(1, 2);
        put(8000, 4);
        put(8000, 4);
        put(1, 2);
        put(8, 2);
        tag("data");
        put(frames, 4);
        out.insert(out.end(), frames, 128);
        const fs::path file = dir_.path / rel;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), out.size());
        return file.string();
    }

    /// Copies a file of the generated asset folder (a path below assets/) to rel, for a test to corrupt.
    std::string generated(const std::string& asset, const std::string& rel) const {
        const fs::path file = dir_.path / rel;
        fs::create_directories(file.parent_path());
        fs::copy_file(fs::path(FINGER_BUILD_DIR) / "assets" / asset, file,
                      fs::copy_options::overwrite_existing);
        return file.string();
    }
    /// Reads, changes and writes back a file below the root.
    template <typename Change>
    void edit(const std::string& rel, Change change) const {
        const fs::path file = dir_.path / rel;
        std::string content;
        {
            std::ifstream in(file, std::ios::binary);
            content.assign(std::istreambuf_iterator<char>(in), {});
        }
        change(content);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    }

  private:
    testsupport::TempDir dir_;
};

/// One SubTexture line of an atlas.
inline std::string sub(const std::string& name, int x, int y, int w, int h) {
    return "<SubTexture name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/>";
}

inline std::string atlasXml(const std::string& imagePath, const std::string& subs) {
    return "<?xml version=\"1.0\"?><TextureAtlas imagePath=\"" + imagePath + "\">" + subs + "</TextureAtlas>";
}

/// A one-page font with the glyphs "A" and "B" (4 x 8 each) on a 16 x 8 page.
inline std::string fontXml(const std::string& pageFile) {
    return "<?xml version=\"1.0\"?><font><info face=\"Tiny\" size=\"8\"/>"
           "<common lineHeight=\"9\" base=\"7\" scaleW=\"16\" scaleH=\"8\" pages=\"1\"/>"
           "<pages><page id=\"0\" file=\"" +
           pageFile +
           "\"/></pages><chars count=\"2\">"
           "<char id=\"65\" x=\"0\" y=\"0\" width=\"4\" height=\"8\" xoffset=\"0\" yoffset=\"0\" "
           "xadvance=\"5\" page=\"0\"/>"
           "<char id=\"66\" x=\"4\" y=\"0\" width=\"4\" height=\"8\" xoffset=\"0\" yoffset=\"0\" "
           "xadvance=\"5\" page=\"0\"/>"
           "</chars></font>";
}

inline std::string emitterXml() {
    return "<?xml version=\"1.0\"?><particleEmitterConfig><maxParticles value=\"50\"/>"
           "<particleLifeSpan value=\"0.5\"/></particleEmitterConfig>";
}

using LogCapture = testsupport::LogCapture;

}  // namespace assettest
