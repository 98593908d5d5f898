#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/FingerAssets.hpp"
#include "game/FingerState.hpp"
#include "game/Thing.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/TimelineView.hpp"
#include "game/levels/beach/Level3.hpp"
#include "tests/support/GameWorld.hpp"

namespace beachtest {

/// The beach with one burst alone (or a few), written by the test through the chapter's own burst
/// functions; the boss class can be a stand-in.
class BeachBurst : public game::Level3 {
  public:
    using Script = std::function<void(BeachBurst&)>;
    static Script& script() {
        static Script s;
        return s;
    }
    static eng::ClassRef& boss() {
        static eng::ClassRef b;
        return b;
    }

    void fillClasses() override {
        Level3::fillClasses();
        if (boss()) bossClass = boss();
    }
    void fillMinionTimeline() override {
        if (script()) script()(*this);
    }
    void setConveyerStone(const std::shared_ptr<game::Thing>& conveyer) { tsunamiStone = conveyer; }

    using Level3::burstBoss;
    using Level3::burstComboChallenge;
    using Level3::burstConveyers;
    using Level3::burstFirstRunners;
    using Level3::burstFirstTsunamiStone;
    using Level3::burstFirstWeapons;
    using Level3::burstFirstWhale;
    using Level3::burstHideChallenge;
    using Level3::burstInterlude;
    using Level3::burstLastWeapons;
    using Level3::burstOpening;
    using Level3::burstPizzasOutOfHoles;
    using Level3::burstSecondWhale;
    using Level3::burstUpwardRoad;
    using Level3::burstWhalesRoad;
    using Level3::nextBurst;
};

/// A running gameplay state of the beach (or of one of its bursts alone) with the generated assets.
class BeachFixture : public testsupport::GameWorld {
  protected:
    void SetUp() override {
        eng::seedRandom(5);
        auto& assets = game::FingerAssets::instance();
        assets.manager().setRootFolder(std::filesystem::path(FINGER_BUILD_DIR).string());
        for (const char* folder : {"assets/fonts", "assets/images", "assets/sprites/1x"})
            assets.manager().enqueue(folder);
        assets.manager().loadAll();
        setUpWorld({"sui_std_error", "sfx_win_points", "sfx_lose_points", "sfx_vox_challenge",
                    "sfx_vox_challenge_no_bonus"},
                   {"bgm_pause", "bgm_boss", "bgm_boss_attack", "bgm_level3", "bgm_level3_attack"});
        game::Level::make("Level");
        game::Level::Registry::instance().add(game::Level::classOf<BeachBurst>("BeachBurst"));
    }
    void TearDown() override {
        BeachBurst::script() = nullptr;
        BeachBurst::boss() = {};
    }

    /// A gameplay state of the level class on the beach's entry.
    game::FingerState& start(const std::string& levelClass) {
        auto entry =
            std::make_shared<game::LevelEntry>("Beach", levelClass, "img_menu_icon_beach", 3, nullptr, 55000,
                                               75000, game::Level3::PAR_TIME, "img_menu_icon_locker", true);
        state = std::make_shared<game::FingerState>(entry);
        engine.setState(state);
        run(1);
        return *state;
    }
    /// A gameplay state of the script's bursts alone.
    BeachBurst& play(BeachBurst::Script script) {
        BeachBurst::script() = std::move(script);
        start("BeachBurst");
        return dynamic_cast<BeachBurst&>(*state->level());
    }
    game::Level& level() { return *state->level(); }

    /// Only the level's frame, objects standing still: what the entries make stays as it was made.
    void runLevelOnly(double seconds) {
        const int n = static_cast<int>(seconds / DT + 0.5);
        for (int i = 0; i < n; ++i) state->level()->update(*state, DT);
    }
    /// Frames until the predicate holds, at most limit; the number run, or -1.
    template <typename Pred>
    int runUntil(Pred pred, int limit) {
        for (int i = 1; i <= limit; ++i) {
            run(1);
            if (pred()) return i;
        }
        return -1;
    }
    /// The live objects of a class (or a subclass).
    template <typename T>
    std::vector<T*> live() {
        std::vector<T*> out;
        state->forEach<T>([&](T& t) {
            if (!t.killed()) out.push_back(&t);
        });
        return out;
    }
    /// Every live enemy of the burst dies, with or without reward.
    template <typename T>
    void killAll(bool reward) {
        for (auto* t : live<T>()) t->die(reward);
    }
};

/// A value of a burst's table, or the range [lo, hi] a value drawn when the timeline is written lies in.
struct Span {
    Span(double v) : lo(v), hi(v) {}  // NOLINT: a plain number is the common case
    Span(double l, double h) : lo(l), hi(h) {}
    bool holds(double v) const { return v >= lo - 1e-9 && v <= hi + 1e-9; }
    double lo, hi;
};

/// One line of a burst's table: delay after the line before, time from the burst's start, what it makes or
/// calls, where (x ratio, y), whether it holds the burst, and its wave's number (0: none).
struct Line {
    Span delay;
    Span at;
    std::string what;
    Span x;
    double y = -20;
    bool holds = false;
    int wave = 0;
};

/// Compares a burst of the view with its table; a failure prints the burst as the view reads it.
inline void expectLines(const game::TimelineView& view, std::size_t burst, const std::vector<Line>& table) {
    ASSERT_LT(burst, view.bursts());
    const auto& rows = view.burst(burst);
    std::string seen;
    for (const auto& line : view.lines(burst)) seen += "\n  " + line;
    ASSERT_EQ(rows.size(), table.size()) << "burst " << burst << " reads:" << seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& want = table[i];
        const auto& row = rows[i];
        const std::string where = "line " + std::to_string(i) + " (" + row.text() + "); burst reads:" + seen;
        EXPECT_TRUE(want.delay.holds(row.delay)) << "delay of " << where;
        EXPECT_TRUE(want.at.holds(row.at)) << "at of " << where;
        EXPECT_EQ(row.what, want.what) << where;
        EXPECT_TRUE(want.x.holds(row.xRatio)) << "x of " << where;
        EXPECT_NEAR(row.y, want.y, 1e-9) << where;
        EXPECT_EQ(row.holdsBurst, want.holds) << where;
        EXPECT_EQ(row.waveNumber, want.wave) << where;
    }
}

/// The lines of `lines` x (gap s: xs) of a class after `at`, each entry holding the burst.
inline void addLines(std::vector<Line>& table, const std::string& what, int lines, double gap,
                     const std::vector<double>& xs, double firstDelay = -1) {
    double at = table.empty() ? 0 : table.back().at.lo;
    for (int i = 0; i < lines; ++i) {
        const double delay = i == 0 && firstDelay >= 0 ? firstDelay : gap;
        at += delay;
        for (std::size_t k = 0; k < xs.size(); ++k)
            table.push_back({k == 0 ? delay : 0.0, at, what, xs[k], -20, true});
    }
}

}  // namespace beachtest
