#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

namespace fs = std::filesystem;

class ScreenshotRun : public testsupport::RunFixture {
  protected:
    ScreenshotRun() : RunFixture("screenshot") {}
};

struct DialogCase {
    const char* name;
    const char* dialog;  // the --save-dialog answer
    bool fileThere;      // a file of the proposed name exists already
    const char* result;  // the dialog's record
    const char* fileAfter;
    bool notice;  // "Screenshot saved as ..." on the notification bar
    bool report;  // "Screenshot problem" in the error report, with its window open
};

class SpaceKey : public ScreenshotRun, public ::testing::WithParamInterface<DialogCase> {};

// Space on a screen takes a screenshot and offers to save it: what the player is told, and what the desktop
// folder holds after, for each answer of the "Save As" dialog.
TEST_P(SpaceKey, SavesOrTellsThePlayer) {
    const auto& c = GetParam();
    const fs::path desktop = dir / "desktop";
    const fs::path file = desktop / "screens" / "5-0-2024_9.7.3.png";
    if (c.fileThere) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "older";
    }
    script("1.0 key space\n");
    ASSERT_EQ(app::run({"--headless", "--frames", "100", "--input", path("in.txt"), "--save-dialog", c.dialog,
                        "--desktop", desktop.string(), "--clock", "2024-01-05T09:07:03", "--state",
                        path("end.json")}),
              0);
    const auto end = read(path("end.json"));
    EXPECT_TRUE(
        has(end, std::string(R"("dialogs":[{"title":"Save As","proposed":"screens/5-0-2024_9.7.3.png",)") +
                     R"("result":")" + c.result + R"("}])"))
        << end;

    const std::string after = fs::exists(file) ? read(file.string()) : "";
    if (std::string(c.fileAfter) == "png") {
        EXPECT_EQ(after.substr(0, 4), "\x89PNG");
    } else {
        EXPECT_EQ(after, c.fileAfter);
    }

    const std::string notice = R"(,"Screenshot saved as )" + file.string() + R"(",3])";
    EXPECT_EQ(has(end, notice), c.notice) << end;
    EXPECT_EQ(has(end, R"("Screenshot problem\nthe save dialog could not be opened")"), c.report) << end;
    EXPECT_EQ(has(end, R"("window":{"text":")"), c.report) << end;
    if (c.report) {
        EXPECT_TRUE(has(end, R"( Error: Screenshot problem\n\n)")) << end;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SpaceKey,
    ::testing::Values(DialogCase{"DialogFails", "fail", false, "error", "", false, true},
                      DialogCase{"Cancelled", "cancel", false, "cancel", "", false, false},
                      DialogCase{"Chosen", "accept", false, "written", "png", false, false},
                      DialogCase{"ChosenFileExists", "accept", true, "exists", "older", false, false},
                      DialogCase{"NoDialogOnTheDesktop", "none", false, "written", "png", true, false},
                      DialogCase{"NoDialogFileExists", "none", true, "exists", "older", false, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
