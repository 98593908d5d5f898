#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace app {

/// The whole text as a finite real number, or nothing (empty, trailing characters, out of range, inf, nan).
inline std::optional<double> parseReal(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace app
