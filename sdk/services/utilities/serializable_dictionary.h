#pragma once
// A map that lives in editor-set data as an ordered list of entries:
//
//   {"dictionaryList": [{"Key": "MaxApplovin", "Value": ["banner"], "index": 0, "isKeyDuplicated": false}, …]}
//
// The list is what a data file holds; the map is what code reads. Loading
// (OnAfterDeserialize) keeps the first entry of each key and flags the later
// ones as duplicated; storing (OnBeforeSerialize) writes the map back into the
// list, keeping the list's order. The map keeps its keys in insertion order.
// K and V must be readable and writable by nlohmann::json.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/json_numbers.h"
#include "engine/core/text_format.h"

namespace sdk {

template <class K, class V>
class SerializableDictionary {
 public:
  struct Entry {
    std::optional<K> Key;  // absent: dropped when loaded
    V Value{};
    int index = 0;
    bool isKeyDuplicated = false;
  };

  // The stored form.
  std::vector<Entry> dictionaryList;

  SerializableDictionary() = default;
  SerializableDictionary(std::initializer_list<std::pair<K, V>> pairs) {
    for (auto& [key, value] : pairs) Set(key, value);
  }

  // Rebuilds the map from the list: entries without a key are dropped, the
  // first entry of a key wins and later ones are flagged as duplicated.
  void OnAfterDeserialize() {
    order_.clear();
    positions_.clear();
    std::erase_if(dictionaryList, [](const Entry& e) { return !e.Key.has_value(); });
    for (Entry& entry : dictionaryList) {
      if (positions_.count(*entry.Key)) {
        entry.isKeyDuplicated = true;
        continue;
      }
      entry.isKeyDuplicated = false;
      Append(*entry.Key, entry.Value);
    }
  }

  // Writes the map into the list: the first entry of each key takes the
  // map's value, new keys are appended, keys no longer in the map are dropped,
  // and the entries are numbered again from 0.
  void OnBeforeSerialize() {
    for (auto& entry : order_) {
      const auto& key = entry.first;
      const auto& value = entry.second;
      auto it = std::find_if(dictionaryList.begin(), dictionaryList.end(),
                             [&](const Entry& e) { return e.Key && *e.Key == key; });
      if (it != dictionaryList.end()) {
        it->Value = value;
      } else {
        dictionaryList.push_back(Entry{key, value, 0, false});
      }
    }
    std::erase_if(dictionaryList, [&](const Entry& e) { return !e.Key || !positions_.count(*e.Key); });
    for (size_t i = 0; i < dictionaryList.size(); ++i) dictionaryList[i].index = static_cast<int>(i);
  }

  // The value of `key`. A missing key logs "Key '…' not found in dictionary."
  // and gives the empty value; keys the list holds more than once are logged
  // as duplicated.
  V operator[](const K& key) const {
    auto it = positions_.find(key);
    if (it == positions_.end()) {
      engine::Log::Error(engine::Format("Key '{0}' not found in dictionary.", KeyText(key)));
      return V{};
    }
    LogDuplicates();
    return order_[it->second].second;
  }

  bool ContainsKey(const K& key) const { return positions_.count(key) > 0; }
  // The value of `key`, or nothing (no log).
  const V* TryGetValue(const K& key) const {
    auto it = positions_.find(key);
    return it == positions_.end() ? nullptr : &order_[it->second].second;
  }
  // Adds or replaces.
  void Set(const K& key, V value) {
    auto it = positions_.find(key);
    if (it == positions_.end()) {
      Append(key, std::move(value));
    } else {
      order_[it->second].second = std::move(value);
    }
  }
  bool Remove(const K& key) {
    auto it = positions_.find(key);
    if (it == positions_.end()) return false;
    order_.erase(order_.begin() + static_cast<long>(it->second));
    positions_.clear();
    for (size_t i = 0; i < order_.size(); ++i) positions_[order_[i].first] = i;
    return true;
  }
  void Clear() {
    order_.clear();
    positions_.clear();
  }
  size_t Count() const { return order_.size(); }
  std::vector<K> Keys() const {
    std::vector<K> keys;
    for (auto& pair : order_) keys.push_back(pair.first);
    return keys;
  }
  // Pairs in insertion order.
  auto begin() const { return order_.begin(); }
  auto end() const { return order_.end(); }

  // For a map of lists: each list element mapped to the keys whose list
  // holds it, in key order ("network -> formats" becomes "format -> networks").
  template <class VV = V, class E = typename VV::value_type>
  SerializableDictionary<E, std::vector<K>> ReverseKeyValue() const {
    SerializableDictionary<E, std::vector<K>> reversed;
    for (auto& [key, list] : order_) {
      for (const E& element : list) {
        std::vector<K> keys;
        if (const auto* existing = reversed.TryGetValue(element)) keys = *existing;
        keys.push_back(key);
        reversed.Set(element, std::move(keys));
      }
    }
    return reversed;
  }

  // Reads the stored form and rebuilds the map. Entries whose key or value
  // does not read are dropped with a warning.
  static SerializableDictionary FromJson(const nlohmann::json& json) {
    SerializableDictionary out;
    const nlohmann::json* list = json.is_object() && json.contains("dictionaryList") ? &json["dictionaryList"] : &json;
    if (!list->is_array()) {
      if (!list->is_null()) engine::Log::Warning("dictionary: stored form is not a list; starting empty");
      return out;
    }
    for (const nlohmann::json& item : *list) {
      Entry entry;
      try {
        if (item.contains("Key") && !item["Key"].is_null()) entry.Key = item["Key"].get<K>();
        if (item.contains("Value") && !item["Value"].is_null()) entry.Value = item["Value"].get<V>();
        entry.index = engine::JsonValue(item, "index", 0);
        entry.isKeyDuplicated = item.value("isKeyDuplicated", false);
      } catch (const nlohmann::json::exception&) {
        engine::Log::Warning(std::string("dictionary: skipped an entry that does not read: ") + item.dump());
        continue;
      }
      out.dictionaryList.push_back(std::move(entry));
    }
    out.OnAfterDeserialize();
    return out;
  }

  // The stored form, after writing the map into the list.
  nlohmann::json ToJson() {
    OnBeforeSerialize();
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& e : dictionaryList) {
      list.push_back({{"Key", e.Key ? nlohmann::json(*e.Key) : nlohmann::json()},
                      {"Value", e.Value},
                      {"index", e.index},
                      {"isKeyDuplicated", e.isKeyDuplicated}});
    }
    return {{"dictionaryList", list}};
  }

 private:
  static std::string KeyText(const K& key) {
    nlohmann::json j = key;
    return j.is_string() ? j.template get<std::string>() : j.dump();
  }

  void LogDuplicates() const {
    std::vector<std::pair<K, int>> counts;
    for (const Entry& e : dictionaryList) {
      if (!e.Key) continue;
      auto it = std::find_if(counts.begin(), counts.end(), [&](auto& c) { return c.first == *e.Key; });
      if (it == counts.end()) counts.emplace_back(*e.Key, 1);
      else ++it->second;
    }
    for (auto& [key, count] : counts)
      if (count > 1)
        engine::Log::Error(engine::Format("Key '{0}' is duplicated {1} times in the dictionary.", KeyText(key), count));
  }

  void Append(const K& key, V value) {
    positions_[key] = order_.size();
    order_.emplace_back(key, std::move(value));
  }

  std::vector<std::pair<K, V>> order_;
  std::map<K, size_t> positions_;
};

}  // namespace sdk
