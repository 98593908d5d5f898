/*
 * Writes form fields as one URL-encoded string and reads such a string back. Both directions work
 * on bytes, so UTF-8 text passes through unchanged, and `decode` gives back what `encode` wrote,
 * in the same order.
 */
#include "engine/device/FormFields.hpp"

namespace eng {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// The pointer leads into `fields_`; a later `add` may move the fields and leave it dangling.
const std::string* FormFields::find(std::string_view name) const {
    for (const auto& [n, v] : fields_) {
        if (n == name) return &v;
    }
    return nullptr;
}

std::string FormFields::escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // `char` may be signed: a byte above 127 would be negative and index outside `kHex`. As
        // unsigned, 0xC3 gives "%C3".
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                           u == '-' || u == '.' || u == '_' || u == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

std::string FormFields::unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. In "100%" no two digits follow, so the
            // percent sign is kept.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string FormFields::encode() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        if (!out.empty()) out += '&';
        out += escape(name);
        out += '=';
        out += escape(value);
    }
    return out;
}

FormFields FormFields::decode(std::string_view body) {
    FormFields out;
    std::size_t start = 0;
    // `start` ends at size + 1 after the last pair. A body ending in '&' takes one more round with
    // an empty pair, which is skipped.
    while (start <= body.size() && !body.empty()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const auto pair = body.substr(start, end - start);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            if (eq == std::string_view::npos) {
                out.add(unescape(pair), "");
            } else {
                // Split at the first '=' and only then unescaped, so "k=a%26b=c" gives the name
                // "k" and the value "a&b=c".
                out.add(unescape(pair.substr(0, eq)), unescape(pair.substr(eq + 1)));
            }
        }
        start = end + 1;
    }
    return out;
}

}  // namespace eng
