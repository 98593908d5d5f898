/*
 * Reads typed values out of an entry's text options and derives the texture names the entry stands
 * for. The number readers build on each other: whole calls the ranged num, which calls the plain
 * num, so each adds one check. Bad values throw std::runtime_error with the manifest line and
 * entry name in front, while a missing option yields the fallback. The kind decides how count,
 * textureNames and inAtlas answer.
 */
#include "tools/assetgen/Entry.hpp"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "tools/assetgen/Manifest.hpp"

namespace assetgen {

namespace {

std::string where(const Entry& e) {
    return "manifest line " + std::to_string(e.line) + " (" + e.name + "): ";
}

}  // namespace

bool Entry::has(std::string_view key) const {
    return opts.find(std::string(key)) != opts.end();
}

std::string Entry::str(std::string_view key, std::string_view fallback) const {
    auto it = opts.find(std::string(key));
    return it == opts.end() ? std::string(fallback) : it->second;
}

double Entry::num(std::string_view key, double fallback) const {
    auto it = opts.find(std::string(key));
    if (it == opts.end()) return fallback;
    double v = 0;
    try {
        v = std::stod(it->second);
    } catch (const std::exception&) {
        throw std::runtime_error(where(*this) + "option " + std::string(key) +
                                 " is not a number: " + it->second);
    }
    // std::stod accepts "nan" and "inf" without throwing, and a NaN would pass the range
    // comparisons of the ranged overload.
    if (!std::isfinite(v))
        throw std::runtime_error(where(*this) + "option " + std::string(key) +
                                 " is not finite: " + it->second);
    return v;
}

double Entry::num(std::string_view key, double fallback, double lo, double hi) const {
    const double v = num(key, fallback);
    // The fallback is checked as well, so callers must pass one that lies within lo..hi.
    if (v < lo || v > hi) {
        std::ostringstream range;
        range << lo << ".." << hi;
        throw std::runtime_error(where(*this) + "option " + std::string(key) + " must be in " + range.str() +
                                 ", not " + str(key));
    }
    return v;
}

int Entry::whole(std::string_view key, int fallback, int lo, int hi) const {
    const double v = num(key, fallback, lo, hi);
    // The range check has already run, so the cast below cannot overflow. "1e3" passes as 1000,
    // "2.5" throws.
    if (v != std::floor(v))
        throw std::runtime_error(where(*this) + "option " + std::string(key) +
                                 " must be a whole number, not " + str(key));
    return static_cast<int>(v);
}

std::vector<double> Entry::nums(std::string_view key) const {
    std::vector<double> out;
    std::stringstream ss(str(key));
    std::string item;
    // A missing or empty option gives an empty list, but an empty item between commas, as in
    // "1,,2", throws.
    while (std::getline(ss, item, ',')) {
        try {
            out.push_back(std::stod(item));
        } catch (const std::exception&) {
            throw std::runtime_error(where(*this) + "option " + std::string(key) +
                                     " holds a non-number: " + item);
        }
    }
    return out;
}

int Entry::count() const {
    // A missing option counts as 0 rather than an error; Manifest::check reports clips and sets
    // that are too small.
    if (kind == "clip") return whole("frames", 0, 0, kMaxCount);
    if (kind == "set") return whole("count", 0, 0, kMaxCount);
    return 1;
}

std::vector<std::string> Entry::textureNames() const {
    if (kind != "clip" && kind != "set") return {name};
    std::vector<std::string> out;
    // Numbering starts at 0: a clip "img_a" with frames=2 gives "img_a0000" and "img_a0001".
    for (int i = 0; i < count(); ++i) out.push_back(Manifest::frameName(name, i));
    return out;
}

bool Entry::inAtlas() const {
    return kind == "still" || kind == "clip" || kind == "set";
}

}  // namespace assetgen
