#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

/// A case's name as gtest takes it, from the words that describe the case: letters and digits kept, each word
/// capitalised ("both, flag on" gives "BothFlagOn").
inline std::string paramName(std::string_view words) {
    std::string out;
    bool wordStart = true;
    for (const char c : words) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) {
            wordStart = true;
            continue;
        }
        out += wordStart ? static_cast<char>(std::toupper(u)) : c;
        wordStart = false;
    }
    return out;
}

}  // namespace testsupport
