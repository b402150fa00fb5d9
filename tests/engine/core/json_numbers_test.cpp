/*
 * Checks number reading that throws where a plain conversion would overflow the target type.
 * JsonNumberFits answers the question, JsonNumber converts or throws, and JsonValue does so for an
 * object's member with a fallback.
 */
#include "engine/core/json_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonNumbers, ReadsNumbersThatFitAndThrowsForThoseThatDoNot) {
  struct Case {
    const char* json;
    bool fitsInt;
    bool fitsFloat;
  };
  // One past the largest int still fits a float, because range counts here and precision does not;
  // 1e40 exceeds float's limit of about 3.4e38. Text counts as fitting, as it has no range to
  // exceed.
  for (Case c : {Case{"7", true, true}, Case{"-7.9", true, true}, Case{"2147483647", true, true},
                 Case{"2147483648", false, true}, Case{"-2147483649", false, true}, Case{"1e40", false, false},
                 Case{"-1e40", false, false}, Case{"1e300", false, false}, Case{"18446744073709551615", false, true},
                 Case{"\"text\"", true, true}}) {
    auto j = nlohmann::json::parse(c.json);
    EXPECT_EQ(engine::JsonNumberFits<int>(j), c.fitsInt) << c.json;
    EXPECT_EQ(engine::JsonNumberFits<float>(j), c.fitsFloat) << c.json;
    if (j.is_number() && !c.fitsInt) EXPECT_THROW(engine::JsonNumber<int>(j), nlohmann::json::out_of_range) << c.json;
  }
  EXPECT_EQ(engine::JsonNumber<int>(nlohmann::json(-7.9)), -7) << "cut toward zero, as get<int>() does";
}

TEST(JsonNumbers, ValueTakesTheFallbackOnlyForAMissingMember) {
  auto j = nlohmann::json::parse(R"({"n": 3, "huge": 1e40, "text": "x"})");
  EXPECT_EQ(engine::JsonValue(j, "n", 0), 3);
  EXPECT_EQ(engine::JsonValue(j, "missing", 9), 9);
  // The fallback's type picks the target, so 0 asks for an int.
  EXPECT_THROW(engine::JsonValue(j, "huge", 0), nlohmann::json::out_of_range);
  EXPECT_THROW(engine::JsonValue(j, "text", 0), nlohmann::json::type_error);
}

}  // namespace
