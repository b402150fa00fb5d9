#pragma once
// The level plan (tools/levelgen/levels.json): which emoji become which
// levels, in play order, how each is turned into pixel art, and the
// catalogue settings the tool writes along.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/levels/star_popup_info.h"
#include "game/pictures/pixel_art.h"

namespace levelgen {

struct PlannedPicture {
  // File name part: level n is written as levels/<nn>_<name>.png.
  std::string name;
  char32_t emoji = 0;
  game::PixelArtStyle style;
  // Star rewards replacing the default ones.
  std::optional<std::vector<game::StarPopupInfo>> stars;
};

// A skin offered by a star milestone while the player doesn't own it (the
// milestone's booster or money is the fallback).
struct SkinReward {
  int level = 0;  // 0-based
  int star = 1;   // 1 or 2
  int IdSkinBucket = 0;
  int IdSkinCrusher = 0;
};

struct LevelPlan {
  // Seeds every booster draw, so a run is repeatable.
  std::uint32_t seed = 1;
  std::string font;
  PlannedPicture defaultSprite;
  std::vector<PlannedPicture> levels;
  bool isUseCombineMesh = true;
  int blockCombineValue = 8;
  // Levels whose booster bricks get a second draw.
  std::vector<int> targetLevelRandomBooster;
  std::vector<SkinReward> skinRewards;

  // Nothing, with the reason in `error`, for a plan that can't be used.
  static std::optional<LevelPlan> FromJson(const nlohmann::json& json, std::string* error);

  // Asset path of level `index` (0-based) or of the default picture.
  std::string AssetPath(int index) const;
  static std::string DefaultAssetPath() { return "levels/default.png"; }
};

}  // namespace levelgen
