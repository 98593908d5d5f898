// The final level and the test level that leads from the hand to Zav: their timelines as played, and the
// way from the hand's death to the credits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Runner.hpp"
#include "engine/core/Ref.hpp"
#include "engine/framework/Engine.hpp"
#include "game/App.hpp"
#include "game/CameraDirector.hpp"
#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/database/Database.hpp"
#include "game/enemies/bosses/hand/DaddyHand.hpp"
#include "game/enemies/bosses/zav/Zav.hpp"
#include "game/enemies/bosses/zav/ZavFinger.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/Tespor.hpp"
#include "tests/game/bosses/BossFixture.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

// Plays a level headless through app::run and judges it by the JSON files the run leaves behind,
// namely the dumps taken at chosen frames and the state at the end.
class FinalLevelRun : public testsupport::RunFixture {
  protected:
    FinalLevelRun() : RunFixture("finallevels") {}
    // Puts the arguments shared by both levels first and appends the caller's, so a test adds just
    // its frame count and its dumps as "frame:file". The result is the exit code of app::run,
    // which the tests assert to be 0 before they read any file.
    int run(const std::string& level, std::vector<std::string> extra) {
        script("");
        std::vector<std::string> args = {"--headless", "--level",      level,
                                         "--input",    path("in.txt"), "--save-dir",
                                         path("save"), "--state",      path("end.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        return app::run(args);
    }
};

// The dump frames bracket each event: frame 6 is 0.094 s and frame 8 is 0.125 s, either side of
// 0.1 s, while frame 197 is 3.08 s, just before the boss bar. Frame 240 is 3.75 s, after the
// bubble has opened at about 3.6 s, and the run ends at 28.1 s, well into the fight.
TEST_F(FinalLevelRun, TheFinalLevelBringsZavAtATenthOfASecondAndHisSpeechFromThreeSeconds) {
    // Frames of 1/64 s: Zav at 0.1 s, the boss bar and his speech at 3.1 s (its bubble opens for half a
    // second before the first line), the fight some 17 s later.
    ASSERT_EQ(
        run("6", {"--frames", "1800", "--dump", "6:" + path("before.json"), "--dump", "8:" + path("zav.json"),
                  "--dump", "197:" + path("quiet.json"), "--dump", "240:" + path("speech.json")}),
        0);
    const auto before = read(path("before.json"));
    EXPECT_TRUE(has(before, R"("entry":{"id":6,"name":"Zav","levelClass":"LevelZav")")) << before;
    // The colon matters: it matches the name as a key among the live objects, not the level's
    // name, which the entry above also spells "Zav".
    EXPECT_FALSE(has(before, R"("Zav":)")) << "nothing in the first 0.1 s";
    const auto zav = read(path("zav.json"));
    EXPECT_TRUE(has(zav, R"("Zav":1)")) << zav;
    EXPECT_TRUE(has(zav, R"("minions":1,)")) << "he holds the burst";
    EXPECT_TRUE(has(zav, R"("boss":null)")) << zav;
    EXPECT_TRUE(has(read(path("quiet.json")), R"("boss":null)"));
    const auto speech = read(path("speech.json"));
    EXPECT_TRUE(has(speech, R"("boss":{"class":"Zav","life":100,"lifeRatio":1})")) << speech;
    EXPECT_TRUE(has(speech, R"("HudVfxChatBox","So far...")")) << speech;
    EXPECT_TRUE(has(speech, R"(,16716543,3])")) << "the first line's purple flash: " << speech;
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("HudVfxBossName","THE FINAL BATTLE","Zav Zorvane"])")) << end;
    EXPECT_TRUE(has(end, R"("ZavFinger":4)")) << end;
    EXPECT_FALSE(has(end, "HudVfxExageratedTitleSubtitle")) << "no chapter title";
    EXPECT_TRUE(has(end, R"("watch":{"text":"--:--")")) << "the play clock never starts: " << end;
}

// Frame 200 is 3.1 s, when the climb is over and the hand is still to come; frame 258 is 4.03 s,
// just after its arrival. The run stops at 6.6 s, which leaves time for the entrance punch about
// 1.1 s after the hand appears.
TEST_F(FinalLevelRun, TesporClimbsToTheArenaAndBringsTheHandAtFourSeconds) {
    ASSERT_EQ(run("Tespor", {"--frames", "420", "--dump", "2:" + path("start.json"), "--dump",
                             "200:" + path("climbed.json"), "--dump", "258:" + path("hand.json")}),
              0);
    const auto start = read(path("start.json"));
    EXPECT_TRUE(has(start, R"("entry":{"id":-4,"name":"Tespor","levelClass":"Tespor")")) << start;
    EXPECT_TRUE(has(start, R"("GroundSet":10)")) << start;
    EXPECT_TRUE(has(start, R"("hold":{"class":"HoldBlue","weaponLevel":2)")) << start;
    const auto climbed = read(path("climbed.json"));
    // Up is negative y, so the camera has climbed 400 px by now.
    EXPECT_TRUE(has(climbed, R"("camera":{"x":0,"y":-400})")) << climbed;
    EXPECT_FALSE(has(climbed, R"("DaddyHand":)")) << climbed;
    const auto hand = read(path("hand.json"));
    EXPECT_TRUE(has(hand, R"("boss":{"class":"DaddyHand","life":200,"lifeRatio":1})")) << hand;
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("HudVfxBossName","ZAV BRINGS TODAY","The Hand"])")) << end;
    EXPECT_TRUE(has(end, R"("PowerPunch":)")) << "the entrance punch: " << end;
}

