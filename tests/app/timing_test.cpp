/*
 * Checks the conversion between times and frame counts. Times enter as decimal text through parse,
 * so the cases carry the rounding that text brings; gapOf must absorb it when it counts whole
 * frames, and timeAfter must give back the plain product of count and step.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "app/FrameTiming.hpp"

namespace {

double parse(const std::string& s) {
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

struct GapCase {
    std::string time, dt;
    long gap;
};

TEST(FrameTiming, EventGapIsTheFloorOfTimeOverDt) {
    const std::vector<GapCase> cases = {
        {"0", "0.015625", 0},      {"0.0", "0.1", 0},
        {"0.01", "0.015625", 0},   {"0.015625", "0.015625", 1},  // an exact multiple lands after that frame
        {"0.5", "0.015625", 32},   {"0.51", "0.015625", 32},
        {"1", "0.015625", 64},     {"0.3", "0.1", 3},  // 0.3 / 0.1 is 2.9999999999999996
        {"0.7", "0.1", 7},         {"0.29", "0.1", 2},
        {"0.2999", "0.1", 2},  // close, but not within 1e-9
        {"1.1", "0.1", 11},        {"0.6", "0.2", 3},
        {"1", "0.3", 3},           {"0.9", "0.3", 3},
        {"2.5", "0.025", 100},     {"100", "0.01", 10000},
        {"1e-300", "0.015625", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time + " with dt " + c.dt);
        EXPECT_EQ(app::gapOf(parse(c.time), parse(c.dt)), c.gap);
    }
}

TEST(FrameTiming, EveryWrittenMultipleOfDtLandsOnItsFrame) {
    for (const char* dt : {"0.1", "0.01", "0.015625", "0.0166", "0.3", "0.05"}) {
        const double step = parse(dt);
        for (long k = 0; k <= 2000; ++k) {
            // The text a person would write for k * dt, parsed back as the script parser does.
            char buf[64];
            // Six decimals hold each multiple in full, as 0.015625 needs six, while the product's
            // own error is dropped. For k = 3 and 0.1 the product 0.30000000000000004 becomes
            // "0.300000", whose quotient falls just under 3 and must still count as 3.
            auto [p, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(k) * step,
                                         std::chars_format::fixed, 6);
            ASSERT_EQ(ec, std::errc());
            ASSERT_EQ(app::gapOf(parse(std::string(buf, p)), step), k) << std::string(buf, p) << " dt " << dt;
        }
    }
}

TEST(FrameTiming, TimeAfterFrameIsAProductNotASum) {
    EXPECT_EQ(app::timeAfter(64, 0.015625), 1.0);
    EXPECT_EQ(app::timeAfter(3, 0.1), 3 * 0.1);
    EXPECT_EQ(app::timeAfter(0, 0.1), 0.0);
}

TEST(FrameTiming, HugeTimesNeverLand) {
    // The quotient is about 6.4e301, far beyond what a long holds, so it must be caught before any
    // conversion to an integer.
    EXPECT_EQ(app::gapOf(1e300, 0.015625), app::kNever);
}

}  // namespace
