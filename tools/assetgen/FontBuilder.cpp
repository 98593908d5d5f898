/*
 * Renders text and bitmap fonts from a face opened with SDL_ttf, keeping pixels either fully lit
 * or absent. Both text and writeBitmapFont get their characters from glyph, which turns one SDL
 * surface into a Canvas. writeBitmapFont then checks the shapes, trims them, adds the optional
 * shadow, places them in rows on one page and saves the PNG before the XML descriptor. Its checks
 * throw before either file is written.
 */
#include "tools/assetgen/FontBuilder.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <stdexcept>

#include "tools/assetgen/GlyphMarks.hpp"
#include "tools/assetgen/PngFile.hpp"

namespace assetgen {

FontBuilder::FontBuilder(const std::string& fontFile, int size) : size_(size) {
    // SDL_ttf is started once and shared by later builders; the destructor closes just its own
    // font and leaves the library running.
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    font_ = TTF_OpenFont(fontFile.c_str(), size);
    // A throwing constructor skips the destructor, which is fine here because no font was opened.
    if (!font_) throw std::runtime_error("cannot open the font " + fontFile + ": " + TTF_GetError());
    TTF_SetFontHinting(font_, TTF_HINTING_MONO);
}

FontBuilder::~FontBuilder() {
    TTF_CloseFont(font_);
}

Canvas FontBuilder::glyph(char ch) const {
    SDL_Surface* s =
        TTF_RenderGlyph_Solid(font_, Uint16(static_cast<unsigned char>(ch)), SDL_Color{255, 255, 255, 255});
    // A character that cannot be rendered becomes a canvas of no width, so loops over its pixels
    // do nothing.
    if (!s) return Canvas(0, TTF_FontHeight(font_));
    // The solid renderer returns an 8-bit palette surface. RGBA32 puts the bytes in the order r,
    // g, b, a on any machine, so p[3] below is the alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) throw std::runtime_error(std::string("glyph conversion: ") + SDL_GetError());
    Canvas c(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are stepped by pitch, which may be larger than four bytes times the width.
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            if (p[3] > 127) c.set(x, y, Rgba::hex(0xFFFFFF));
        }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return c;
}

Canvas FontBuilder::text(const std::string& s) const {
    int x = 0;
    std::vector<std::pair<Canvas, int>> parts;
    for (char ch : s) {
        int minx, maxx, miny, maxy, adv;
        // A character without metrics is left out and takes no room in the line.
        if (TTF_GlyphMetrics(font_, Uint16(static_cast<unsigned char>(ch)), &minx, &maxx, &miny, &maxy,
                             &adv) != 0)
            continue;
        parts.emplace_back(glyph(ch), x);
        x += adv;
    }
    const int h = TTF_FontHeight(font_);
    // The two extra pixels, with the +1 offsets below, leave an empty border of one pixel around
    // the line. Empty text still gives a canvas 3 pixels wide.
    Canvas all(std::max(1, x) + 2, h + 2);
    // Only lit pixels are copied, so a glyph overlapping its neighbour does not erase it.
    for (const auto& [g, gx] : parts)
        for (int yy = 0; yy < g.height(); ++yy)
            for (int xx = 0; xx < g.width(); ++xx)
                if (g.at(xx, yy).a) all.set(gx + xx + 1, yy + 1, g.at(xx, yy));
    return all;
}

namespace {

GlyphMarks::Cell litOf(const Canvas& g) {
    GlyphMarks::Cell lit;
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (g.at(x, y).a) lit.insert({x, y});
    return lit;
}

}  // namespace

void FontBuilder::writeBitmapFont(const Entry& e, const std::string& dir) const {
    constexpr int kPageW = 128;
    // A pixel font draws every glyph in cells of its native height; an outline face rasterised small does
    // not, and its letters run together.
    if (TTF_FontHeight(font_) != size_)
        throw std::runtime_error(e.name + ": the face is " + std::to_string(TTF_FontHeight(font_)) +
                                 " px high at size " + std::to_string(size_) +
                                 ": give a pixel font at its native size");
    const bool shadow = e.has("shadow");
    // One more row between lines keeps descenders (and their shadow) off the next line.
    const int lineH = TTF_FontLineSkip(font_) + 1, base = TTF_FontAscent(font_);
    struct Glyph final {
        int id, x, y, w, h, xoff, yoff, adv;
        Canvas pic;
    };
    std::vector<Glyph> glyphs;
    // Each character's lit pixels with their place in the cell: no two may be alike.
    std::map<std::string, int> pictures;
    // These cells stay untrimmed, since the checks against the baseline need each pixel's true
    // row.
    std::map<char, GlyphMarks::Cell> cells;
    int px = 0, py = 0, rowH = 0;
    // Codes 32 to 126 are printable ASCII. One missing glyph fails the whole font.
    for (int ch = 32; ch < 127; ++ch) {
        int minx, maxx, miny, maxy, adv;
        if (TTF_GlyphMetrics(font_, Uint16(ch), &minx, &maxx, &miny, &maxy, &adv) != 0)
            throw std::runtime_error("the font has no glyph for character " + std::to_string(ch));
        Canvas g = glyph(char(ch));
        if (ch == '.' && !GlyphMarks::isDot(litOf(g), base)) {
            // A face's period may be a small cross, which reads as "+" at text size ("1+8").
            const GlyphMarks::Cell dot = GlyphMarks::dotFor(litOf(g), base);
            // The last element of the ordered set has the largest x, so the canvas is wide enough
            // for the dot. Its lowest row is base - 1, so a height of base suffices.
            Canvas drawn(std::max(g.width(), dot.rbegin()->first + 1), std::max(g.height(), base));
            for (const auto& [x, y] : dot) drawn.set(x, y, Rgba::hex(0xFFFFFF));
            g = drawn;
        }
        // This must follow the period's replacement, so that the mark checks see the dot that is
        // really written.
        cells[char(ch)] = litOf(g);
        // Trim to the lit pixels.
        int x0 = g.width(), x1 = -1, y0 = g.height(), y1 = -1;
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x)
                if (g.at(x, y).a)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 < 0) {
            if (ch != ' ')
                throw std::runtime_error(e.name + ": character " + std::to_string(ch) + " is empty");
            // The space has no pixels but keeps its advance, without which words would run
            // together.
            glyphs.push_back({ch, 0, 0, 0, 0, 0, 0, adv, Canvas(0, 0)});
            continue;
        }
        // The position is part of the key, so an apostrophe and a comma of one shape remain
        // different. The '/' closing each row tells a 2 x 3 block, "##/##/##/", from a 3 x 2
        // block, "###/###/".
        std::string key = std::to_string(x0) + "," + std::to_string(y0) + ":";
        for (int y = y0; y <= y1; ++y, key += '/')
            for (int x = x0; x <= x1; ++x) key += g.at(x, y).a ? '#' : '.';
        if (const auto [it, fresh] = pictures.emplace(key, ch); !fresh)
            throw std::runtime_error(e.name + ": characters '" + std::string(1, char(it->second)) +
                                     "' and '" + std::string(1, char(ch)) + "' look the same");
        // The shadow falls right and down, where the next glyph and the next line are drawn over it: wide
        // glyphs that fill their cell keep their pixels.
        const int shade = shadow ? 1 : 0;
        Canvas pic(x1 - x0 + 1 + shade, y1 - y0 + 1 + shade);
        // The shadow is drawn first so that the white pixels set afterwards replace it where the
        // two overlap.
        for (int y = y0; y <= y1 && shade; ++y)
            for (int x = x0; x <= x1; ++x)
                if (g.at(x, y).a) pic.set(x - x0 + 1, y - y0 + 1, Rgba::hex(0x000000));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (g.at(x, y).a) pic.set(x - x0, y - y0, g.at(x, y));
        // Each picture needs its width plus one empty column. At px = 120 a width of 7 ends
        // exactly at 128 and stays; a width of 8 starts a new row.
        if (px + pic.width() + 1 > kPageW) px = 0, py += rowH + 1, rowH = 0;
        // The trimmed margins x0 and y0 become the offsets that put the picture back in its cell.
        // The advance stays the face's own and ignores the shadow.
        glyphs.push_back({ch, px, py, pic.width(), pic.height(), x0, y0, adv, pic});
        px += pic.width() + 1;
        rowH = std::max(rowH, pic.height());
    }
    // This waits until the cells are complete, because a mark may resemble a character that comes
    // after it.
    for (const char* mark = GlyphMarks::BASELINE_MARKS; *mark; ++mark)
        for (const auto& [ch, lit] : cells)
            if (ch != *mark && GlyphMarks::readsAs(cells.at(*mark), lit))
                throw std::runtime_error(e.name + ": the mark '" + std::string(1, *mark) + "' reads as '" +
                                         std::string(1, ch) + "'");
    // The height doubles from 8 until the last row and its gap fit: py = 40 and rowH = 9 need 50,
    // giving 64.
    int pageH = 8;
    while (pageH < py + rowH + 1) pageH *= 2;
    Canvas page(kPageW, pageH);
    for (const Glyph& g : glyphs) page.paste(g.pic, g.x, g.y);
    PngFile::save(page, dir + "/" + e.name + ".png");

    pugi::xml_document doc;
    auto font = doc.append_child("font");
    auto info = font.append_child("info");
    // The family name can be null, and a std::string must not be built from a null pointer.
    std::string face = e.str("face", TTF_FontFaceFamilyName(font_) ? TTF_FontFaceFamilyName(font_) : "");
    // Manifest options are split at white space, so a face name given there writes its spaces as
    // underscores.
    std::replace(face.begin(), face.end(), '_', ' ');
    info.append_attribute("face") = face.c_str();
    info.append_attribute("size") = size_;
    info.append_attribute("bold") = 0;
    info.append_attribute("italic") = 0;
    info.append_attribute("charset") = "";
    info.append_attribute("unicode") = 1;
    info.append_attribute("stretchH") = 100;
    info.append_attribute("smooth") = 0;
    info.append_attribute("aa") = 0;
    info.append_attribute("padding") = "0,0,0,0";
    info.append_attribute("spacing") = "1,1";
    info.append_attribute("outline") = 0;
    auto common = font.append_child("common");
    common.append_attribute("lineHeight") = lineH;
    common.append_attribute("base") = base;
    common.append_attribute("scaleW") = kPageW;
    common.append_attribute("scaleH") = pageH;
    common.append_attribute("pages") = 1;
    common.append_attribute("packed") = 0;
    auto page0 = font.append_child("pages").append_child("page");
    page0.append_attribute("id") = 0;
    // The page is named without its directory, so the PNG must stay beside the descriptor.
    page0.append_attribute("file") = (e.name + ".png").c_str();
    auto chars = font.append_child("chars");
    chars.append_attribute("count") = int(glyphs.size());
    for (const Glyph& g : glyphs) {
        auto c = chars.append_child("char");
        c.append_attribute("id") = g.id;
        c.append_attribute("x") = g.x;
        c.append_attribute("y") = g.y;
        c.append_attribute("width") = g.w;
        c.append_attribute("height") = g.h;
        c.append_attribute("xoffset") = g.xoff;
        c.append_attribute("yoffset") = g.yoff;
        c.append_attribute("xadvance") = g.adv;
        c.append_attribute("page") = 0;
        c.append_attribute("chnl") = 15;
    }
    font.append_child("kernings").append_attribute("count") = 0;
    // pugixml reports a failed save by returning false, so it is turned into an exception here.
    // The PNG has already been saved by then.
    if (!doc.save_file((dir + "/" + e.name + ".fnt").c_str(), "    "))
        throw std::runtime_error("cannot write the font descriptor " + e.name);
}

}  // namespace assetgen
