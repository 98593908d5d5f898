// Levels that end from a contact or a key, between frames and inside them: the gameplay state that asked for
// the change is freed only once nothing of it runs any more (the sanitizer build sees every slip).
#include <gtest/gtest.h>

#include <string>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class LevelChangeRun : public testsupport::RunFixture {
  protected:
    LevelChangeRun() : RunFixture("levelchange") {}
};

// The skipping townsman continues to the next chapter when the avatar leaves him: lifted off, or taken out
// of the world by the back key's pause, which the runner hands over between frames. A lost focus only
// pauses, with the avatar still on him: the run's end then tears the level down, and the contacts that this
// ends must not start another.
TEST_F(LevelChangeRun, LeavingTheSkipperBetweenFramesGoesOnToTheNextChapter) {
    struct Case {
        const char* name;
        const char* leave;
        const char* entry;
    };
    for (const auto& c :
         {Case{"key back", "1.5 key back", R"("entry":{"id":2,)"},
          Case{"escape held", "1.5 keydown escape", R"("entry":{"id":2,)"},
          Case{"lifted", "1.5 up", R"("entry":{"id":2,)"},
          Case{"focus lost", "1.5 focus lost", R"("entry":{"id":1,)"},
          Case{"focus lost, then back", "1.5 focus lost\n1.7 key back", R"("entry":{"id":2,)"}}) {
        SCOPED_TRACE(c.name);
        script(std::string("0.5 spawn SkipDude 80 120\n1.0 down 80 120\n") + c.leave + "\n");
        ASSERT_EQ(
            app::run({"--headless", "--level", "1", "--level-class", "Empty", "--frames", "150", "--input",
                      path("in.txt"), "--save-dir", path("save"), "--state", path("end.json")}),
            0);
        const auto end = read(path("end.json"));
        EXPECT_TRUE(has(end, R"("screen":"FingerState")")) << end;
        EXPECT_TRUE(has(end, c.entry)) << end;
    }
}

// The results screen's buttons are touched between frames too; the touch that leaves must not free the
// state under the button's own handler.
TEST_F(LevelChangeRun, TheResultsButtonsLeaveTheLevelFromTheirTouch) {
    struct Case {
        const char* name;
        const char* touch;  // the button's middle
        const char* screen;
    };
    for (const auto& c :
         {Case{"retry", "46 226", R"("entry":{"id":1,)"}, Case{"continue", "112 226", R"("entry":{"id":2,)"},
          Case{"leave", "80 13", R"("screen":"AppPlay")"}}) {
        SCOPED_TRACE(c.name);
        script(std::string("0.1 score 100 50 50\n0.5 win\n9.0 down ") + c.touch + "\n9.05 up\n");
        ASSERT_EQ(
            app::run({"--headless", "--level", "1", "--level-class", "Empty", "--frames", "700", "--input",
                      path("in.txt"), "--save-dir", path("save"), "--state", path("end.json")}),
            0);
        const auto end = read(path("end.json"));
        EXPECT_TRUE(has(end, c.screen)) << end;
        EXPECT_TRUE(has(end, R"("end":null)") || !has(end, R"("screen":"FingerState")")) << end;
    }
}

}  // namespace