/// Tespor's gameplay in process, so that the tests can end its bosses.
class TesporRun : public bosstest::BossFixture {
  protected:
    void SetUp() override {
        BossFixture::SetUp();
        auto entry = std::make_shared<game::LevelEntry>("Tespor", "Tespor", "img_menu_icon_test", -4, nullptr,
                                                        10000, 200000);
        game::FingerState::exits().credits = [this] {
            ++credits;
            return std::make_shared<game::App>();
        };
        state = std::make_shared<game::FingerState>(entry);
        engine.setState(state);
        run(1);
    }
    void TearDown() override {
        // The function captures this fixture, so it has to go before the fixture does; a later
        // test would otherwise call into a destroyed object.
        game::FingerState::exits().credits = nullptr;
        BossFixture::TearDown();
    }
    int credits = 0;
    template <typename T>
    T* first() {
        // Returns null when there is no such object, which lets it serve directly as a runUntil
        // condition. The pointer owns nothing: it is good only while the state keeps the object,
        // so fetch it again after running frames.
        auto found = state->first<T>();
        return found ? found.get() : nullptr;
    }
};

TEST_F(TesporRun, TheHandsDeathLeadsThroughTheBlackZoomToZavAndHisDeathToTheCredits) {
    ASSERT_GT(runUntil([&] { return first<game::DaddyHand>(); }, 400), 0);
    auto* level = dynamic_cast<game::Tespor*>(state->level().get());
    ASSERT_TRUE(level);
    first<game::DaddyHand>()->setLife(0);
    // The death show, then the second burst: the zoom into black, the jump and Zav.
    ASSERT_GT(runUntil([&] { return level->burstsEnded() == 1; }, 64 * 20), 0);
    // Taken as the second burst begins, before the zoom, so that the 600 px jump can be measured
    // against it.
    const double cameraY = state->cameraDirector().y();
    ASSERT_GT(runUntil([&] { return level->zav(); }, 64 * 6), 0);
    // This time counts from the start of the burst, not of the level: the hand alone came at 4 s
    // and its death show takes about 9 s more.
    EXPECT_NEAR(level->timeNowSeconds(), 4.2, 2 * DT);
    EXPECT_NEAR(state->cameraDirector().y(), cameraY - 600, 1e-6) << "the camera jumped";
    EXPECT_EQ(state->cameraDirector().zoom(), 1) << "the zoom is back to normal at once";
    EXPECT_TRUE(state->playerControllerDisabled());
    // Zav exists but is not yet the level's boss. He is assigned 3 s later, at 7.2 s, the same gap
    // as between 0.1 s and 3.1 s in the final level.
    EXPECT_EQ(level->assignedBoss(), nullptr);
    ASSERT_GT(runUntil([&] { return level->assignedBoss(); }, 64 * 4), 0);
    EXPECT_NEAR(level->timeNowSeconds(), 7.2, 2 * DT);
    EXPECT_EQ(level->zav()->phase(), game::Zav::Phase::Speaking);
    // His life is taken only once the fight runs, so the speech has been played through first.
    ASSERT_GT(runUntil([&] { return level->zav()->running(); }, 64 * 40), 0);
    level->zav()->setLife(0);
    ASSERT_GT(runUntil([&] { return credits > 0; }, 64 * 80), 0) << "the credits follow";
    EXPECT_TRUE(game::Database::isGameFinished());
    EXPECT_TRUE(state->saved()) << "the result is saved once";
    EXPECT_EQ(level->burstsLeft(), 1u) << "the frozen burst never ended: no win mode, no results";
}

}  // namespace
