/*
 * Turns an XML layout into a sorted map of texture regions over one image. Loading reads the XML
 * once for the image name, then the constructor parses it again to check and add each SubTexture.
 * A bad entry throws, so no partly filled atlas comes out. Look-ups by prefix rely on the map's
 * order.
 */
#include "engine/display/TextureAtlas.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/display/Texture.hpp"

namespace eng {

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open file");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The returned node is only a handle into doc, so the caller owns the document and must keep it
// alive while using the node.
pugi::xml_node parseRoot(pugi::xml_document& doc, std::string_view xml, const std::string& source) {
    const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r)
        throw std::runtime_error(source + ": malformed XML (" + r.description() + " at offset " +
                                 std::to_string(r.offset) + ")");
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) throw std::runtime_error(source + ": no <TextureAtlas> element");
    return root;
}

double number(const pugi::xml_node& n, const char* attr, const std::string& source, const std::string& what) {
    const pugi::xml_attribute a = n.attribute(attr);
    if (!a) throw std::runtime_error(source + ": " + what + " has no attribute '" + attr + "'");
    char* end = nullptr;
    const double v = std::strtod(a.value(), &end);
    // The whole value must be one finite number: an empty value moves end nowhere, and "12px"
    // leaves it at the p. Negative numbers pass here because frame offsets need them; the region
    // bounds are checked by the constructor.
    if (end == a.value() || *end != '\0' || !std::isfinite(v) || std::abs(v) > TextureAtlas::kMaxCoordinate)
        throw std::runtime_error(source + ": " + what + " has a bad '" + attr + "' value \"" + a.value() +
                                 "\"");
    return v;
}

}  // namespace

std::string TextureAtlas::imagePath(std::string_view xml, const std::string& source) {
    pugi::xml_document doc;
    const pugi::xml_attribute a = parseRoot(doc, xml, source).attribute("imagePath");
    if (!a) throw std::runtime_error(source + ": <TextureAtlas> has no attribute 'imagePath'");
    // The value points into doc, so it is copied into the returned string before doc goes away.
    return a.value();
}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> image, std::string_view xml, const std::string& source)
    : image_(std::move(image)) {
    if (!image_) throw std::runtime_error(source + ": no image for the atlas");
    pugi::xml_document doc;
    const pugi::xml_node root = parseRoot(doc, xml, source);
    const double iw = image_->width(), ih = image_->height();
    for (pugi::xml_node sub : root.children("SubTexture")) {
        const pugi::xml_attribute nameAttr = sub.attribute("name");
        if (!nameAttr) throw std::runtime_error(source + ": a <SubTexture> has no attribute 'name'");
        const std::string name = nameAttr.value();
        const std::string what = "SubTexture \"" + name + "\"";
        // The layout is in image px; regions are logical px.
        const double s = image_->scale();
        const Rect r{number(sub, "x", source, what) / s, number(sub, "y", source, what) / s,
                     number(sub, "width", source, what) / s, number(sub, "height", source, what) / s};
        const bool rotated = sub.attribute("rotated").as_bool(false);
        // Checked on the rectangle as stored, before any swap for rotation. The small tolerance
        // lets a region touching the right or bottom edge pass despite rounding in the division by
        // the scale.
        if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0 || r.right() > iw + 1e-9 ||
            r.bottom() > ih + 1e-9)
            throw std::runtime_error(source + ": " + what + " lies outside the image");
        std::optional<Rect> frame;
        // One frame attribute makes all four required, as number() throws on a missing one. With
        // none, the region stays untrimmed.
        if (sub.attribute("frameX") || sub.attribute("frameY") || sub.attribute("frameWidth") ||
            sub.attribute("frameHeight")) {
            frame = Rect{number(sub, "frameX", source, what) / s, number(sub, "frameY", source, what) / s,
                         number(sub, "frameWidth", source, what) / s,
                         number(sub, "frameHeight", source, what) / s};
        }
        // width and height are as stored; a rotated image is as wide as its stored region is tall.
        const Rect upright{r.x, r.y, rotated ? r.height : r.width, rotated ? r.width : r.height};
        // emplace leaves an existing entry alone and reports false, which is how a repeated name
        // is caught.
        if (!regions_.emplace(name, Texture::region(image_, upright, frame, rotated)).second)
            throw std::runtime_error(source + ": " + what + " appears twice");
    }
}

std::unique_ptr<TextureAtlas> TextureAtlas::load(const std::string& xmlPath, double scale) {
    const std::string xml = readFile(xmlPath);
    const std::filesystem::path png = std::filesystem::path(xmlPath).parent_path() / imagePath(xml, xmlPath);
    return std::make_unique<TextureAtlas>(Texture::fromPng(png.string(), scale), xml, xmlPath);
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    const auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // Names sharing a prefix are neighbours in the sorted map, so the walk starts at the first
    // candidate and stops at the first mismatch. An empty prefix matches every name.
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    // Same walk as getTextures, so for one prefix both lists match index by index.
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace eng
