/*
 * Builds JSON values step by step and turns them into text. set and push fill a value, while find,
 * members and items read it and give an empty result for a value of another kind. dump starts the
 * recursion: write appends to one shared string and calls itself for each nested value. Reals go
 * through formatNumber, and strings and keys through quote, so number format and escaping are each
 * decided in one place.
 */
#include "app/Json.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace app {

// Only null changes kind here; any other value that is not an object makes std::get throw
// std::bad_variant_access. Setting a, b and then a again leaves the order a, b with the new value
// for a.
Json& Json::set(std::string key, Json value) {
    if (isNull()) value_ = Object{};
    auto& object = std::get<Object>(value_);
    for (auto& [k, v] : object) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    object.emplace_back(std::move(key), std::move(value));
    return *this;
}

Json& Json::push(Json value) {
    if (isNull()) value_ = Array{};
    std::get<Array>(value_).push_back(std::move(value));
    return *this;
}

// The pointer leads into the object's own storage, so a later set that adds a member may move the
// members and leave it dangling.
const Json* Json::find(std::string_view key) const {
    for (const auto& [k, v] : members())
        if (k == key) return &v;
    return nullptr;
}

const Json::Object& Json::members() const {
    // One shared empty object, so that a reference can be returned for other kinds too.
    static const Object kEmpty;
    const auto* o = std::get_if<Object>(&value_);
    return o ? *o : kEmpty;
}

const Json::Array& Json::items() const {
    static const Array kEmpty;
    const auto* a = std::get_if<Array>(&value_);
    return a ? *a : kEmpty;
}

std::string Json::formatNumber(double d) {
    if (!std::isfinite(d)) return "null";
    static constexpr double kPlainLimit = 9007199254740992.0;  // 2^53: every integer below is exact
    std::array<char, 64> buf{};
    // Integral values need the fixed format, because the shortest form of 100000 would be "1e+05".
    // Below the limit they have at most 16 digits, which fit the buffer easily.
    const bool plain = std::fabs(d) < kPlainLimit && std::trunc(d) == d;
    auto [p, ec] = plain ? std::to_chars(buf.data(), buf.data() + buf.size(), d, std::chars_format::fixed)
                         : std::to_chars(buf.data(), buf.data() + buf.size(), d);
    return std::string(buf.data(), ec == std::errc() ? p : buf.data());
}

std::string Json::quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xf];
                    out += kHex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string Json::dump(int indent) const {
    std::string out;
    write(out, indent, 0);
    return out;
}

// depth is the level of this value: its children are indented one level more, its closing bracket
// at depth itself. With indent 2, a member at the top level gets two spaces. An empty array or
// object stays on one line as [] or {}.
void Json::write(std::string& out, int indent, int depth) const {
    auto newline = [&](int level) {
        if (indent < 0) return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent * level), ' ');
    };
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                out += std::to_string(v);
            } else if constexpr (std::is_same_v<T, double>) {
                out += formatNumber(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                out += quote(v);
            } else if constexpr (std::is_same_v<T, Array>) {
                out += '[';
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i) out += ',';
                    newline(depth + 1);
                    v[i].write(out, indent, depth + 1);
                }
                if (!v.empty()) newline(depth);
                out += ']';
            } else {
                out += '{';
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i) out += ',';
                    newline(depth + 1);
                    out += quote(v[i].first);
                    out += indent < 0 ? ":" : ": ";
                    v[i].second.write(out, indent, depth + 1);
                }
                if (!v.empty()) newline(depth);
                out += '}';
            }
        },
        value_);
}

}  // namespace app
