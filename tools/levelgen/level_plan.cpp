/*
 * Reads the level plan from JSON and checks it before anything is built from it. Problems are
 * thrown as exceptions, by ReadPicture, by the JSON library or by the checks themselves, and
 * FromJson turns them into its error text. Settings fall through three layers: the built-in style,
 * the plan's defaults, then the picture's own values.
 */
#include "tools/levelgen/level_plan.h"

#include <cstdio>
#include <exception>
#include <set>

#include <nlohmann/json.hpp>

namespace levelgen {
namespace {

PlannedPicture ReadPicture(const nlohmann::json& json, const game::PixelArtStyle& defaults) {
  PlannedPicture picture;
  picture.name = json.at("name").get<std::string>();
  // The name becomes part of a file path, so slashes and dots are refused. An empty name has no
  // bad character to find and needs its own test.
  bool plain = !picture.name.empty() && picture.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") ==
                                            std::string::npos;
  if (!plain) throw std::invalid_argument("a picture name must be lower-case letters, digits, - or _: " + picture.name);
  std::string code = json.at("emoji").get<std::string>();
  size_t used = 0;
  unsigned long value = std::stoul(code, &used, 16);
  // stoul stops at the first character that isn't a hex digit, so comparing used with the length
  // refuses "2764x". 0x10FFFF is the last Unicode code point.
  if (used != code.size() || value == 0 || value > 0x10FFFF) throw std::invalid_argument("bad emoji code " + code);
  picture.emoji = static_cast<char32_t>(value);
  // Starts from the defaults and overrides field by field. The size has no fallback: at() throws
  // when it is missing.
  picture.style = defaults;
  picture.style.size = json.at("size").get<int>();
  picture.style.colours = json.value("colours", defaults.colours);
  picture.style.alphaThreshold = json.value("alphaThreshold", defaults.alphaThreshold);
  picture.style.saturation = json.value("saturation", defaults.saturation);
  picture.style.minIsland = json.value("minIsland", defaults.minIsland);
  if (picture.style.size < 4 || picture.style.size > 256) throw std::invalid_argument(picture.name + ": size out of range");
  if (!(picture.style.alphaThreshold > 0) || picture.style.alphaThreshold > 1) {
    throw std::invalid_argument(picture.name + ": alphaThreshold must be in (0, 1]");
  }
  // An empty "stars" array still counts as given: the level then gets no star entries instead of
  // the default ones.
  if (json.contains("stars")) {
    std::vector<game::StarPopupInfo> stars;
    for (const auto& star : json.at("stars")) stars.push_back(game::StarPopupInfo::FromJson(star));
    picture.stars = std::move(stars);
  }
  return picture;
}

}  // namespace

std::optional<LevelPlan> LevelPlan::FromJson(const nlohmann::json& json, std::string* error) {
  try {
    LevelPlan plan;
    // value() falls back to the member's initial value when the key is missing, but throws on a
    // value of the wrong type.
    plan.seed = json.value("seed", plan.seed);
    plan.font = json.value("font", plan.font);
    game::PixelArtStyle defaults;
    if (json.contains("defaults")) {
      const auto& d = json.at("defaults");
      defaults.colours = d.value("colours", defaults.colours);
      defaults.alphaThreshold = d.value("alphaThreshold", defaults.alphaThreshold);
      defaults.saturation = d.value("saturation", defaults.saturation);
      defaults.minIsland = d.value("minIsland", defaults.minIsland);
    }
    plan.defaultSprite = ReadPicture(json.at("defaultSprite"), defaults);
    std::set<std::string> names;
    for (const auto& level : json.at("levels")) {
      plan.levels.push_back(ReadPicture(level, defaults));
      // insert reports false for a name already in the set. The default picture isn't entered, as
      // its path is fixed and doesn't use its name.
      if (!names.insert(plan.levels.back().name).second) {
        throw std::invalid_argument("two levels are named " + plan.levels.back().name);
      }
    }
    if (plan.levels.empty()) throw std::invalid_argument("the plan has no levels");
    plan.isUseCombineMesh = json.value("isUseCombineMesh", plan.isUseCombineMesh);
    plan.blockCombineValue = json.value("blockCombineValue", plan.blockCombineValue);
    if (plan.blockCombineValue <= 0) throw std::invalid_argument("blockCombineValue must be above 0");
    plan.targetLevelRandomBooster = json.value("targetLevelRandomBooster", plan.targetLevelRandomBooster);
    if (json.contains("skinRewards")) {
      for (const auto& entry : json.at("skinRewards")) {
        SkinReward reward;
        reward.level = entry.at("level").get<int>();
        reward.star = entry.value("star", reward.star);
        reward.IdSkinBucket = entry.value("IdSkinBucket", 0);
        reward.IdSkinCrusher = entry.value("IdSkinCrusher", 0);
        // Needs the levels to be read already. With three levels, 0 to 2 are accepted;
        // BuildCatalogue relies on star being at least 1 when it subtracts 1.
        if (reward.level < 0 || reward.level >= static_cast<int>(plan.levels.size()) || reward.star < 1 ||
            reward.star > 2) {
          throw std::invalid_argument("a skin reward names a level or star that does not exist");
        }
        plan.skinRewards.push_back(reward);
      }
    }
    return plan;
  } catch (const std::exception& e) {
    *error = e.what();
    return std::nullopt;
  }
}

std::string LevelPlan::AssetPath(int index) const {
  char number[16];
  // Pads to two digits and counts from 1: index 0 gives "01", index 11 gives "12".
  std::snprintf(number, sizeof number, "%02d", index + 1);
  return std::string("levels/") + number + "_" + levels[static_cast<size_t>(index)].name + ".png";
}

}  // namespace levelgen
