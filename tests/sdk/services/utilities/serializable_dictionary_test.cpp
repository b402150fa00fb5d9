/*
 * These tests cover a dictionary that is stored as a list of entries and looked up by key.
 * OnAfterDeserialize builds the lookup from the list, and OnBeforeSerialize writes changes back
 * into it, so edits made through Set and Remove reach the list only after that second call.
 * Duplicate keys stay in the list but are flagged, and lookups use the first of them. FromJson and
 * ToJson carry the same list form.
 */
#include "sdk/services/utilities/serializable_dictionary.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

using sdk::SerializableDictionary;
using Dict = SerializableDictionary<int, std::string>;

TEST(SerializableDictionary, FirstEntryOfAKeyWinsAndLaterOnesAreFlagged) {
  Dict dict;
  dict.dictionaryList = {{1, "one"}, {2, "two"}, {2, "deux"}, {3, "three"}};
  dict.OnAfterDeserialize();
  EXPECT_EQ(dict.Count(), 3u);
  EXPECT_FALSE(dict.dictionaryList[1].isKeyDuplicated);
  EXPECT_TRUE(dict.dictionaryList[2].isKeyDuplicated);
  engine::LogCapture log;
  EXPECT_EQ(dict[2], "two");
  // The number counts every entry with the key, the winning first one included. The capture opened
  // after the lookup was built, so this line comes from the read itself.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Key '2' is duplicated 2 times in the dictionary."));
}

TEST(SerializableDictionary, MissingKeyLogsAndGivesTheEmptyValue) {
  Dict dict{{1, "one"}};
  engine::LogCapture log;
  // A failed read returns an empty value and logs an error; it does not throw.
  EXPECT_EQ(dict[9], "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Key '9' not found in dictionary."));
  log.Clear();
  EXPECT_EQ(dict[1], "one");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SerializableDictionary, EntriesWithoutAKeyAreDropped) {
  Dict dict;
  dict.dictionaryList = {{std::nullopt, "ghost"}, {5, "five"}};
  dict.OnAfterDeserialize();
  // The entry is removed from the list as well as left out of the lookup, so it will not be stored
  // again.
  ASSERT_EQ(dict.dictionaryList.size(), 1u);
  EXPECT_EQ(dict[5], "five");
}

TEST(SerializableDictionary, StoringKeepsTheListOrderUpdatesAppendsAndDrops) {
  Dict dict;
  dict.dictionaryList = {{3, "c"}, {1, "a"}, {1, "dup"}, {2, "b"}};
  dict.OnAfterDeserialize();
  dict.Set(1, "A");
  dict.Remove(2);
  dict.Set(7, "g");
  dict.OnBeforeSerialize();
  // Four entries were loaded, key 2 was removed and key 7 appended at the end, which leaves 3, 1,
  // 1 and 7.
  ASSERT_EQ(dict.dictionaryList.size(), 4u);
  EXPECT_EQ(*dict.dictionaryList[0].Key, 3);
  EXPECT_EQ(dict.dictionaryList[1].Value, "A");
  // The duplicate keeps its own value; only the first entry of a key is written.
  EXPECT_EQ(dict.dictionaryList[2].Value, "dup");
  EXPECT_EQ(*dict.dictionaryList[3].Key, 7);
  // Stored indexes are renumbered to match the final positions, closing the gap left by the
  // removed entry.
  for (size_t i = 0; i < dict.dictionaryList.size(); ++i) EXPECT_EQ(dict.dictionaryList[i].index, int(i));
}

TEST(SerializableDictionary, ReverseKeyValueMapsEachElementToTheKeysHoldingIt) {
  SerializableDictionary<std::string, std::vector<std::string>> formats{
      {"max", {"banner", "interstitial"}}, {"admob", {"interstitial", "app_open"}}, {"iron", {"banner"}}};
  auto networks = formats.ReverseKeyValue();
  // New keys appear in the order their elements are first met, and each list of holders follows
  // the order of the source dictionary.
  EXPECT_EQ(networks.Keys(), (std::vector<std::string>{"banner", "interstitial", "app_open"}));
  EXPECT_EQ(networks["banner"], (std::vector<std::string>{"max", "iron"}));
  EXPECT_EQ(networks["interstitial"], (std::vector<std::string>{"max", "admob"}));
  EXPECT_EQ(networks["app_open"], (std::vector<std::string>{"admob"}));
}

TEST(SerializableDictionary, ReadsAndWritesItsStoredForm) {
  auto json = nlohmann::json::parse(R"({"dictionaryList": [
      {"Key": "a", "Value": 1, "index": 0, "isKeyDuplicated": false},
      {"Key": null, "Value": 2},
      {"Key": "b", "Value": "not a number"},
      {"Key": "a", "Value": 3},
      {"Key": "c", "Value": 4}]})");
  engine::LogCapture log;
  // One bad entry does not spoil the rest: the null key is dropped, the text value of b is skipped
  // with a warning, and the second a is kept as a duplicate.
  auto dict = SerializableDictionary<std::string, int>::FromJson(json);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "dictionary: skipped an entry"));
  EXPECT_EQ(dict.Keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(dict["a"], 1);
  auto stored = dict.ToJson();
  // The three stored entries are a, the duplicate a and c, so index 1 below is the duplicate.
  ASSERT_EQ(stored["dictionaryList"].size(), 3u);
  EXPECT_EQ(stored["dictionaryList"][1]["isKeyDuplicated"], true);
  auto again = SerializableDictionary<std::string, int>::FromJson(stored);
  EXPECT_EQ(again["c"], 4);
}
