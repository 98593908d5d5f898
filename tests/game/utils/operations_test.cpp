/*
 * Pins down the array, colour and string helpers with fixed seeds and tables of cases.
 * `randomSort` swaps each element with a partner strictly after it, so the result is always one
 * single cycle and no element keeps its place; the shuffle tests check this from two elements up
 * to six. The colour and score tests run through tables that include the edges of the input range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/utils/ArrayOperations.hpp"
#include "game/utils/ColorOperations.hpp"
#include "game/utils/StringOperations.hpp"

namespace {

using game::ArrayOperations;
using game::ColorOperations;
using game::StringOperations;

TEST(ArrayOperations, TwoElementsAlwaysSwap) {
    eng::seedRandom(7);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<char> v = {'a', 'b'};
        ArrayOperations::randomSort(v);
        // The first element has just one partner after it, so no random draw can leave the pair as
        // it was.
        ASSERT_EQ(v, (std::vector<char>{'b', 'a'}));
    }
}

TEST(ArrayOperations, ThreeElementsGiveBothRotationsOnly) {
    eng::seedRandom(11);
    std::set<std::string> seen;
    for (int trial = 0; trial < 300; ++trial) {
        std::string s = "abc";
        ArrayOperations::randomSort(s);
        seen.insert(s);
    }
    // Of the six orders of three elements just these two move every element. Orders such as "bac",
    // which keep one in place, must not turn up.
    EXPECT_EQ(seen, (std::set<std::string>{"bca", "cab"}));
}

TEST(ArrayOperations, LongerArraysBecomeSingleCycles) {
    eng::seedRandom(3);
    std::set<std::vector<int>> seen;
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<int> v = {0, 1, 2, 3, 4, 5};
        ArrayOperations::randomSort(v);
        for (int i = 0; i < 6; ++i) ASSERT_NE(v[i], i);
        // One cycle through all six: following the moves from 0 comes back only after six steps.
        int steps = 1;
        // For {1,2,3,4,5,0} the walk visits 1, 2, 3, 4, 5 and stops at 0 with six steps.
        // {1,2,0,4,5,3} also moves every element, but it is two cycles and would stop at three.
        for (int at = v[0]; at != 0; at = v[at]) ++steps;
        ASSERT_EQ(steps, 6);
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        seen.insert(v);
    }
    // Every single cycle of six (5! = 120) turns up over enough trials.
    EXPECT_EQ(seen.size(), 120u);
}

TEST(ArrayOperations, SmallArraysAndSameSeedSameResult) {
    std::vector<int> empty;
    ArrayOperations::randomSort(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one = {42};
    ArrayOperations::randomSort(one);
    EXPECT_EQ(one, std::vector<int>{42});

    std::vector<int> first = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> second = first;
    // The seed is set again before the second shuffle, because the first one has already advanced
    // the shared generator.
    eng::seedRandom(99);
    ArrayOperations::randomSort(first);
    eng::seedRandom(99);
    ArrayOperations::randomSort(second);
    EXPECT_EQ(first, second);
}

TEST(ArrayOperations, SwapPartnerStaysAfterTheIndexAndInRange) {
    eng::seedRandom(5);
    for (int trial = 0; trial < 1000; ++trial) {
        // For index 2 of 7 the partner lies in 3 to 6. Allowing 2 itself would let an element stay
        // put and break the single cycle.
        const std::size_t j = ArrayOperations::swapPartner(2, 7);
        ASSERT_GE(j, 3u);
        ASSERT_LE(j, 6u);
        ASSERT_EQ(ArrayOperations::swapPartner(5, 7), 6u);  // one choice left
    }
}

TEST(ArrayOperations, Swap) {
    std::vector<std::string> v = {"x", "y", "z"};
    ArrayOperations::swap(v, 0, 2);
    EXPECT_EQ(v, (std::vector<std::string>{"z", "y", "x"}));
    // Swapping an element with itself must leave it intact.
    ArrayOperations::swap(v, 1, 1);
    EXPECT_EQ(v, (std::vector<std::string>{"z", "y", "x"}));
}

TEST(ColorOperations, Compose) {
    // Each channel is color2 + amount * (color1 - color2), cut to a whole number. For 0x102030
    // over 0x405060 at 0.25, red is 64 - 0.25 * 48 = 52, or 0x34. The two ends differ: above 1
    // color1 comes back whole, top byte included, while below 0 the blend still runs and is
    // clamped.
    const struct {
        std::uint32_t color1, color2;
        double amount;
        std::uint32_t expected;
    } cases[] = {
        {0xFFFFFF, 0x000000, 0.5, 0x7F7F7F},  // 127.5 truncates to 127
        {0xFFFFFF, 0x000000, 2, 0xFFFFFF},    // above 1: color1 as given
        {0xAB123456, 0x000000, 1.5, 0xAB123456},
        {0xAB123456, 0xFFFFFF, 1, 0x123456},  // exactly 1 blends: only the RGB bits survive
        {0x123456, 0xABCDEF, 0, 0xABCDEF},
        {0x102030, 0x405060, 0.25, 0x344454},
        {0xFFFFFF, 0xFFFF12, 0, 0xFFFF12},     // a text field's begin colour at 0 ...
        {0xFFFFFF, 0xFFFF12, 1, 0xFFFFFF},     // ... and its end colour at 1
        {0x000000, 0xFFFFFF, -0.5, 0xFFFFFF},  // below 0 a channel would pass 255: clamped
        {0xFFFFFF, 0x000000, -0.5, 0x000000},  // or fall below 0: clamped
        {0xFF0000, 0x00FF00, -0.25, 0x00FF00},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorOperations::compose(c.color1, c.color2, c.amount), c.expected)
            << std::hex << c.color1 << " " << c.color2 << " " << c.amount;
    }
}

TEST(StringOperations, SeparateScoreString) {
    // Groups of three are counted from the right, so the first group may be shorter, and no
    // separator is put in front of it. The separator may have any length, even none.
    const struct {
        const char* score;
        const char* separator;
        const char* expected;
    } cases[] = {
        {"1234567", ".", "1.234.567"},
        {"1000", ".", "1.000"},
        {"999", ".", "999"},
        {"", ".", ""},
        {"0", ".", "0"},
        {"123456", ",", "123,456"},
        {"1234", " ", "1 234"},
        {"1234567", "--", "1--234--567"},
        {"123456789012", "", "123456789012"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringOperations::separateScoreString(c.score, c.separator), c.expected);
    // Left out, the separator is a full stop.
    EXPECT_EQ(StringOperations::separateScoreString("98765"), "98.765");
}

}  // namespace
