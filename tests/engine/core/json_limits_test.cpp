/*
 * Checks the limits on a JSON text's size and nesting, and the parser that applies them. The limit
 * check looks at bytes and brackets, not validity: a text of blanks passes it and stray closers do
 * not fail it by themselves. A refused or malformed text comes back as a discarded value, not an
 * exception.
 */
#include "engine/core/json_limits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonLimits, RefusesTextsTooDeepOrTooLargeAndCountsOnlyRealBrackets) {
  engine::JsonLimits limits;
  limits.maxBytes = 1000;
  limits.maxDepth = 4;
  struct Case {
    const char* name;
    std::string text;
    bool refused;
  };
  // Objects and arrays count alike, so the mixed text reaches depth 5. The siblings close before
  // the next opens and stay at 3.
  for (const Case& c : {
           Case{"at the depth limit", Nested(4), false},
           Case{"one level deeper", Nested(5), true},
           Case{"objects and arrays mixed", "{\"a\":[{\"b\":[{}]}]}", true},
           Case{"brackets inside a string", "[\"[[[[[[[[\"]", false},
           Case{"an escaped quote keeps the string open", "[\"\\\"[[[[[[\"]", false},
           Case{"an escaped backslash closes it", "[\"\\\\\",[[[[]]]]]", true},
           Case{"siblings do not add up", "[[[]],[[]],[[]],[[]],[[]]]", false},
           Case{"stray closers do not hide depth", "]]]]]]" + Nested(5), true},
           Case{"at the size limit", std::string(1000, ' '), false},
           Case{"one byte over", std::string(1001, ' '), true},
       }) {
    EXPECT_EQ(!engine::JsonLimitError(c.text, limits).empty(), c.refused) << c.name;
  }
}

TEST(JsonLimits, AHostileTextIsRefusedWithALogLineAndWellFormedOnesParse) {
  engine::LogCapture log;
  auto deep = engine::ParseLimitedJson(Nested(100000), "remote config");
  EXPECT_TRUE(deep.is_discarded());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "remote config: refused a JSON text nested deeper than 64"));
  // The ordered type keeps b first, as written; the default type sorts its keys and would begin
  // with a.
  auto ordered = engine::ParseLimitedJson<nlohmann::ordered_json>("{\"b\":1,\"a\":[2]}", "x");
  ASSERT_FALSE(ordered.is_discarded());
  EXPECT_EQ(ordered.begin().key(), "b");
  EXPECT_TRUE(engine::ParseLimitedJson("{\"a\":", "x").is_discarded());
  EXPECT_EQ(log.Count("x:"), 0) << "malformed text is the caller's to report";
}

}  // namespace
