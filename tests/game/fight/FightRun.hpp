#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "game/vfxs/PoolVFX.hpp"
#include "tests/support/RunFixture.hpp"

namespace fighttest {

/// Runs of the Empty level in the headless runner, their screenshots kept in the build folder.
class FightRun : public testsupport::RunFixture {
  protected:
    // The screenshots stay in the build folder to be looked at.
    FightRun() : RunFixture("fight", std::filesystem::path(FINGER_BUILD_DIR) / "screens") {}
    void SetUp() override {
        game::PoolVFX::registerPooledClasses();
        RunFixture::SetUp();
    }
    /// Runs the Empty level for `frames` with the script; the end dump.
    std::string play(const std::string& lines, int frames, std::vector<std::string> extra = {}) {
        script(lines);
        std::vector<std::string> args = {"--headless",           "--level",    "1",
                                         "--level-class",        "Empty",      "--frames",
                                         std::to_string(frames), "--input",    path("in.txt"),
                                         "--save-dir",           path("save"), "--state",
                                         path("end.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(app::run(args), 0);
        return read(path("end.json"));
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

}  // namespace fighttest
