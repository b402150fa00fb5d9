/*
 * Computes which bricks an arm of a given length can cut, and loads and saves the measurements
 * behind that. CanReach combines BrickCentre and ReachOf, all relative to the centre of brick (0,
 * 0). FromJson checks the combined result after reading, so a file that sets only one segment
 * count is still tested against the other's current value.
 */
#include "game/levels/wall_layout.h"
#include "engine/core/json_numbers.h"

#include <algorithm>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

namespace game {

// With the defaults, 4 segments reach 4 * 0.9 + 0.15 = 3.75.
float WallLayout::ReachOf(int segments) const { return segments * segmentLength + sawRadius; }

glm::vec3 WallLayout::BrickCentre(int column, int row) const {
  return {size * static_cast<float>(column), size * static_cast<float>(row), 0.0f};
}

bool WallLayout::CanReach(int column, int row, int segments) const {
  glm::vec3 centre = BrickCentre(column, row);
  glm::vec3 half(size * 0.5f);
  // Clamping the root to the cube gives the cube's nearest point, or the root itself (distance 0)
  // if it lies inside. With the defaults, brick (0, 0) is about 2.52 away, 2.54 with the spare: 2
  // segments reach 1.95 and fail, 3 reach 2.85 and succeed.
  glm::vec3 nearest = glm::clamp(armRoot, centre - half, centre + half);
  return glm::distance(nearest, armRoot) + reachSpare <= ReachOf(segments);
}

void WallLayout::FromJson(const nlohmann::json& json) {
  size = engine::JsonValue(json, "size", size);
  if (json.contains("armRoot")) {
    const auto& root = json.at("armRoot");
    if (!root.is_array() || root.size() != 3) throw std::invalid_argument("armRoot must be [x, y, z]");
    armRoot = {engine::JsonNumber<float>(root[0]), engine::JsonNumber<float>(root[1]),
               engine::JsonNumber<float>(root[2])};
  }
  segmentLength = engine::JsonValue(json, "segmentLength", segmentLength);
  baseSegmentCount = engine::JsonValue(json, "baseSegmentCount", baseSegmentCount);
  maxSegmentCount = engine::JsonValue(json, "maxSegmentCount", maxSegmentCount);
  sawRadius = engine::JsonValue(json, "sawRadius", sawRadius);
  reachSpare = engine::JsonValue(json, "reachSpare", reachSpare);
  // Written as negated comparisons so that NaN, for which every comparison is false, is rejected
  // too.
  if (!(size > 0) || !(segmentLength > 0) || !(sawRadius >= 0) || !(reachSpare >= 0)) {
    throw std::invalid_argument("size and segmentLength must be above 0, sawRadius and reachSpare not below 0");
  }
  // The scene builds an object per segment and the reach sets are prepared up to the longest arm.
  constexpr int kMostSegments = 64;
  if (baseSegmentCount < 1 || maxSegmentCount < baseSegmentCount || maxSegmentCount > kMostSegments) {
    throw std::invalid_argument("segment counts must satisfy 1 <= baseSegmentCount <= maxSegmentCount <= 64");
  }
}

nlohmann::json WallLayout::ToJson() const {
  return {{"size", size},
          {"armRoot", {armRoot.x, armRoot.y, armRoot.z}},
          {"segmentLength", segmentLength},
          {"baseSegmentCount", baseSegmentCount},
          {"maxSegmentCount", maxSegmentCount},
          {"sawRadius", sawRadius},
          {"reachSpare", reachSpare}};
}

}  // namespace game
