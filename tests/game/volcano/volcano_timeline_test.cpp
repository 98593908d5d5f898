// The Volcano's script read back from its built timeline, burst by burst, as the chapter's tables write it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/background/Theme.hpp"
#include "game/levels/TimelineView.hpp"
#include "game/levels/volcano/Level5.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "tests/game/levels/LevelFixture.hpp"
#include "tests/support/TimelineTable.hpp"

namespace {

using game::Level5;
using testsupport::expectBurst;
using testsupport::TableLine;

TableLine line(double delay, double at, std::string what, double x, double y, bool holds) {
    return {delay, at, std::move(what), holds, 0, x, y};
}
/// An operation of the level (camera, music, title), placed at (0, 0).
TableLine op(double delay, double at, std::string what) {
    return line(delay, at, std::move(what), 0, 0, false);
}

class VolcanoTimeline : public leveltest::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        level = game::Level::create<Level5>();
    }
    std::shared_ptr<Level5> level;
};

TEST_F(VolcanoTimeline, TheChapterIsTwentySixBurstsOnUnsafeGroundWithTheHandAndTheBlueHoldWeapon) {
    EXPECT_EQ(level->timeline().bursts(), 26u);
    EXPECT_EQ(level->chapterTitle(), "Final Chapter");
    EXPECT_EQ(level->chapterSubtitle(), "Through Fire");
    EXPECT_TRUE(level->appearWithHUD);
    EXPECT_FALSE(level->appearWithLevelTitle) << "the title comes from an entry of the opening";
    EXPECT_TRUE(level->startWithFade);
    EXPECT_FALSE(level->isGroundSafe);
    EXPECT_EQ(level->bossClass.name(), "DaddyHand");
    ASSERT_NE(level->theme, nullptr);
    EXPECT_EQ(level->theme->className(), "ThemeVolcano");
    EXPECT_NE(std::dynamic_pointer_cast<game::HoldBlue>(level->standardHoldWeapon()), nullptr);
    EXPECT_EQ(level->standardTapWeapon(), nullptr);
    EXPECT_EQ(level->rotater, 0);
    EXPECT_EQ(level->groundFallingVelocity, 30);
    EXPECT_EQ(level->originOffset, 150);
    EXPECT_EQ(level->suicideTimeCount, 0);
}

TEST_F(VolcanoTimeline, TheOpeningFadesStopsTheMusicLaysThePathAndBringsTheTitleAndThePizzasAtTen) {
    const auto view = level->timeline();
    expectBurst(view, 0,
                {line(0, 0, "screenFadeOut", 0, -20, false), op(0, 0, "musicStop"),
                 line(0, 0, "volcanoPath", 0, -20, false), op(0, 0, "cameraClimb"),
                 line(2, 2, "tapAltars", -0.2, 90, false), op(1, 3, "fireBallSpots"),
                 op(7, 10, "showLevelTitle"), op(0, 10, "music"), line(0, 10, "fourPizzas", 0, 0, true)});
    expectBurst(view, 1, {line(0, 0, "BrawnyRoboto", 0.5, -20, true)});
}

TEST_F(VolcanoTimeline, TheBossBurstClimbsToTheArenaAndOnlyTheHandHoldsItThenTheLastBurstIsEmpty) {
    const auto view = level->timeline();
    expectBurst(view, 24,
                {line(0, 0, "BattleGround", 0, -480, false), op(0, 0, "cameraMove"),
                 line(6, 6, "boss", 0.5, -20, true)});
    EXPECT_TRUE(view.burst(25).empty());
}

}  // namespace
