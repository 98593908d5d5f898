/*
 * Parses the asset manifest into entries and checks them against each other. parse handles one
 * line at a time and throws on an unknown kind or a missing name, while check gathers rule
 * violations as messages so that one run can report many. check first maps each texture name to
 * its owner, then collects the bodies, then tests each entry, and finally uses the sorted names to
 * find clashing prefixes. Malformed numeric options still throw out of check, from the Entry
 * readers.
 */
#include "tools/assetgen/Manifest.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

const std::set<std::string, std::less<>> kKinds = {"still", "clip",  "set",   "image", "logo",    "builtin",
                                                   "body",  "sound", "music", "font",  "particle"};

bool startsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

std::string where(const Entry& e) {
    return "manifest line " + std::to_string(e.line) + " (" + e.name + "): ";
}

// Bottom-right corner of a bounding box rounded up: the smallest image that holds it.
int roundUp(double v) {
    // The small allowance absorbs rounding noise: 33.0000000001 stays 33, while 33.2 becomes 34.
    return static_cast<int>(std::ceil(v - 1e-9));
}

}  // namespace

std::string Manifest::frameName(std::string_view prefix, int frame) {
    char digits[16];
    // Padding with zeros makes names sort in frame order: 7 becomes "0007". Entry::kMaxCount keeps
    // indices at 9999 or below, so four digits are enough for the names Entry makes.
    std::snprintf(digits, sizeof digits, "%04d", frame);
    return std::string(prefix) + digits;
}

Manifest Manifest::parse(std::string_view text) {
    Manifest m;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A '#' begins a comment wherever it stands, even inside an option, so values cannot
        // contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        Entry e;
        e.line = lineNo;
        // Blank lines and lines holding just a comment end here, but they have been counted, so
        // messages give the true line number.
        if (!(words >> e.kind)) continue;
        if (!kKinds.count(e.kind))
            throw std::runtime_error("manifest line " + std::to_string(lineNo) + ": unknown kind '" + e.kind +
                                     "'");
        if (!(words >> e.name))
            throw std::runtime_error("manifest line " + std::to_string(lineNo) + ": a name is missing");
        std::string word;
        while (words >> word) {
            // The first '=' splits the word, so "a=b=c" stores "b=c" under "a", and a repeated key
            // keeps its last value. Comparing a size with its rebuilt text rejects what sscanf
            // lets through, such as "32x32px" or "032x32"; those become bare options.
            if (auto eq = word.find('='); eq != std::string::npos) {
                e.opts[word.substr(0, eq)] = word.substr(eq + 1);
            } else if (int w = 0, h = 0; e.w == 0 && std::sscanf(word.c_str(), "%dx%d", &w, &h) == 2 &&
                                         word == std::to_string(w) + "x" + std::to_string(h)) {
                e.w = w;
                e.h = h;
            } else {
                e.opts[word] = "1";
            }
        }
        m.entries_.push_back(std::move(e));
    }
    return m;
}

Manifest Manifest::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the manifest " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str());
}

