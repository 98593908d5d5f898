/*
 * Chooses the desktop's save dialog and finds the desktop folder. The folder comes from the
 * environment, then from the user-dirs.dirs file, then from "Desktop" under the home folder.
 */
#include "engine/device/SaveDialog.hpp"

#include <cstdlib>
#include <fstream>

#include "engine/device/DesktopSaveDialog.hpp"
#include "engine/device/Process.hpp"

namespace eng {
namespace {

std::string home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : ".";
}

// The desktop entry of user-dirs.dirs: XDG_DESKTOP_DIR="$HOME/Desktop".
std::filesystem::path fromUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path dir =
        config && *config ? std::filesystem::path(config) : std::filesystem::path(home()) / ".config";
    std::ifstream in(dir / "user-dirs.dirs");
    std::string line;
    static constexpr std::string_view kKey = "XDG_DESKTOP_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(kKey, 0) != 0) continue;
        std::string value = line.substr(kKey.size());
        // With HOME=/home/u, the line XDG_DESKTOP_DIR="$HOME/Bureau" loses its closing quote here
        // and becomes /home/u/Bureau below.
        if (const auto end = value.rfind('"'); end != std::string::npos) value.resize(end);
        if (value.rfind("$HOME", 0) == 0) value = home() + value.substr(5);
        // Only an absolute path is taken; otherwise the search goes on with the next line. With
        // HOME unset, a $HOME entry starts with "." and is passed over.
        if (!value.empty() && value[0] == '/') return value;
    }
    return {};
}

}  // namespace

std::unique_ptr<SaveDialog> SaveDialog::makeDesktop() {
    return std::make_unique<DesktopSaveDialog>(Process::onPath("zenity"));
}

std::filesystem::path SaveDialog::desktopDir() {
    const char* env = std::getenv("XDG_DESKTOP_DIR");
    if (env && *env) return env;
    if (auto dir = fromUserDirs(); !dir.empty()) return dir;
    return std::filesystem::path(home()) / "Desktop";
}

}  // namespace eng
