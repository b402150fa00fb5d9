/*
 * These tests check that JSON text is re-indented without being reordered, that invalid text
 * passes through, and that a list of integers survives conversion to and from JSON.
 */
#include "sdk/services/utilities/json_helper.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/services/utilities/serializable_ints.h"

TEST(JsonHelper, PrettifyIndentsAndKeepsKeyOrder) {
  // The key z must stay ahead of a. The default nlohmann::json object sorts its keys and would
  // swap them.
  EXPECT_EQ(sdk::JsonHelper::JsonPrettify(R"({"z":1,"a":[true,null]})"),
            "{\n  \"z\": 1,\n  \"a\": [\n    true,\n    null\n  ]\n}");
}

TEST(JsonHelper, PrettifyKeepsTextThatIsNotJson) {
  engine::LogCapture log;
  EXPECT_EQ(sdk::JsonHelper::JsonPrettify("{broken"), "{broken");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "json:"));
}

TEST(SerializableInts, ReadsAndWritesItsValues) {
  auto ints = nlohmann::json::parse(R"({"Values": [3, 1, 2]})").get<sdk::SerializableInts>();
  EXPECT_EQ(ints.Values, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(nlohmann::json(ints).dump(), R"({"Values":[3,1,2]})");
  // A missing Values key reads as an empty list instead of throwing.
  EXPECT_TRUE(nlohmann::json::object().get<sdk::SerializableInts>().Values.empty());
}
