/*
 * Reads the ordered level list from JSON, answers lookups on it, and computes its derived fields
 * for authoring. FromJson fills lstPic and the authoring inputs and ends in OnAfterDeserialize,
 * which renumbers the levels and sorts the reach sets; lookups then index lstPic and fall back
 * when there is no entry. The authoring methods write into those same entries, and ToJson emits
 * the layout FromJson reads. Append new pictures before computing derived fields, because an
 * appended entry holds only its sprite and defaults.
 */
#include "game/levels/game_data_manager.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "game/levels/played_level.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

// Uniform in [0, n), the same on every standard library (the standard's
// distributions are not), so a seeded authoring run is repeatable anywhere.
int UniformIndex(std::mt19937& rng, int n) {
  const std::uint64_t range = static_cast<std::uint64_t>(std::numeric_limits<std::uint32_t>::max()) + 1;
  // Largest multiple of n within the generator's range; draws at or above it are rejected, since a
  // bare modulo would favour small results. For n = 3 the limit is 4294967295, so just that one
  // draw is repeated. n must be above 0.
  const std::uint64_t limit = range - range % static_cast<std::uint64_t>(n);
  std::uint64_t draw;
  do {
    draw = rng();
  } while (draw >= limit);
  return static_cast<int>(draw % static_cast<std::uint64_t>(n));
}

// FNV-1a: a hash that does not change between builds.
std::uint32_t StableHash(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  // Reading bytes as unsigned keeps the hash the same whether or not plain char is signed.
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

}  // namespace

LevelSprite GameDataManager::LoadLevelSprite(int level) const {
  if (const PictureInfo* info = GetPictureInfo(level)) return info->sprite;
  return defaultSprite;
}

// The pointer aims into lstPic, so appending levels can invalidate it.
const PictureInfo* GameDataManager::GetPictureInfo(int level) const {
  if (level < 0 || level >= TotalLevel()) return nullptr;
  return &lstPic[static_cast<size_t>(level)];
}

int GameDataManager::GetMaxLength() const {
  const PictureInfo* info = PlayedLevel::Info();
  return info ? info->maxArmLength : 0;
}

int GameDataManager::MinLengthRequire() const {
  const PictureInfo* info = PlayedLevel::Info();
  return info ? info->minLengthRequire : PictureInfo{}.minLengthRequire;
}

int GameDataManager::GetMaxLength(int level) const {
  const PictureInfo* info = GetPictureInfo(level);
  return info ? info->maxArmLength : 0;
}

int GameDataManager::MinLengthRequire(int level) const {
  const PictureInfo* info = GetPictureInfo(level);
  return info ? info->minLengthRequire : PictureInfo{}.minLengthRequire;
}

