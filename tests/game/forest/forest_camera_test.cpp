// The Forest's camera plan, played: the whole chapter with every enemy swept away as soon as it is made, so
// each burst ends as early as its entries allow, and the camera read after every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/CameraDirector.hpp"
#include "game/FingerState.hpp"
#include "game/enemies/bosses/saucer/DaddyFlyingSaucer.hpp"
#include "game/enemies/minions/RunawayMan.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/vfx/HudVfxChallengeWin.hpp"
#include "game/items/AltarBase.hpp"
#include "game/levels/forest/Level2.hpp"
#include "tests/game/forest/ForestFixture.hpp"

namespace {

class ForestCamera : public foresttest::ForestFixture {
  protected:
    struct Frame {
        int burst;  // from 1
        double time;
        double velocity;
        double velocityTarget;
        double y;
        bool moving;
    };

    /// Plays the level to its end (or the seconds), sweeping the field after every frame: every enemy
    /// dies without reward, every altar is broken and a won challenge's first prize is taken.
    template <typename F>
    void sweep(double seconds, F extra) {
        for (int i = 0; i < static_cast<int>(seconds * 64); ++i) {
            run(1);
            const auto& l = *state->level();
            const auto& cam = state->cameraDirector();
            frames.push_back({l.burstsEnded() + 1, l.timeNowSeconds(), cam.velocity.y, cam.velocityTarget.y,
                              cam.y(), cam.moving()});
            if (l.burstsLeft() == 0) break;
            // The saucer's fight is its own: the sweep ends once it has been started.
            if (l.burstsLeft() == 1 && l.timeNowSeconds() > 14) break;
            extra();
            clearTheField();
            for (const auto& altar : live<game::AltarBase>())
                if (!altar->dead()) altar->die(false);
            for (const auto& e : state->headsUpDisplay().effects())
                if (auto w = std::dynamic_pointer_cast<game::HudVfxChallengeWin>(e); w && w->offering())
                    w->choose(0);
        }
    }
    void sweepTheChapter() {
        start(std::make_shared<game::LevelEntry>("Forest", "Level2", "img", 2, nullptr, 0, 0,
                                                 game::LevelEntry::NO_PAR_TIME));
        sweep(400, [] {});
    }
    /// The first frame of the burst whose clock has passed `at` (entries fire then).
    const Frame* firing(int burst, double at) const {
        for (const auto& f : frames)
            if (f.burst == burst && f.time > at) return &f;
        return nullptr;
    }
    /// Index of a frame in the record.
    std::size_t indexOf(const Frame* f) const { return static_cast<std::size_t>(f - frames.data()); }

