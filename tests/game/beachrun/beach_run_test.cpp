#include <gtest/gtest.h>

#include <string>

#include "app/Runner.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

// The beach from the headless runner, read back from its dumps.
class BeachRun : public testsupport::RunFixture {
  protected:
    BeachRun() : RunFixture("beach") {}
};

// Its title, music and blue hold weapon; the opening counts nothing and ends with its last rock gate at 11 s
// (frame 704 at the default frame time), with its townspeople, rocks, holes and pizzas still on screen.
TEST_F(BeachRun, TheChapterOpensAndItsFirstBurstEndsAtElevenSeconds) {
    ASSERT_EQ(app::run({"--headless", "--level", "3", "--seed", "1", "--frames", "712", "--save-dir",
                        path("save"), "--dump", "700:" + path("early.json"), "--state", path("end.json")}),
              0);
    const auto early = read(path("early.json"));
    EXPECT_TRUE(has(early, R"("entry":{"id":3,"name":"Beach","levelClass":"Level3","par":500,)")) << early;
    EXPECT_TRUE(has(early, R"("level":{"burst":0,"burstsLeft":15,)")) << early;
    EXPECT_TRUE(has(early, R"("HudVfxExageratedTitleSubtitle","Chapter 3","Tsunami Beach"])")) << early;
    EXPECT_TRUE(has(early, R"("hold":{"class":"HoldBlue","weaponLevel":1,)")) << early;
    EXPECT_TRUE(has(early, R"("bgm_level3_attack")")) << early;
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("level":{"burst":1,"burstsLeft":14,)")) << end;
    EXPECT_TRUE(has(end, R"("RobotoPizzaStopped":4)")) << end;
}

}  // namespace