void GameDataManager::OnAfterDeserialize() {
  // An id stored in the file is overwritten, so reordering the list renumbers its levels.
  for (size_t i = 0; i < lstPic.size(); ++i) lstPic[i].id = static_cast<int>(i);
  for (auto& [key, list] : cachePos) {
    // Stable, so (2,0), (1,5), (1,3) becomes (1,5), (1,3), (2,0): rows within a column are not
    // sorted.
    std::stable_sort(list.lstPos.begin(), list.lstPos.end(),
                     [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
  }
}

void GameDataManager::SetMinLength() {
  for (PictureInfo& info : lstPic) info.minLengthRequire = 3;
}

void GameDataManager::SetBlockValue() {
  for (PictureInfo& info : lstPic) info.blockValue = 1;
}

void GameDataManager::AddTempSpriteToListPic() {
  if (tempSprite.empty()) return;
  for (const LevelSprite& sprite : tempSprite) {
    if (sprite.IsNone()) continue;
    // Entries appended earlier in this loop are searched too, so a picture named twice in
    // tempSprite is added once.
    bool listed = std::any_of(lstPic.begin(), lstPic.end(),
                              [&](const PictureInfo& info) { return info.sprite == sprite; });
    if (listed) continue;
    PictureInfo info;
    info.sprite = sprite;
    lstPic.push_back(std::move(info));
  }
  // Gives the appended entries their ids.
  OnAfterDeserialize();
}

void GameDataManager::RandomBoosterPosition() {
  for (PictureInfo& info : lstPic) {
    info.boosterPosition.clear();
    info.boosterPosition = RandomBooster(info.sprite);
  }
}

void GameDataManager::RandomTargetBoosterLevel() {
  // An index listed twice is drawn twice: the second result stays, and the picture's draw counter
  // advances by two.
  for (int level : targetLevelRandomBooster) {
    if (level < 0 || level >= TotalLevel()) continue;
    PictureInfo& info = lstPic[static_cast<size_t>(level)];
    info.boosterPosition.clear();
    info.boosterPosition = RandomBooster(info.sprite);
  }
}

std::map<BoosterType, ListPosition> GameDataManager::RandomBooster(const LevelSprite& levelSprite) const {
  std::vector<glm::vec2> positions = levelSprite.GetPicture().OpaquePositions();
  if (positions.empty()) {
    engine::Log::Warning("levels: " + levelSprite.Path() + " has no opaque pixel to hide boosters in");
    return {};
  }

  // Counts from 0 per path, and a picture without opaque pixels uses up no number. Under a fixed
  // seed, the counter makes a repeated draw of one picture start from a different sequence.
  std::uint32_t draw = drawsByPath_[levelSprite.Path()]++;
  std::uint32_t seed = authoringSeed_
                           ? *authoringSeed_
                           : static_cast<std::uint32_t>(
                                 std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq sequence{seed, StableHash(levelSprite.Path()), draw};
  std::mt19937 rng(sequence);

  BoosterType pair[2] = {BoosterType::Power, BoosterType::Size};
  // The order of calls on rng is part of a seeded result: first this choice, then one position per
  // kind in the order of kinds. Reordering them changes what a fixed seed produces.
  if (UniformIndex(rng, 2) == 1) std::swap(pair[0], pair[1]);
  const BoosterType kinds[3] = {BoosterType::Treadmill, BoosterType::Multiplier, pair[0]};

  std::map<BoosterType, ListPosition> boosters;
  for (BoosterType kind : kinds) {
    // Each kind gets one position, drawn independently from the full list, so kinds can share a
    // pixel; in a one-pixel picture all three do.
    boosters[kind].lstPos.push_back(positions[static_cast<size_t>(UniformIndex(rng, static_cast<int>(positions.size())))]);
  }
  return boosters;
}

void GameDataManager::AssignTotalBlock() {
  for (PictureInfo& info : lstPic) info.totalBlock = info.sprite.GetPicture().OpaqueCount();
}

int GameDataManager::GetRequireLength(const LevelSprite& levelSprite) const {
  std::vector<glm::vec2> positions = levelSprite.GetPicture().OpaquePositions();
  int result = 0;
  for (const auto& [key, reach] : cachePos) {
    // Set before the coverage test, so the last key's value remains when no set covers the
    // picture. Keys ascend: if 4 falls short and 6 covers, the result is 6 - 4 = 2.
    result = key - kBaseArmSegments;
    std::set<std::pair<float, float>> reachable;
    for (const glm::vec2& p : reach.lstPos) reachable.emplace(p.x, p.y);
    // Positions match by exact float equality, so both lists must use the same grid coordinates. A
    // picture without opaque pixels counts as covered by the first key.
    bool covered = std::all_of(positions.begin(), positions.end(),
                               [&](const glm::vec2& p) { return reachable.count({p.x, p.y}) > 0; });
    if (covered) break;
  }
  return result;
}

void GameDataManager::AssignRequireLength() {
  for (PictureInfo& info : lstPic) info.maxArmLength = GetRequireLength(info.sprite);
}

void GameDataManager::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) throw std::invalid_argument("the catalogue must be an object");
  if (json.contains("lstPic")) {
    const auto& levels = json.at("lstPic");
    if (!levels.is_array()) throw std::invalid_argument("lstPic must be an array");
    // Levels are appended to what lstPic already holds, as tempSprite is below, whereas
    // targetLevelRandomBooster is replaced.
    for (const auto& level : levels) lstPic.push_back(PictureInfo::FromJson(level));
  }
  if (json.contains("defaultSprite")) defaultSprite = LevelSprite(json.at("defaultSprite").get<std::string>());
  isUseCombineMesh = engine::JsonValue(json, "isUseCombineMesh", isUseCombineMesh);
  int combine = engine::JsonValue(json, "blockCombineValue", blockCombineValue);
  // Zero or a negative side is refused: -2 logs the warning and leaves the earlier value, 8 by
  // default.
  if (combine > 0) {
    blockCombineValue = combine;
  } else {
    engine::Log::Warning(engine::Format("levels: blockCombineValue {0} is not above 0; using {1}", combine,
                                        blockCombineValue));
  }
  if (json.contains("cachePos")) {
    for (const auto& entry : json.at("cachePos")) {
      // A key that occurs twice keeps its last set.
      cachePos[engine::JsonNumber<int>(entry.at("key"))] = ListPosition::FromJson(entry.at("lstPos"));
    }
  }
  if (json.contains("tempSprite")) {
    for (const auto& path : json.at("tempSprite")) tempSprite.emplace_back(path.get<std::string>());
  }
  if (json.contains("targetLevelRandomBooster")) {
    targetLevelRandomBooster = json.at("targetLevelRandomBooster").get<std::vector<int>>();
  }
  OnAfterDeserialize();
}

nlohmann::json GameDataManager::ToJson() const {
  nlohmann::json levels = nlohmann::json::array();
  for (const PictureInfo& info : lstPic) levels.push_back(info.ToJson());
  nlohmann::json reach = nlohmann::json::array();
  // Written as an array of key and lstPos pairs because JSON object names are strings, while these
  // keys are integers.
  for (const auto& [key, list] : cachePos) reach.push_back({{"key", key}, {"lstPos", list.ToJson()}});
  nlohmann::json temp = nlohmann::json::array();
  for (const LevelSprite& sprite : tempSprite) temp.push_back(sprite.Path());
  return {{"lstPic", levels},
          {"defaultSprite", defaultSprite.Path()},
          {"isUseCombineMesh", isUseCombineMesh},
          {"blockCombineValue", blockCombineValue},
          {"cachePos", reach},
          {"tempSprite", temp},
          {"targetLevelRandomBooster", targetLevelRandomBooster}};
}

void GameDataManager::OnCreate() {
  // Only logs: with an empty list every index is out of range, so LoadLevelSprite returns
  // defaultSprite.
  if (lstPic.empty()) {
    engine::Log::Error(std::string("levels: the level catalogue data/") + FileName() +
                       ".json has no levels; every level shows the default picture");
  }
}

}  // namespace game
