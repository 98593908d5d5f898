/*
 * Opens fonts through SDL_ttf and uses them to measure, wrap and draw text. `get` hands out shared
 * fonts from a cache keyed by file path and pixel size, so a changed directory affects later
 * requests while fonts already handed out stay valid. Wrapping relies on measuring, and drawing
 * takes one line at a time.
 */
#include "engine/device/SystemFont.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.hpp"
#include "engine/display/SurfacePixels.hpp"

namespace eng {

namespace {

std::string& directory() {
    static std::string dir = SystemFont::kDefaultDirectory;
    return dir;
}

// Fonts stay open for the run: the game uses a handful of sizes, and TTF is never shut down.
std::map<std::string, std::shared_ptr<SystemFont>>& cache() {
    static std::map<std::string, std::shared_ptr<SystemFont>> fonts;
    return fonts;
}

// UTF-8 continuation bytes have the form 10xxxxxx: in "é" (C3 A9), C3 masks to C0 and starts the
// character, while A9 masks to 80 and continues it.
bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

struct SystemFont::Impl {
    TTF_Font* font = nullptr;
    ~Impl() {
        if (font) TTF_CloseFont(font);
    }
};

SystemFont::SystemFont(std::unique_ptr<Impl> impl, int pixelSize)
    : impl_(std::move(impl)), pixelSize_(pixelSize) {}

SystemFont::~SystemFont() = default;

std::string SystemFont::fileFor(std::string_view name, bool bold) {
    if (name == "Courier New") return bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf";
    // Any name other than "Courier New" falls back to the proportional font.
    return bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

void SystemFont::setDirectory(std::string dir) {
    directory() = std::move(dir);
}

std::shared_ptr<SystemFont> SystemFont::get(std::string_view name, double pixelSize, bool bold) {
    // The size is rounded before it enters the key, so 11.8 and 12.2 share the 12 px font; sizes
    // that round below 1 are raised to 1.
    const int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const std::string path = directory() + "/" + fileFor(name, bold);
    const std::string key = path + "@" + std::to_string(px);
    auto& fonts = cache();
    if (const auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::engine(std::string("overlay: cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->font = TTF_OpenFont(path.c_str(), px);
    if (!impl->font) {
        log::engine("overlay: cannot open the font " + path + ": " + TTF_GetError());
        // Failures are not cached, so the next request tries the file again.
        return nullptr;
    }
    std::shared_ptr<SystemFont> font(new SystemFont(std::move(impl), px));
    fonts.emplace(key, font);
    return font;
}

int SystemFont::lineHeight() const {
    return TTF_FontLineSkip(impl_->font);
}

int SystemFont::measure(std::string_view text) const {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    // SDL_ttf needs a terminating null, which a string view does not promise.
    const std::string s(text);
    if (TTF_SizeUTF8(impl_->font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits at newlines, then fills each line with words for as long as they fit. Empty text gives
// one empty line, a trailing newline adds an empty line, and a `maxWidth` of 0 or less breaks only
// at newlines.
std::vector<std::string> SystemFont::wrap(std::string_view text, double maxWidth) const {
    std::vector<std::string> lines;
    auto fits = [&](const std::string& s) { return maxWidth <= 0 || measure(s) <= maxWidth; };
    // Cuts a word that fits no line between characters, keeping at least one per line.
    auto push = [&](std::string line) {
        while (!fits(line)) {
            std::size_t cut = 0;
            for (std::size_t i = 1; i <= line.size(); ++i) {
                // A cut here would split a UTF-8 character, so only whole-character prefixes are
                // measured. At 10 px per character and a width of 25, "abcde" is cut into "ab",
                // "cd" and "e".
                if (i < line.size() && continuation(line[i])) continue;
                if (!fits(line.substr(0, i))) break;
                cut = i;
            }
            // Not even the first character fits, so it is taken whole anyway; a cut of 0 would
            // loop forever.
            if (cut == 0)
                for (cut = 1; cut < line.size() && continuation(line[cut]);) ++cut;
            // One character too wide for the line is all that is left, and it goes out as it is.
            if (cut >= line.size()) break;
            lines.push_back(line.substr(0, cut));
            line.erase(0, cut);
        }
        lines.push_back(std::move(line));
    };
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t pos = 0;
        bool first = true;
        while (true) {
            // Two spaces in a row give an empty word, which keeps the extra space when the line is
            // joined again.
            const std::size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
            const std::string word(paragraph.substr(pos, space - pos));
            if (first) {
                line = word;
                first = false;
            } else if (fits(line + " " + word)) {
                line += " " + word;
            } else {
                push(std::move(line));
                line = word;
            }
            if (space >= paragraph.size()) break;
            pos = space + 1;
        }
        push(std::move(line));
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

Bitmap SystemFont::render(std::string_view line, std::uint32_t rgb) const {
    if (line.empty()) return {};
    const std::string s(line);
    // The casts keep the low 8 bits: 0xFF8000 gives 255, 128 and 0.
    const SDL_Color color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                          static_cast<Uint8>(rgb), 255};
    return surfacePixels(TTF_RenderUTF8_Blended(impl_->font, s.c_str(), color)).value_or(Bitmap{});
}

}  // namespace eng
