#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"

namespace testsupport {

/// Collects the debug lines written while it lives (and keeps them and the engine's diagnostics off the
/// console).
class LogCapture final {
  public:
    LogCapture() {
        eng::log::setEcho(false);
        eng::log::setEngineEcho(false);
        id_ = eng::log::addSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() {
        eng::log::removeSink(id_);
        eng::log::setEcho(true);
        eng::log::setEngineEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind("WARNING:", 0) == 0) out.push_back(l);
        return out;
    }

    std::vector<std::string> lines;

  private:
    int id_ = 0;
};

/// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir final {
  public:
    /// `tag` starts the folder's name; the process id and a count keep it apart from every other one.
    explicit TempDir(const std::string& tag = "finger-test") {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

}  // namespace testsupport