const Entry* Manifest::find(std::string_view name) const {
    // The pointer refers to this manifest's own entry, so the manifest must outlive it. A clip or
    // set is found by its prefix, not by a frame's name.
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

std::vector<const Entry*> Manifest::ofKind(std::string_view kind) const {
    std::vector<const Entry*> out;
    for (const Entry& e : entries_)
        if (e.kind == kind) out.push_back(&e);
    return out;
}

std::vector<std::string> Manifest::check() const {
    std::vector<std::string> errors;
    auto fail = [&](const Entry& e, const std::string& what) { errors.push_back(where(e) + what); };

    // Every name unique, frames and set members included; names carry their kind's prefix.
    std::map<std::string, const Entry*> owner;
    for (const Entry& e : entries_) {
        std::vector<std::string> names = e.textureNames();
        // The bare prefix is claimed too, so a still with the same name as a clip is reported.
        if (e.kind == "clip" || e.kind == "set") names.push_back(e.name);
        for (const std::string& n : names) {
            // emplace keeps the first owner, so the message points back to the earlier line.
            auto [it, fresh] = owner.emplace(n, &e);
            if (!fresh && it->second != &e)
                fail(e,
                     "the name " + n + " is used twice (also line " + std::to_string(it->second->line) + ")");
        }
        const std::string& n = e.name;
        bool prefixOk = true;
        if (e.kind == "body")
            prefixOk = startsWith(n, "pe_");
        else if (e.kind == "sound")
            prefixOk = startsWith(n, "sfx_") || startsWith(n, "sui_") || startsWith(n, "bgm_");
        else if (e.kind == "music")
            prefixOk = startsWith(n, "bgm_");
        else if (e.kind == "particle")
            prefixOk = startsWith(n, "ps_");
        else if (e.kind == "font")
            prefixOk = true;
        else if (e.kind == "image")
            prefixOk = startsWith(n, "img_") || n == "basic_particle";
        else
            prefixOk = startsWith(n, "img_");
        if (!prefixOk) fail(e, "the name does not begin with the prefix of its kind (" + e.kind + ")");
    }

    std::map<std::string, const Entry*> bodies;
    for (const Entry* b : ofKind("body")) {
        // Bodies are collected before the images are checked, so a body may be declared below the
        // images that use it.
        bodies[b->name] = b;
        if (b->nums("anchor").size() != 2) fail(*b, "a body needs anchor=x,y");
        if (b->has("bbox") && b->nums("bbox").size() != 4) fail(*b, "bbox needs four numbers");
    }

    std::map<std::string, std::pair<int, int>> bodySize;
    for (const Entry& e : entries_) {
        const bool picture = e.inAtlas() || e.kind == "image" || e.kind == "logo" || e.kind == "builtin";
        if (picture && (e.w <= 0 || e.h <= 0)) fail(e, "an image needs a size WxH");
        if (e.kind == "clip" && e.count() < 2)
            fail(e, "a clip needs at least 2 frames (one frame makes a still that never ends)");
        // Even mincount=0 asks for one member, so a set without a count is reported.
        const int minCount = std::max(1, e.whole("mincount", 1, 0, Entry::kMaxCount));
        if (e.kind == "set" && e.count() < minCount)
            fail(e, "the set needs at least " + std::to_string(minCount) + " members");
        if (e.has("maxframes") && e.count() > e.num("maxframes"))
            fail(e, "at most " + e.str("maxframes") + " frames allowed, " + std::to_string(e.count()) +
                        " given");
        if (e.has("minframes") && e.count() < e.num("minframes"))
            fail(e, "at least " + e.str("minframes") + " frames needed, " + std::to_string(e.count()) +
                        " given");
        // Only the larger side matters: 64x20 satisfies minside=64.
        if (e.has("minside") && std::max(e.w, e.h) < e.num("minside"))
            fail(e, "the larger side must be at least " + e.str("minside") + " px");
        if (e.kind == "clip" && e.num("fps", 12) <= 0) fail(e, "fps must be positive");
        // A missing ms reads as 0, so leaving it out is reported as well.
        if ((e.kind == "sound" || e.kind == "music") && e.num("ms", 0) < 50)
            fail(e, "a sound must last well past the 25 ms every instance skips");

        if (!e.has("body")) continue;
        std::stringstream ss(e.str("body"));
        std::string bodyName;
        // One image may list several bodies separated by commas, and it must satisfy each of them.
        while (std::getline(ss, bodyName, ',')) {
            auto it = bodies.find(bodyName);
            if (it == bodies.end()) {
                fail(e, "unknown body " + bodyName);
                continue;
            }
            const Entry& b = *it->second;
            if (b.has("bbox")) {
                auto bb = b.nums("bbox");
                // The third and fourth numbers are the right and bottom edges, not a width and
                // height: bbox=2,3,30.4,40 needs an image of at least 31x40.
                if (bb.size() == 4 && (e.w < roundUp(bb[2]) || e.h < roundUp(bb[3])))
                    fail(e, "the image " + std::to_string(e.w) + "x" + std::to_string(e.h) +
                                " does not hold body " + bodyName + " (needs " +
                                std::to_string(roundUp(bb[2])) + "x" + std::to_string(roundUp(bb[3])) + ")");
            }
            auto a = b.nums("anchor");
            // An anchor exactly on the right or bottom edge is allowed.
            if (a.size() == 2 && (a[0] < 0 || a[1] < 0 || a[0] > e.w || a[1] > e.h))
                fail(e, "the anchor of " + bodyName + " lies outside the image");
            // The first image naming a body fixes the size that later ones are compared with.
            auto [sz, fresh] = bodySize.emplace(bodyName, std::make_pair(e.w, e.h));
            if (!fresh && sz->second != std::make_pair(e.w, e.h))
                fail(e, "every view of body " + bodyName + " must have one size, so its anchor is one pixel");
        }
    }

    // A prefix lookup returns every name it begins: clip and set prefixes must begin nothing else, and a
    // still that begins another name must be marked exact (looked up by exact name only).
    std::vector<std::string> all;
    // A std::map iterates in key order, so the list comes out sorted, as the binary search below
    // requires.
    for (const auto& [n, e] : owner) all.push_back(n);
    for (const Entry& e : entries_) {
        if (!e.inAtlas() && e.kind != "image") continue;
        auto first = std::lower_bound(all.begin(), all.end(), e.name);
        // In sorted order the names sharing a prefix stand together, starting at the lower bound,
        // so the loop can stop at the first mismatch. For a clip "img_run" it passes "img_run0000"
        // and also meets a still "img_runner", which is reported.
        for (auto it = first; it != all.end() && startsWith(*it, e.name); ++it) {
            if (*it == e.name) continue;
            const Entry* other = owner.at(*it);
            // A clip's or set's own frames begin with its prefix by design.
            if (other == &e) continue;
            // The exact option excuses stills alone; on a clip or set it has no effect here.
            if (e.kind == "still" && e.has("exact")) continue;
            fail(e, "the prefix " + e.name + " also begins " + *it + " (line " + std::to_string(other->line) +
                        ")");
        }
    }
    return errors;
}

}  // namespace assetgen
