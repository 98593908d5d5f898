// The timeline read back as rows, burst by burst: delay, time from the burst's start, what each entry makes
// or calls, where, whether it holds the burst and its wave; and what it says of holding agrees with what
// the entries do when they fire.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/levels/SceneryCatalogue.hpp"
#include "game/levels/TimelineView.hpp"
#include "game/levels/Wave.hpp"
#include "tests/game/levels/LevelFixture.hpp"
#include "tests/support/TimelineTable.hpp"

namespace {

using game::Level;
using leveltest::ScriptLevel;
using testsupport::expectBurst;

// Reads levels that are created but never run, so no entry has fired and the view still lists the
// whole script.
class TimelineView : public leveltest::LevelFixture {
  protected:
    /// A level of the script, built but not played.
    std::shared_ptr<ScriptLevel> build(ScriptLevel::Script s) {
        // Level::create gets no script here, so the script has to be stored first for the new
        // level to find it.
        ScriptLevel::script() = std::move(s);
        return Level::create<ScriptLevel>();
    }
};

// Times in a row add up within a burst: 0.5, then 0.5 + 0, then 0.5 + 0 + 1.25 = 1.75. A row
// without a hold shows a dash, and the wave column is left out for entries with no wave. Wave
// numbers run through the whole view, so the second burst's only wave reads as wave 2.
TEST_F(TimelineView, AScriptReadsBackAsRowsPerBurst) {
    auto wave1 = std::make_shared<game::Wave>(100);
    auto wave2 = std::make_shared<game::Wave>(200, "PIZZA DESTROYER");
    auto level = build([&](ScriptLevel& l) {
        l.addTimelineEntry(0.5, {.cls = dummyClass(), .xRatio = 0.25, .y = 30, .wave = wave1});
        // No y is given, so the row shows the default of -20.
        l.addTimelineEntry(0, {.cls = propClass(), .xRatio = 0.5});
        l.delayTimeline(1);  // a pause counts into the next entry's delay
        l.addTimelineEntryFunction(0.25,
                                   l.createAHelicopterFunction(
                                       {.originX = -20, .wave = wave1, .holdsBurst = Level::HoldsBurst::Yes}),
                                   {.xRatio = 0.1, .y = 5});
        // Names the wave without being a member of it, so its row carries a wave number but no
        // hold.
        l.addTimelineWaveStart(0, wave1);
        // The next burst counts from zero again: its first row is at 0.3, not 1.75 + 0.3.
        l.nextBurst();
        // Two lines of two make four rows; just the first of a line carries the 0.3 delay, so a
        // line's members share one time.
        l.createEnemyLinesHelper(
            {.cls = dummyClass(), .xRatios = {0.2, 0.8}, .timeSpace = 0.3, .numLines = 2, .wave = wave2});
        l.addTimelineEntryFunction(0.7, {[] {}, {.label = "pizzaPair", .holdsBurst = true, .wave = wave2}});
        l.addTimelineCameraTarget(0, 100, 3, "easeInOut");
        l.addTimelineEntryFunction(0.5, [] {});
        l.addTimelineBoss(2);
    });
    const auto view = level->timeline();
    ASSERT_EQ(view.bursts(), 2u);
    EXPECT_EQ(view.lines(0), (std::vector<std::string>{
                                 "0.5 | 0.5 | Dummy | 0.25, 30 | holds | wave 1",
                                 "0 | 0.5 | Prop | 0.5, -20 | -",
                                 "1.25 | 1.75 | Robotocopter | 0.1, 5 | holds | wave 1",
                                 "0 | 1.75 | waveStart | 0, 0 | - | wave 1",
                             }));
    EXPECT_EQ(view.lines(1), (std::vector<std::string>{
                                 "0.3 | 0.3 | Dummy | 0.2, -20 | holds | wave 2",
                                 "0 | 0.3 | Dummy | 0.8, -20 | holds | wave 2",
                                 "0.3 | 0.6 | Dummy | 0.2, -20 | holds | wave 2",
                                 "0 | 0.6 | Dummy | 0.8, -20 | holds | wave 2",
                                 "0.7 | 1.3 | pizzaPair | 0, -20 | holds | wave 2",
                                 "0 | 1.3 | cameraTarget | 0, 0 | -",
                                 "0.5 | 1.8 | function | 0, -20 | -",
                                 "2 | 3.8 | boss | 0.5, -20 | holds",
                             }));
    const auto& first = view.burst(0)[0];
    EXPECT_TRUE(first.makesClass);
    EXPECT_EQ(first.wave, wave1);
    EXPECT_FALSE(view.burst(0)[2].makesClass) << "the copter comes from a function";
    // Two bursts give indexes 0 and 1, so 2 is the first out of range.
    EXPECT_THROW(view.burst(2), std::out_of_range);

    // The same burst through the table checker the chapter tests use.
    expectBurst(view, 1,
                {{0.3, 0.3, "Dummy", true, 2},
                 {0, 0.3, "Dummy"},
                 {0.3, 0.6, "Dummy"},
                 {0, 0.6, "Dummy"},
                 {0.7, 1.3, "pizzaPair", true, 2},
                 {0, 1.3, "cameraTarget", false},
                 {0.5, 1.8, "function"},
                 {2, 3.8, "boss", true}});
}

TEST_F(TimelineView, TheBaseLevelsOpeningAndTheSceneryCataloguesBurst) {
    const auto base = Level::make("Level");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->timeline().lines(0), (std::vector<std::string>{"0 | 0 | showLevelTitle | 0, 0 | -",
                                                                   "0 | 0 | screenFadeOut | 0, -20 | -"}));

