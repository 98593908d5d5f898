#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Runner.hpp"

namespace testsupport {

/// A fresh folder per test for a headless run's script, save store and dumps, with readers for what it wrote.
class RunFixture : public ::testing::Test {
  protected:
    /// A folder under the system's temporary folder, removed at the end. `name` sets this test binary's runs
    /// apart; the process id and the test's own name keep tests running at once out of each other's way.
    explicit RunFixture(std::string name) : name_(std::move(name)) {}
    /// A folder kept after the test for a person to look at (screenshots), under `keptUnder`.
    RunFixture(std::string name, std::filesystem::path keptUnder)
        : name_(std::move(name)), keptUnder_(std::move(keptUnder)) {}

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        if (keptUnder_.empty()) {
            std::string leaf = "finger-" + name_ + "-" + std::to_string(::getpid()) + "-" +
                               info->test_suite_name() + "." + info->name();
            std::replace(leaf.begin(), leaf.end(), '/', '_');
            dir = std::filesystem::temp_directory_path() / leaf;
        } else {
            std::string leaf = name_ + "-" + info->name();
            std::replace(leaf.begin(), leaf.end(), '/', '_');
            dir = keptUnder_ / leaf;
        }
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (!keptUnder_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    /// Writes the run's input script to in.txt.
    void script(const std::string& text) const { std::ofstream(path("in.txt")) << text; }
    /// A headless run of the level with the script, a save folder and the end dump in end.json, plus the
    /// extra options; the runner's exit code.
    int runLevel(const std::string& level, const std::string& text,
                 const std::vector<std::string>& extra = {}) {
        script(text);
        std::vector<std::string> args = {"--headless", "--level",      level,
                                         "--input",    path("in.txt"), "--save-dir",
                                         path("save"), "--state",      path("end.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        return app::run(args);
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static bool has(const std::string& dump, const std::string& part) {
        return dump.find(part) != std::string::npos;
    }

    std::filesystem::path dir;

  private:
    std::string name_;
    std::filesystem::path keptUnder_;
};

}  // namespace testsupport
