#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

/// One line of the manifest: a kind, a name, an optional size and key=value options.
struct Entry final {
    /// The most frames a clip, or members a set, may have.
    static constexpr int kMaxCount = 10000;

    std::string kind;  ///< still, clip, set, image, logo, builtin, body, sound, music, font, particle
    std::string name;  ///< the asset's name (a clip's or set's prefix)
    int w = 0;         ///< width in logical pixels (images only)
    int h = 0;         ///< height in logical pixels (images only)
    std::map<std::string, std::string> opts;  ///< options; a bare word is stored with the value "1"
    int line = 0;                             ///< line number in the manifest, for messages

    /// Whether the option is present.
    bool has(std::string_view key) const;
    /// The option's text, or the fallback.
    std::string str(std::string_view key, std::string_view fallback = "") const;
    /// The option as a finite number, or the fallback.
    double num(std::string_view key, double fallback = 0) const;
    /// The option as a number in lo..hi, or the fallback; throws naming the line when it lies outside.
    double num(std::string_view key, double fallback, double lo, double hi) const;
    /// The option as a whole number in lo..hi, or the fallback; throws naming the line otherwise.
    int whole(std::string_view key, int fallback, int lo, int hi) const;
    /// The option as a list of numbers separated by commas.
    std::vector<double> nums(std::string_view key) const;
    /// Frames of a clip, members of a set, 1 for anything else.
    int count() const;
    /// The texture names this entry makes: the frames of a clip or set, else the name.
    std::vector<std::string> textureNames() const;
    /// Whether the entry is an image packed into the sprite atlases.
    bool inAtlas() const;
};

}  // namespace assetgen