    const auto scenery = Level::create<game::SceneryCatalogue>();
    const auto view = scenery->timeline();
    ASSERT_EQ(view.bursts(), 1u);
    // Leaving the flag out leaves holding unchecked: the table in the test above passes unflagged
    // rows both for Dummy, which holds, and for function, which does not.
    std::vector<testsupport::TableLine> table = {{0, 0, "cameraSetVelocity"}, {0.25, 0.25, "city", false}};
    // Eight scenes 2.5 s apart bring the time from 0.25 to 20.25, which puts the unlock row at
    // 22.75.
    double at = 0.25;
    for (const char* scene :
         {"prologue", "ruins", "forest", "beach", "factory", "volcano", "lastboss", "grasslands"}) {
        at += 2.5;
        table.push_back({2.5, at, scene, false});
    }
    table.push_back({2.5, at + 2.5, "unlockBurstPass"});
    expectBurst(view, 0, table);
}

/// A chapter, or Survival (whose class entries hold nothing).
class TimelineHolding : public leveltest::LevelFixture, public ::testing::WithParamInterface<bool> {};

// In a chapter the dummy, the sub-dummy and the copter hold while the prop does not, giving 3. In
// Survival just the copter, whose function asks for the hold, is left, giving 1.
TEST_P(TimelineHolding, WhatTheViewSaysOfHoldingIsWhatTheEntriesDoWhenTheyFire) {
    const bool survival = GetParam();
    // Set before play, since the level is built there.
    ScriptLevel::survival() = survival;
    auto& l = play([&](ScriptLevel& l) {
        l.addTimelineEntry(0, {.cls = dummyClass()});
        l.addTimelineEntry(0, {.cls = propClass()});
        l.addTimelineEntry(0, {.cls = subDummyClass()});
        l.addTimelineEntryFunction(
            0, l.createAHelicopterFunction({.trail = {{80, 100}}, .holdsBurst = Level::HoldsBurst::Yes}));
        l.lockBurstPass();
    });
    // Count before the frame runs: firing takes the entries out of the timeline, and a later view
    // would find none.
    int holding = 0;
    for (const auto& row : l.timeline().burst(0)) holding += row.holdsBurst ? 1 : 0;
    EXPECT_EQ(holding, survival ? 1 : 3);
    // Every delay is 0, so one frame fires all four entries.
    run(1);
    EXPECT_EQ(l.minionsLeft(), holding);
    EXPECT_EQ(l.entriesLeft(), 0u);
    EXPECT_TRUE(l.timeline().burst(0).empty()) << "the view reads the timeline as it stands";
}

INSTANTIATE_TEST_SUITE_P(Levels, TimelineHolding, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Survival" : "Chapter"; });

}  // namespace
