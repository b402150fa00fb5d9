#pragma once
// A list of ints that can live in editor-set data: {"Values": [1, 2, 3]}.

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"

namespace sdk {

struct SerializableInts {
  std::vector<int> Values;
};

inline void to_json(nlohmann::json& j, const SerializableInts& ints) { j = {{"Values", ints.Values}}; }
// Missing or null "Values" reads as an empty list.
inline void from_json(const nlohmann::json& j, SerializableInts& ints) {
  ints.Values.clear();
  if (!j.is_object() || !j.contains("Values") || j["Values"].is_null()) return;
  const nlohmann::json& values = j["Values"];
  if (!values.is_array()) throw nlohmann::json::type_error::create(302, "Values must be a list", nullptr);
  for (const auto& value : values) ints.Values.push_back(engine::JsonNumber<int>(value));
}

}  // namespace sdk
