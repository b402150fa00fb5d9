#pragma once
// A list of grid positions (column, row), as the catalogue stores booster
// bricks and reach sets.

#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

namespace game {

struct ListPosition {
  std::vector<glm::vec2> lstPos;

  // JSON form: an array of [column, row] pairs; whole numbers are written
  // without a fraction.
  static ListPosition FromJson(const nlohmann::json& json);
  nlohmann::json ToJson() const;

  friend bool operator==(const ListPosition&, const ListPosition&) = default;
};

}  // namespace game
