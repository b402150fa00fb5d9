/*
 * Converts position lists to and from JSON, keeping their order and refusing an entry that is not
 * a pair.
 */
#include "game/levels/list_position.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {
namespace {

nlohmann::json Coordinate(float value) {
  float whole = std::round(value);
  // 3.0 is written as 3, while 2.5 stays 2.5. The bound keeps the cast well inside long long; NaN
  // fails the equality and infinity the bound, so both fall through as floats.
  if (whole == value && std::abs(value) < 1e9f) return static_cast<long long>(whole);
  return value;
}

}  // namespace

ListPosition ListPosition::FromJson(const nlohmann::json& json) {
  if (!json.is_array()) throw std::invalid_argument("a position list must be an array");
  ListPosition list;
  list.lstPos.reserve(json.size());
  for (const auto& pair : json) {
    if (!pair.is_array() || pair.size() != 2) throw std::invalid_argument("a position must be [column, row]");
    list.lstPos.emplace_back(pair[0].get<float>(), pair[1].get<float>());
  }
  return list;
}

nlohmann::json ListPosition::ToJson() const {
  nlohmann::json json = nlohmann::json::array();
  for (const glm::vec2& p : lstPos) json.push_back({Coordinate(p.x), Coordinate(p.y)});
  return json;
}

}  // namespace game