    std::vector<Frame> frames;
};

TEST_F(ForestCamera, EveryBurstEndsAndTheCameraFollowsThePlan) {
    sweepTheChapter();
    ASSERT_FALSE(frames.empty());
    // Every burst ends but the saucer's, which waits for the saucer on a still view.
    ASSERT_EQ(state->level()->burstsLeft(), 1u) << "stopped in burst " << frames.back().burst;
    EXPECT_EQ(live<game::DaddyFlyingSaucer>().size(), 1u);
    EXPECT_EQ(frames.back().velocity, 0);
    EXPECT_EQ(frames.back().y, frames[frames.size() - 64].y);

    enum class Kind { Velocity, Stop, Move };
    struct Plan {
        int burst;
        double at;
        Kind kind;
        double value;  // the velocity, or the move
        double seconds;
    };
    const std::vector<Plan> plan = {
        {2, 12, Kind::Velocity, -175, 4}, {3, 0, Kind::Stop, 0, 0},         {6, 0, Kind::Velocity, -25, 2},
        {7, 0, Kind::Velocity, -90, 3},   {7, 1, Kind::Velocity, -120, 3},  {8, 0, Kind::Stop, 0, 0},
        {10, 0, Kind::Stop, 0, 0},        {11, 0, Kind::Stop, 0, 0},        {11, 1.5, Kind::Move, -240, 2},
        {13, 0, Kind::Velocity, -140, 3}, {17, 0, Kind::Velocity, -200, 3}, {19, 0, Kind::Velocity, -50, 3},
        {20, 0, Kind::Velocity, -200, 3}, {21, 2, Kind::Move, -300, 3},     {21, 5, Kind::Stop, 0, 0},
    };
    // The opening holds nothing: it fires and ends in the first frame, and burst 2 starts in the next while
    // the climb is still speeding up.
    EXPECT_EQ(frames[0].burst, 2);
    EXPECT_EQ(frames[0].velocityTarget, -50);
    EXPECT_GT(frames[0].velocity, -50);
    EXPECT_LT(frames[0].velocity, 0);
    for (const auto& p : plan) {
        SCOPED_TRACE("burst " + std::to_string(p.burst) + " at " + std::to_string(p.at));
        const auto* f = firing(p.burst, p.at);
        ASSERT_NE(f, nullptr);
        const auto& before = frames[indexOf(f) - 1];
        switch (p.kind) {
            case Kind::Velocity:
                EXPECT_EQ(f->velocityTarget, p.value);
                // Tweened linearly from where it was.
                if (before.velocity != p.value) {
                    EXPECT_NE(f->velocity, p.value);
                }
                break;
            case Kind::Stop:
                if (p.burst != 8) {
                    EXPECT_EQ(f->velocity, 0);
                }
                break;
            case Kind::Move: {
                EXPECT_TRUE(f->moving);
                auto i = indexOf(f);
                while (i < frames.size() && frames[i].moving) ++i;
                ASSERT_LT(i, frames.size());
                EXPECT_NEAR(frames[i].y - before.y, p.value, 1e-6);
                EXPECT_NEAR((i - indexOf(f) + 1) / 64.0, p.seconds, 2 / 64.0);
                break;
            }
        }
    }
    // The climbs reach their velocity.
    for (const auto& [burst, at, v] :
         std::vector<std::tuple<int, double, double>>{{6, 2.1, -25}, {13, 3.15, -140}}) {
        const auto* f = firing(burst, at);
        ASSERT_NE(f, nullptr) << "burst " << burst;
        EXPECT_EQ(f->velocity, v) << "burst " << burst;
    }
}

// The stop of burst 8 does not cancel burst 7's velocity change still under way: with the second man gone
// within a second, the camera climbs on at 120 px/s through bursts 8 and 9 until burst 10's stop holds it.
TEST_F(ForestCamera, AShortSecondChaseLetsTheCameraClimbOnUntilTheStopOfBurstTen) {
    forest({7, 8, 9, 10});
    sweep(120, [this] {
        // The man shot down and gone at once.
        for (const auto& man : live<game::RunawayMan>()) man->kill();
    });
    // The probe's bursts count from 1.
    const auto* burst7 = firing(1, 0);
    const auto* burst8 = firing(2, 0);
    const auto* burst9 = firing(3, 0);
    const auto* burst10 = firing(4, 0);
    ASSERT_TRUE(burst7 && burst8 && burst9 && burst10);
    ASSERT_LT(indexOf(burst8) - indexOf(burst7), 4u * 64) << "burst 7 ended within 4 s";
    EXPECT_LT(burst8->velocity, 0) << "the change goes on after the stop";
    for (auto i = indexOf(burst9); i < indexOf(burst10) - 1; ++i) {
        EXPECT_EQ(frames[i].velocity, -120) << "frame " << i;
        EXPECT_LT(frames[i + 1].y, frames[i].y);
    }
    for (auto i = indexOf(burst10); i < frames.size() && frames[i].burst == 4; ++i) {
        EXPECT_EQ(frames[i].velocity, 0);
        EXPECT_EQ(frames[i].y, burst10->y);
    }
}

}  // namespace
