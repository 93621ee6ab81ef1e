/*
 * Checks the JSON helpers: lenient conversion to integers, compact writing, parsing with an error
 * text, and float output. Conversion and parsing report failure through an empty result, and parse
 * also fills the caller's string with the reason.
 */
#include "engine/json/json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

// Reals are rounded but strings must be whole integers, so 2.7 gives 3 while "1.5" gives nothing.
// Values beyond long long are refused rather than clamped: 9223372036854775808.0 is one past the
// maximum.
TEST(Json, ToIntegerTakesIntegersRealsAndDigitStrings) {
    struct Case {
        Json value;
        std::optional<long long> expected;
    };
    const Case cases[] = {
        {5, 5},
        {-5, -5},
        {5.0, 5},
        {2.5, 2},  // halves go to the even neighbour
        {3.5, 4},
        {-2.5, -2},
        {2.7, 3},
        {"12", 12},
        {" 12 ", 12},
        {"+7", 7},
        {"-7", -7},
        {"-9223372036854775808", -9223372036854775807LL - 1},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {1e30, std::nullopt},
        {9223372036854775808.0, std::nullopt},
        {Json(18446744073709551615ULL), std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {Json::array({1}), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(json::toInteger(c.value), c.expected) << json::write(c.value);
}

TEST(Json, WriteIsCompactInInsertionOrderAndParseReportsErrors) {
    Json j;
    j["stage"] = 1;
    j["level"] = 0;
    j["names"] = Json::array({"a", "b"});
    EXPECT_EQ(json::write(j), R"({"stage":1,"level":0,"names":["a","b"]})");
    // A byte that is not valid UTF-8 is written as U+FFFD, three bytes, instead of making the
    // write fail.
    EXPECT_EQ(json::write(Json(std::string("bad \xff byte"))), "\"bad \xEF\xBF\xBD byte\"");

    std::string why;
    auto parsed = json::parse(R"({"level":2,"stage":3})", &why);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(json::write(*parsed), R"({"level":2,"stage":3})");
    EXPECT_FALSE(json::parse(R"({"stage":)", &why));
    EXPECT_NE(why.find("parse error"), std::string::npos) << why;
    EXPECT_FALSE(json::parse("", &why));
}

// A plain cast of 0.1f to double would print as 0.10000000149011612; widenFloat gives a double
// that prints briefly and still casts back to the same float.
TEST(Json, FloatsAreWrittenAsTheirShortestText) {
    EXPECT_EQ(json::write(Json(json::widenFloat(0.1f))), "0.1");
    EXPECT_EQ(json::write(Json(json::widenFloat(1.0f / 3.0f))), "0.33333334");
    EXPECT_EQ(static_cast<float>(json::widenFloat(1.0f / 3.0f)), 1.0f / 3.0f);
    EXPECT_EQ(json::write(Json(json::widenFloat(16777216.0f))), "16777216.0");
}

}  // namespace
}  // namespace engine
