/*
 * Turns a font's XML into glyph and kerning tables, which are then plain lookups. The constructor
 * loads the pages first, because the scale that converts lengths and the check of glyph regions
 * both come from the page textures. Structural faults throw and end the load. Ids, offsets,
 * advances and kerning amounts that are out of range drop just their entry, and the dropped
 * entries are gathered for one warning at the end.
 */
#include "engine/display/BitmapFont.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/display/Texture.hpp"

namespace eng {

namespace {

// The whole value must be a finite number: "12px" stops at the p, an empty value reads nothing,
// and "inf" parses but fails the finite test.
double number(const pugi::xml_node& n, const char* attr, const std::string& source) {
    const pugi::xml_attribute a = n.attribute(attr);
    if (!a) throw std::runtime_error(source + ": <" + n.name() + "> has no attribute '" + attr + "'");
    char* end = nullptr;
    const double v = std::strtod(a.value(), &end);
    if (end == a.value() || *end != '\0' || !std::isfinite(v))
        throw std::runtime_error(source + ": <" + n.name() + "> has a bad '" + attr + "' value \"" +
                                 a.value() + "\"");
    return v;
}

// A whole number in lo..hi, or none.
std::optional<std::uint32_t> whole(double v, double lo, double hi) {
    // 65 passes and 65.5 gives none. The range test must come before the cast, since converting a
    // double that does not fit is undefined.
    if (v != std::floor(v) || v < lo || v > hi) return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

// Stream formatting keeps messages short: 70000 prints as "70000", not "70000.000000". Beyond six
// digits it rounds, so 1114112 prints as "1.11411e+06".
std::string text(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// For elements a font must have; the optional kernings are looked up directly instead.
pugi::xml_node child(const pugi::xml_node& n, const char* name, const std::string& source) {
    const pugi::xml_node c = n.child(name);
    if (!c) throw std::runtime_error(source + ": no <" + std::string(name) + "> element");
    return c;
}

}  // namespace

BitmapFont::BitmapFont(std::string_view xml, const PageLoader& pages, const std::string& source) {
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r)
        throw std::runtime_error(source + ": malformed XML (" + r.description() + " at offset " +
                                 std::to_string(r.offset) + ")");
    const pugi::xml_node font = child(doc, "font", source);
    const pugi::xml_node info = child(font, "info", source);
    const pugi::xml_node common = child(font, "common", source);
    face_ = info.attribute("face").value();

    // Font-wide metrics go through this and throw when out of range, since no single entry could
    // be skipped to save the font.
    const auto metric = [&](const pugi::xml_node& n, const char* attr) {
        const double v = number(n, attr, source);
        if (std::abs(v) > kMaxMetric)
            throw std::runtime_error(source + ": <" + n.name() + "> has an absurd '" + attr + "' value \"" +
                                     n.attribute(attr).value() + "\"");
        return v;
    };
    // Ordered by id, so begin() below is the page with the lowest id, and its scale serves for the
    // whole font.
    std::map<long, std::shared_ptr<Texture>> pageTextures;
    for (pugi::xml_node p : child(font, "pages", source).children("page")) {
        const auto pageId = whole(number(p, "id", source), 0, kMaxMetric);
        if (!pageId)
            throw std::runtime_error(source + ": <page> has a bad 'id' value \"" + p.attribute("id").value() +
                                     "\"");
        const long id = *pageId;
        const pugi::xml_attribute file = p.attribute("file");
        if (!file) throw std::runtime_error(source + ": <page> has no attribute 'file'");
        auto tex = pages(file.value());
        if (!tex)
            throw std::runtime_error(source + ": page \"" + std::string(file.value()) +
                                     "\" cannot be loaded");
        // A repeated page id replaces the earlier texture.
        pageTextures[id] = std::move(tex);
    }
    if (pageTextures.empty()) throw std::runtime_error(source + ": the font has no page");
    // Metrics are in page px; the page's scale turns them into logical px.
    const double s = pageTextures.begin()->second->scale();
    // A negative size counts by its magnitude: -32 with a page scale of 2 gives 16.
    size_ = std::abs(metric(info, "size")) / s;
    lineHeight_ = metric(common, "lineHeight") / s;
    base_ = metric(common, "base") / s;
    if (size_ <= 0) throw std::runtime_error(source + ": the font size must not be 0");

    // Entries with a value out of range are skipped: the rest of the font still draws.
    std::vector<std::string> skipped;
    for (pugi::xml_node c : child(font, "chars", source).children("char")) {
        const double rawId = number(c, "id", source);
        const auto id = whole(rawId, 0, kMaxCodePoint);
        if (!id) {
            skipped.push_back("char " + text(rawId) + " (not a code point)");
            continue;
        }
        const std::string what = source + ": char " + std::to_string(*id);
        // A char without a page attribute belongs to page 0. An unusable page id ends up as end()
        // and throws like an unknown one.
        const double rawPage = c.attribute("page") ? number(c, "page", source) : 0;
        const auto page = whole(rawPage, 0, kMaxMetric);
        const auto it = page ? pageTextures.find(*page) : pageTextures.end();
        if (it == pageTextures.end()) throw std::runtime_error(what + " names an unknown page");
        const char* bad = nullptr;
        // Stops at the first value out of range, which the warning then names. A missing or
        // malformed attribute still throws from number().
        for (const char* attr : {"xoffset", "yoffset", "xadvance"})
            if (!bad && std::abs(number(c, attr, source)) > kMaxMetric) bad = attr;
        if (bad) {
            skipped.push_back("char " + std::to_string(*id) + " (" + bad + " " + c.attribute(bad).value() +
                              ")");
            continue;
        }
        // The region is in logical px like the texture's width and height: x = 64 at scale 2
        // becomes 32.
        const Rect region{number(c, "x", source) / s, number(c, "y", source) / s,
                          number(c, "width", source) / s, number(c, "height", source) / s};
        const Texture& pageTex = *it->second;
        // The 1e-9 absorbs rounding from the divisions, so a glyph that ends exactly on the page
        // edge is accepted.
        if (region.x < 0 || region.y < 0 || region.width < 0 || region.height < 0 ||
            region.right() > pageTex.width() + 1e-9 || region.bottom() > pageTex.height() + 1e-9)
            throw std::runtime_error(what + " lies outside its page");
        Glyph g;
        g.texture = Texture::region(it->second, region);
        g.xOffset = number(c, "xoffset", source) / s;
        g.yOffset = number(c, "yoffset", source) / s;
        g.xAdvance = number(c, "xadvance", source) / s;
        g.width = region.width;
        g.height = region.height;
        // When an id occurs twice, the later char wins.
        glyphs_[*id] = std::move(g);
    }
    // Without a kernings element this walks an empty node and adds nothing.
    for (pugi::xml_node k : font.child("kernings").children("kerning")) {
        const double rawFirst = number(k, "first", source), rawSecond = number(k, "second", source);
        const double amount = number(k, "amount", source);
        const auto first = whole(rawFirst, 0, kMaxCodePoint), second = whole(rawSecond, 0, kMaxCodePoint);
        if (!first || !second || std::abs(amount) > kMaxMetric) {
            skipped.push_back("kerning " + text(rawFirst) + "," + text(rawSecond) + " (" +
                              (!first || !second ? "not a code point" : "amount " + text(amount)) + ")");
            continue;
        }
        // The key is ordered: the pair A, V says nothing about V, A.
        kernings_[{*first, *second}] = amount / s;
    }
    warnOnce(source, skipped);
}

// Silent only when nothing was skipped and there are glyphs, so it must run after the tables are
// filled. With six skipped entries it names four and adds "and 2 more".
void BitmapFont::warnOnce(const std::string& source, const std::vector<std::string>& skipped) const {
    if (skipped.empty() && !glyphs_.empty()) return;
    std::string line = "WARNING: " + source + ": ";
    if (!skipped.empty()) {
        line += "skipped ";
        for (std::size_t i = 0; i < skipped.size() && i < kNamedProblems; ++i)
            line += (i ? ", " : "") + skipped[i];
        if (skipped.size() > kNamedProblems)
            line += " and " + std::to_string(skipped.size() - kNamedProblems) + " more";
    }
    if (glyphs_.empty()) line += std::string(skipped.empty() ? "" : "; ") + "the font has no chars";
    log::debug(line);
}

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& xmlPath, double scale) {
    std::ifstream in(xmlPath, std::ios::binary);
    if (!in) throw std::runtime_error(xmlPath + ": cannot open file");
    std::ostringstream text;
    text << in.rdbuf();
    const std::filesystem::path dir = std::filesystem::path(xmlPath).parent_path();
    // The loader captures locals by reference, which holds because the constructor calls it but
    // does not store it.
    return std::make_shared<BitmapFont>(
        text.str(), [&](const std::string& file) { return Texture::fromPng((dir / file).string(), scale); },
        xmlPath);
}

// The pointer is into the font's own table, so the caller must keep the font alive while using it.
const BitmapFont::Glyph* BitmapFont::glyph(std::uint32_t codePoint) const {
    const auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

double BitmapFont::kerning(std::uint32_t first, std::uint32_t second) const {
    if (kernings_.empty()) return 0;
    const auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0 : it->second;
}

}  // namespace eng
