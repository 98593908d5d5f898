#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Runner.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/Wave.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

// A minion that is destroyed for its 50 points a set time after it was made.
class ShortLived final : public game::Piece {
  public:
    explicit ShortLived(Key key) : Piece(key, "shortLived") {}
    void update(double dt) override {
        Piece::update(dt);
        age_ += dt;
        if (age_ > 0.25 && !killed()) die(true);
    }

  protected:
    void afterConstruct() override {
        Piece::afterConstruct();
        setScorePoints(50);
    }

  private:
    double age_ = 0;
};

// Burst 0: two short-lived minions of a wave, armed at once. Burst 1: the timeline frozen, and unfrozen half
// a second later by the burst's update function. Burst 2: held by the lock until the script's win.
class BurstRunLevel final : public game::Level {
  public:
    void initLevel() override {
        Level::initLevel();
        appearWithLevelTitle = false;
    }
    void fillMinionTimeline() override {
        Level::fillMinionTimeline();
        const auto cls = game::Thing::classOf<ShortLived>("ShortLived");
        auto wave = std::make_shared<game::Wave>(1000, "WAVE!");
        addTimelineEntry(0, {.cls = cls, .xRatio = 0.25, .y = 40, .wave = wave});
        addTimelineEntry(0, {.cls = cls, .xRatio = 0.75, .y = 40, .wave = wave});
        addTimelineWaveStart(0, wave);
        nextBurst();
        addTimelineEntryFunction(0, [this] {
            freezeTimeline();
            addUpdateFunctionToBurst([this](double dt) {
                frozenFor_ += dt;
                if (frozenFor_ >= 0.5) unfreezeTimeline();
            });
        });
        addTimelineEntryFunction(0.1, [] {});
        nextBurst();
        addTimelineEntryFunction(0, [this] { lockBurstPass(); });
    }

  private:
    double frozenFor_ = 0;
};

class BurstRun : public testsupport::RunFixture {
  protected:
    BurstRun() : RunFixture("burstrun") {}
    void SetUp() override {
        // The built-in classes first.
        if (!game::Level::Registry::instance().find("Level")) game::Level::registerClasses();
        game::Level::Registry::instance().add(game::Level::classOf<BurstRunLevel>("BurstRunLevel"));
        RunFixture::SetUp();
    }
};

TEST_F(BurstRun, BurstsEndAsTheirMinionsGoWhileUnfrozenAndUnlockedThenTheLevelIsWon) {
    script("1.5 win\n");
    // Frames of 1/64 s.
    ASSERT_EQ(
        app::run({"--headless", "--level", "BurstRunLevel", "--frames", "200", "--input", path("in.txt"),
                  "--save-dir", path("save"), "--dump", "5:" + path("f5.json"), "--dump",
                  "30:" + path("f30.json"), "--dump", "60:" + path("f60.json"), "--state", path("end.json")}),
        0);
    const auto f5 = read(path("f5.json"));
    EXPECT_TRUE(has(f5, R"("level":{"burst":0,"burstsLeft":3,"timeNow":0.078125,"minions":2,"locked":false,)"
                        R"("frozen":false,)"))
        << f5;
    // Both died after a quarter second and paid the wave; burst 1 froze the timeline.
    const auto f30 = read(path("f30.json"));
    EXPECT_TRUE(has(f30, R"("burst":1,"burstsLeft":2,)")) << f30;
    EXPECT_TRUE(has(f30, R"("minions":0,"locked":false,"frozen":true,)")) << f30;
    EXPECT_TRUE(has(f30, R"([18,"WAVE!",)")) << f30;
    // Unfrozen after half a second, burst 1 ended and the locked burst 2 plays.
    const auto f60 = read(path("f60.json"));
    EXPECT_TRUE(has(f60, R"("burst":2,"burstsLeft":1,)")) << f60;
    EXPECT_TRUE(has(f60, R"("locked":true,"frozen":false,)")) << f60;
    EXPECT_TRUE(has(f60, R"("mode":0,)")) << f60;
    const auto end = read(path("end.json"));
    EXPECT_TRUE(has(end, R"("burst":3,"burstsLeft":0,)")) << end;
    EXPECT_TRUE(has(end, R"("mode":1,)")) << end;
    EXPECT_TRUE(has(end, R"("saved":true)")) << end;
    EXPECT_TRUE(has(end, R"("ObservingDude":)")) << end;
}

}  // namespace
