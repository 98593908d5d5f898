/*
 * Checks an address and, if it passes, hands it to the launcher as one element of an argument
 * vector. The check runs before the launcher is touched, so a refused address starts no program.
 */
#include "engine/device/UrlOpener.hpp"

#include <cctype>

#include "engine/core/Log.hpp"
#include "engine/device/Process.hpp"

namespace eng {
namespace {

// Only s is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

UrlOpener::UrlOpener()
    : launcher_([](const std::vector<std::string>& argv) { return Process::spawnDetached(argv); }) {}

UrlOpener::UrlOpener(Launcher launcher) : launcher_(std::move(launcher)) {}

bool UrlOpener::isAllowed(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (url.size() == rest) return false;  // no host
    for (const char c : url) {
        // Without the unsigned cast, UTF-8 bytes above 0x7f could be negative and count as control
        // characters; with it they pass.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;  // control characters and blanks
    }
    return true;
}

bool UrlOpener::open(std::string_view url) const {
    if (!isAllowed(url)) {
        log::debug("WARNING: refused to open the address \"" + std::string(url) +
                   "\": only http and https are opened");
        return false;
    }
    // "--" is not used: xdg-open takes exactly one argument, and the scheme check keeps it from reading as an
    // option.
    if (!launcher_({"xdg-open", std::string(url)})) {
        log::debug("WARNING: could not open the address \"" + std::string(url) + "\"");
        return false;
    }
    return true;
}

}  // namespace eng
