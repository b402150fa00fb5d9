/*
 * Turns one catalogue entry into JSON and back. FromJson starts from a default entry and
 * overwrites only what the JSON names, passing booster positions and star rewards to their own
 * types; ToJson writes all eight keys, defaults included. A new field has to be added to both
 * methods, or it is lost when the catalogue is saved.
 */
#include "game/levels/picture_info.h"
#include "engine/core/json_numbers.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

PictureInfo PictureInfo::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) throw std::invalid_argument("a level must be an object");
  PictureInfo info;
  info.id = engine::JsonValue(json, "id", info.id);
  if (json.contains("sprite")) info.sprite = LevelSprite(json.at("sprite").get<std::string>());
  if (json.contains("boosterPosition")) {
    for (const auto& [name, positions] : json.at("boosterPosition").items()) {
      auto type = BoosterTypeFromString(name);
      // One unknown booster name rejects the whole level instead of silently dropping its bricks.
      if (!type) throw std::invalid_argument("unknown booster \"" + name + "\"");
      info.boosterPosition[*type] = ListPosition::FromJson(positions);
    }
  }
  if (json.contains("starPopupInfos")) {
    for (const auto& star : json.at("starPopupInfos")) info.starPopupInfos.push_back(StarPopupInfo::FromJson(star));
  }
  // Taken as stored, not counted from the sprite's pixels here, so a changed picture needs this
  // number derived again before it is saved.
  info.totalBlock = engine::JsonValue(json, "totalBlock", info.totalBlock);
  info.minLengthRequire = engine::JsonValue(json, "minLengthRequire", info.minLengthRequire);
  info.blockValue = engine::JsonValue(json, "blockValue", info.blockValue);
  info.maxArmLength = engine::JsonValue(json, "maxArmLength", info.maxArmLength);
  return info;
}

nlohmann::json PictureInfo::ToJson() const {
  nlohmann::json boosters = nlohmann::json::object();
  for (const auto& [type, positions] : boosterPosition) boosters[std::string(ToString(type))] = positions.ToJson();
  nlohmann::json stars = nlohmann::json::array();
  for (const StarPopupInfo& star : starPopupInfos) stars.push_back(star.ToJson());
  return {{"id", id},
          {"sprite", sprite.Path()},
          {"boosterPosition", boosters},
          {"starPopupInfos", stars},
          {"totalBlock", totalBlock},
          {"minLengthRequire", minLengthRequire},
          {"blockValue", blockValue},
          {"maxArmLength", maxArmLength}};
}

}  // namespace game
