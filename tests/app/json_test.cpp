/*
 * Pins down the exact text that app::Json writes for numbers, strings, arrays and objects. Numbers
 * and strings are checked through the static helpers formatNumber and quote, whole values through
 * dump, so a change of spacing, key order or number form shows up as a failed comparison.
 */
#include "app/Json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using app::Json;

TEST(Json, NumbersAreShortestRoundTrip) {
    const std::vector<std::pair<double, std::string>> cases = {
        {720.0000000000001, "720.0000000000001"},
        {0.1, "0.1"},
        {1e-300, "1e-300"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-0.0, "-0"},
        {0.0, "0"},
        {1.0, "1"},
        {64.0, "64"},
        {-2.5, "-2.5"},
        {1e15, "1000000000000000"},  // integral: no exponent below 2^53
        {9007199254740991.0, "9007199254740991"},
        {9007199254740992.0, "9007199254740992"},  // from 2^53 on: shortest form
        {1e21, "1e+21"},
        {0.015625, "0.015625"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Json::formatNumber(value), text);
        const double back = std::strtod(Json::formatNumber(value).c_str(), nullptr);
        // Since -0.0 == 0.0 holds, the value comparison alone would miss a lost minus sign.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
        EXPECT_EQ(back, value);
    }
    // JSON has no notation for NaN or infinity, so both come out as null.
    EXPECT_EQ(Json::formatNumber(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(Json::formatNumber(-std::numeric_limits<double>::infinity()), "null");
}

TEST(Json, IntegersStayExact) {
    // This is 2^53 + 1, which a double cannot hold; a detour through double would print
    // 9007199254740992.
    EXPECT_EQ(Json(9007199254740993LL).dump(), "9007199254740993");
    EXPECT_EQ(Json(std::numeric_limits<long long>::min()).dump(), "-9223372036854775808");
    EXPECT_EQ(Json(16777215).dump(), "16777215");
    EXPECT_EQ(Json(std::size_t{7}).dump(), "7");
}

TEST(Json, StringsAreEscaped) {
    EXPECT_EQ(Json::quote("a\"b\\c/d"), R"("a\"b\\c/d")");
    EXPECT_EQ(Json::quote("\n\r\t\b\f"), R"("\n\r\t\b\f")");
    // The control characters below 0x20 are escaped, while 0x7f passes through as a raw byte.
    EXPECT_EQ(Json::quote(std::string("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\x7f\"");
    // The explicit length of 7 keeps the zero byte and what follows; built from the bare literal,
    // the string would end after "nul".
    EXPECT_EQ(Json::quote(std::string("nul\0end", 7)), R"("nul\u0000end")");
    EXPECT_EQ(Json::quote("caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80"),
              "\"caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80\"");
}

TEST(Json, ObjectsKeepInsertionOrderAndReplaceInPlace) {
    Json o;
    // A default Json is null and becomes an object with the first set. The second set of "z"
    // changes its value but leaves it in first place.
    o.set("z", 1).set("a", Json::array({true, nullptr, "x", 0.5})).set("m", Json::object()).set("z", "again");
    EXPECT_EQ(o.dump(), R"({"z":"again","a":[true,null,"x",0.5],"m":{}})");
    ASSERT_NE(o.find("a"), nullptr);
    EXPECT_EQ(o.find("a")->items().size(), 4u);
    EXPECT_EQ(o.find("missing"), nullptr);
    EXPECT_EQ(o.dump(2),
              "{\n  \"z\": \"again\",\n  \"a\": [\n    true,\n    null,\n    \"x\",\n    0.5\n  ],\n"
              "  \"m\": {}\n}");
}

TEST(Json, NestedArraysAndEmptyValues) {
    Json a;
    // In the same way the first push turns a null value into an array.
    a.push(Json::array({1, "line \"q\""})).push(Json::array());
    EXPECT_EQ(a.dump(), R"([[1,"line \"q\""],[]])");
    EXPECT_EQ(Json().dump(), "null");
    EXPECT_EQ(Json(false).dump(), "false");
}

}  // namespace
