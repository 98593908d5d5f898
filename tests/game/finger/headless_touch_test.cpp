#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

/// Drives the headless game in-process with a touch script and reads the avatar and input parts of its dumps.
class HeadlessTouch : public testsupport::RunFixture {
  protected:
    HeadlessTouch() : RunFixture("touch") {}
    int run(const std::string& text, std::vector<std::string> extra) {
        script(text);
        std::vector<std::string> args = {
            "--headless", "--level",      "1",          "--level-class", "Empty",   "--frames",      "100",
            "--input",    path("in.txt"), "--save-dir", path("save"),    "--state", path("end.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        return app::run(args);
    }
    /// The object of a top-level field of the game part ("finger") or of the dump ("input"), as text.
    std::string part(const std::string& file, const std::string& field) const {
        std::smatch m;
        const std::string text = read(path(file));
        if (!std::regex_search(text, m, std::regex("\"" + field + "\":\\{[^}]*\\}"))) return "";
        return m.str();
    }
};

TEST_F(HeadlessTouch, AScriptedTouchEntersFollowsAndLeaves) {
    // Frames of 1/64 s: the down lands after frame 32, the move after 38, the up after 44.
    ASSERT_EQ(run("0.5 down 80 120\n0.6 move 90 110\n0.7 up\n",
                  {"--dump", "34:" + path("in.json"), "--dump", "40:" + path("moved.json")}),
              0);
    const auto entered = part("in.json", "finger");
    EXPECT_NE(entered.find("\"active\":true,\"x\":80,\"y\":120"), std::string::npos) << entered;
    EXPECT_NE(entered.find("\"tapEnabled\":true"), std::string::npos) << entered;
    const auto moved = part("moved.json", "finger");
    EXPECT_NE(moved.find("\"active\":true,\"x\":90,\"y\":110"), std::string::npos) << moved;
    const auto end = part("end.json", "finger");
    EXPECT_NE(end.find("\"active\":false"), std::string::npos) << end;
    EXPECT_EQ(part("end.json", "input"), "\"input\":{\"touchInit\":1,\"touchFinish\":1,\"tap\":0}");
}

TEST_F(HeadlessTouch, TapBoundaryInWholeMilliseconds) {
    struct Case {
        const char* script;
        int taps;
    };
    for (const Case& c : {Case{"0.5 down 80 120\n0.674 up\n", 1}, Case{"0.5 down 80 120\n0.675 up\n", 0},
                          Case{"0.5 down 80 120\n0.676 up\n", 0}, Case{"0.5 down 80 120\n0.51 up\n", 1}}) {
        SCOPED_TRACE(c.script);
        ASSERT_EQ(run(c.script, {}), 0);
        EXPECT_EQ(part("end.json", "input"),
                  "\"input\":{\"touchInit\":1,\"touchFinish\":1,\"tap\":" + std::to_string(c.taps) + "}");
    }
}

}  // namespace
