#pragma once
// One level of the catalogue: its picture and what the game derives from it.

#include <map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/boosters/booster_type.h"
#include "game/levels/level_sprite.h"
#include "game/levels/list_position.h"
#include "game/levels/star_popup_info.h"

namespace game {

struct PictureInfo {
  // Index in the catalogue; assigned when the catalogue is loaded.
  int id = -1;
  // Fully opaque pixels are the bricks.
  LevelSprite sprite;
  // Grid positions of the booster bricks, by booster kind.
  std::map<BoosterType, ListPosition> boosterPosition;
  // Reward of each star milestone, in milestone order.
  std::vector<StarPopupInfo> starPopupInfos;
  // Opaque pixels of `sprite`: the level's brick count.
  int totalBlock = 0;
  int minLengthRequire = 3;
  // Price weight of the level's bricks.
  float blockValue = 1;
  // Arm segments to buy before every brick is in reach.
  int maxArmLength = 0;

  // JSON form: "sprite" is the picture's asset path; "boosterPosition" an
  // object from booster name to position list. Absent keys keep the defaults;
  // a value of the wrong kind throws.
  static PictureInfo FromJson(const nlohmann::json& json);
  nlohmann::json ToJson() const;
};

}  // namespace game
