#include "engine/display/BitmapFont.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/display/Texture.hpp"

namespace eng {

namespace {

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

    std::map<long, std::shared_ptr<Texture>> pageTextures;
    for (pugi::xml_node p : child(font, "pages", source).children("page")) {
        const long id = std::lround(number(p, "id", source));
        const pugi::xml_attribute file = p.attribute("file");
        if (!file) throw std::runtime_error(source + ": <page> has no attribute 'file'");
        auto tex = pages(file.value());
        if (!tex)
            throw std::runtime_error(source + ": page \"" + std::string(file.value()) +
                                     "\" cannot be loaded");
        pageTextures[id] = std::move(tex);
    }
    if (pageTextures.empty()) throw std::runtime_error(source + ": the font has no page");
    // Metrics are in page px; the page's scale turns them into logical px.
    const double s = pageTextures.begin()->second->scale();
    size_ = std::abs(number(info, "size", source)) / s;
    lineHeight_ = number(common, "lineHeight", source) / s;
    base_ = number(common, "base", source) / s;
    if (size_ <= 0) throw std::runtime_error(source + ": the font size must not be 0");

    for (pugi::xml_node c : child(font, "chars", source).children("char")) {
        const double id = number(c, "id", source);
        const std::string what = source + ": char " + std::to_string(std::lround(id));
        const long page = c.attribute("page") ? std::lround(number(c, "page", source)) : 0;
        const auto it = pageTextures.find(page);
        if (it == pageTextures.end()) throw std::runtime_error(what + " names an unknown page");
        const Rect region{number(c, "x", source) / s, number(c, "y", source) / s,
                          number(c, "width", source) / s, number(c, "height", source) / s};
        const Texture& pageTex = *it->second;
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
        glyphs_[static_cast<std::uint32_t>(id)] = std::move(g);
    }
    for (pugi::xml_node k : font.child("kernings").children("kerning")) {
        const auto first = static_cast<std::uint32_t>(number(k, "first", source));
        const auto second = static_cast<std::uint32_t>(number(k, "second", source));
        kernings_[{first, second}] = number(k, "amount", source) / s;
    }
}

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& xmlPath, double scale) {
    std::ifstream in(xmlPath, std::ios::binary);
    if (!in) throw std::runtime_error(xmlPath + ": cannot open file");
    std::ostringstream text;
    text << in.rdbuf();
    const std::filesystem::path dir = std::filesystem::path(xmlPath).parent_path();
    return std::make_shared<BitmapFont>(
        text.str(), [&](const std::string& file) { return Texture::fromPng((dir / file).string(), scale); },
        xmlPath);
}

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
