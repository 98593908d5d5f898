#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/TimelineView.hpp"

namespace testsupport {

/// One line of a burst's table as a script's tables write it: the delay after the line before, the time from
/// the burst's start, what the entry makes or calls, and, when the table says, whether it holds the burst
/// and its wave's number (0: none), and where it fires (x ratio, pixels below the view's top).
struct TableLine {
    double delay = 0;
    double at = 0;
    std::string what;
    std::optional<bool> holds{};
    std::optional<int> wave{};
    std::optional<double> xRatio{};
    std::optional<double> y{};
};

/// Compares a burst of the view with its table line by line; a failure prints the burst as the view reads
/// it. The table's own two time columns are checked against each other too (at = previous at + delay).
inline void expectBurst(const game::TimelineView& view, std::size_t burst,
                        const std::vector<TableLine>& table, double tolerance = 1e-9) {
    ASSERT_LT(burst, view.bursts()) << "no burst " << burst;
    const auto& rows = view.burst(burst);
    std::string seen;
    for (const auto& line : view.lines(burst)) seen += "\n  " + line;
    ASSERT_EQ(rows.size(), table.size()) << "burst " << burst << " reads:" << seen;
    double at = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& want = table[i];
        at += want.delay;
        EXPECT_NEAR(want.at, at, tolerance) << "the table's own line " << i << " does not add up";
        EXPECT_NEAR(rows[i].delay, want.delay, tolerance) << "line " << i << " delay; burst reads:" << seen;
        EXPECT_NEAR(rows[i].at, want.at, tolerance) << "line " << i << " at; burst reads:" << seen;
        EXPECT_EQ(rows[i].what, want.what) << "line " << i << "; burst reads:" << seen;
        if (want.holds) {
            EXPECT_EQ(rows[i].holdsBurst, *want.holds) << "line " << i << "; burst reads:" << seen;
        }
        if (want.wave) {
            EXPECT_EQ(rows[i].waveNumber, *want.wave) << "line " << i << "; burst reads:" << seen;
        }
        if (want.xRatio) {
            EXPECT_NEAR(rows[i].xRatio, *want.xRatio, tolerance) << "line " << i << "; burst reads:" << seen;
        }
        if (want.y) {
            EXPECT_NEAR(rows[i].y, *want.y, tolerance) << "line " << i << "; burst reads:" << seen;
        }
        at = want.at;
    }
}

}  // namespace testsupport
